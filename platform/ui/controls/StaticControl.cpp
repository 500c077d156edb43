/*
 * Maps a static control's style bits and messages onto a QLabel. ApplyStyle sets alignment,
 * wrapping, frame and fill from the style, on creation and again when the style changes, and ends
 * by showing the text. The text itself is kept in the window's record and the label gets a display
 * copy, while the bitmap handle is kept in the widget.
 */
#include "platform/ui/controls/StaticControl.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QLabel>
#include <QPixmap>

namespace {

class CStaticWidget : public QLabel {
public:
    using QLabel::QLabel;
    // Kept because the label holds only a pixmap copy, from which the handle could not be given
    // back to STM_GETIMAGE.
    HBITMAP m_bitmap = nullptr;

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QLabel::event(e); }
};

// Null when the window has no widget or one of another kind, so callers test the result.
CStaticWidget* LabelOf(HWND hwnd) { return dynamic_cast<CStaticWidget*>(hwnd->widget.data()); }

DWORD TypeOf(HWND hwnd) { return hwnd->style & SS_TYPEMASK; }

bool ShowsText(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void ShowText(HWND hwnd, CStaticWidget* label)
{
    // Frames, rectangles and bitmaps keep their window text but do not display it; setting it
    // would also replace a QLabel's pixmap.
    if (!ShowsText(TypeOf(hwnd)))
        return;
    QString text = QString::fromUtf8(hwnd->text.GetString());
    label->setText((hwnd->style & SS_NOPREFIX) ? text : WithoutMnemonics(text));
}

void ApplyStyle(HWND hwnd, CStaticWidget* label)
{
    DWORD type = TypeOf(hwnd);
    // QLabel would otherwise guess the format and could show a text such as "<b>x</b>" as bold
    // markup.
    label->setTextFormat(Qt::PlainText);
    // SS_SIMPLE and SS_LEFTNOWORDWRAP are left out and stay on unwrapped lines.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(horizontal | ((hwnd->style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Undoes the fill of an earlier rectangle style, since this also runs on a label already in
    // use.
    label->setAutoFillBackground(false);
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDFRAME:
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        QPalette p = label->palette();
        // The fill comes from the palette's Window colour, which is painted only with
        // autoFillBackground turned on below.
        p.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : type == SS_GRAYRECT ? Qt::gray : Qt::white);
        label->setPalette(p);
        label->setAutoFillBackground(true);
        break;
    }
    default:
        label->setFrameStyle((hwnd->style & SS_SUNKEN) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        break;
    }
    ShowText(hwnd, label);
}

LRESULT SetImage(CStaticWidget* label, WPARAM type, LPARAM image)
{
    if (type != IMAGE_BITMAP)
        return 0;
    HBITMAP previous = label->m_bitmap;
    label->m_bitmap = reinterpret_cast<HBITMAP>(image);
    QImage* pixels = label->m_bitmap ? CBitmap::FromHandle(label->m_bitmap)->GetImage() : nullptr;
    // The pixels are copied, so later drawing into the bitmap shows only after another
    // STM_SETIMAGE. A null handle clears the picture.
    label->setPixmap(pixels ? QPixmap::fromImage(*pixels) : QPixmap());
    // The old handle goes back to the sender and is not deleted here.
    return LRESULT(previous);
}

} // namespace

QWidget* CStaticClass::CreateWidget(HWND hwnd, QWidget* parent) const
{
    auto* label = new CStaticWidget(parent);
    ApplyStyle(hwnd, label);
    return label;
}

void CStaticClass::StyleChanged(HWND hwnd) const
{
    if (CStaticWidget* label = LabelOf(hwnd))
        ApplyStyle(hwnd, label);
}

LRESULT CStaticClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CStaticWidget* label = LabelOf(hwnd);
    switch (message) {
    case WM_SETTEXT:
        // Has to run first: ShowText reads the text from the window's record, not from lParam.
        CWindowClass::Procedure(hwnd, message, wParam, lParam);
        if (label)
            ShowText(hwnd, label);
        return TRUE;
    case WM_SETFONT:
        // Recorded even without a label, so that the window's font is known in either case.
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        if (label)
            ApplyControlFont(label, hwnd->font);
        return 0;
    case STM_SETIMAGE:
        return label ? SetImage(label, wParam, lParam) : 0;
    case STM_GETIMAGE:
        return label && wParam == IMAGE_BITMAP ? LRESULT(label->m_bitmap) : 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    // The label paints itself through Qt, so there is nothing to do for these messages.
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}
