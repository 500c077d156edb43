/*
 * Provides the tool bar and status bar window classes on top of Qt's widgets. InitCommonControls
 * registers both, and must run before a window of either class is created. For each class
 * CreateWidget makes the Qt widget and Procedure answers the window messages, while the widget's
 * event override offers Qt events to the window layer first. The status bar's state is in its
 * widget: messages change the parts and ask for a repaint, and paintEvent draws them from there.
 */
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kBorder = 2; // around the parts and between them
// Part indexes travel in the low byte of wParam when texts are set, so 0 to 255 is all they can
// reach.
constexpr int kMaxParts = 256;

// ---- Tool bar ----

class CToolBarWidget : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    bool event(QEvent* e) override
    {
        // Leaving the bar ends the prompt of the button the mouse was on.
        if (e->type() == QEvent::Leave)
            if (HWND hwnd = WindowFromWidget(this); hwnd && hwnd->parent)
                SendMessage(hwnd->parent, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        // Qt's tool bar sees the event only when the window layer has not handled it.
        return HandleWindowEvent(this, e, true) || QToolBar::event(e);
    }
};

class CToolBarClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override
    {
        auto* bar = new CToolBarWidget(parent);
        // Qt's main window state saving tells tool bars apart by object name, so the name is built
        // from the window id: id 7 gives "KelBar7".
        bar->setObjectName(QString("KelBar%1").arg(hwnd->id));
        return bar;
    }
    bool PaintsItself() const override { return false; }
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override
    {
        // Qt's tool bar does its own drawing, so paint messages stop here.
        if (message == WM_PAINT || message == WM_ERASEBKGND)
            return 0;
        // The base procedure runs first, because the title is then taken from hwnd->text.
        LRESULT result = CWindowClass::Procedure(hwnd, message, wParam, lParam);
        if (message == WM_SETTEXT && hwnd->widget)
            hwnd->widget->setWindowTitle(QString::fromUtf8(hwnd->text.GetString()));
        return result;
    }
};

// ---- Status bar ----

class CStatusBarWidget : public QStatusBar {
public:
    struct Part {
        CString text;
        UINT type = 0; // SBT_*
    };
    // Right edges in pixels, -1 meaning the bar's right end. m_rights and m_parts must keep the
    // same length, since PartRect and paintEvent use one index for both.
    std::vector<int> m_rights { -1 };
    std::vector<Part> m_parts { Part() };

    explicit CStatusBarWidget(QWidget* parent)
        : QStatusBar(parent)
    {
        setSizeGripEnabled(true);
    }

    // Clamps the edges to the bar, so a part beyond a narrow bar shrinks to nothing. With width
    // 300, height 22 and rights 100 and -1, part 0 spans x 0 to 99 and part 1 x 102 to 299, both y
    // 2 to 19; QRect's corners are inclusive.
    QRect PartRect(size_t index) const
    {
        int left = index == 0 ? 0 : m_rights[index - 1];
        int right = m_rights[index] < 0 ? width() : m_rights[index];
        left = std::min(std::max(left, 0), width());
        right = std::min(std::max(right, left), width());
        return QRect(QPoint(left + (index ? kBorder : 0), kBorder), QPoint(right - 1, height() - 1 - kBorder));
    }

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QStatusBar::event(e); }
    // Replaces QStatusBar's painting entirely, so a part's frame and text appear only if drawn
    // here. A part without type bits gets a sunken frame.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (size_t i = 0; i < m_parts.size(); ++i) {
            QRect r = PartRect(i);
            if (!(m_parts[i].type & SBT_NOBORDERS)) {
                QStyleOptionFrame frame;
                frame.initFrom(this);
                frame.rect = r;
                frame.lineWidth = 1;
                frame.state |= (m_parts[i].type & SBT_POPOUT) ? QStyle::State_Raised : QStyle::State_Sunken;
                style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
            }
            painter.drawText(r.adjusted(kBorder + 1, 0, -kBorder, 0),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, QString::fromUtf8(m_parts[i].text.GetString()));
        }
    }
};

CStatusBarWidget* StatusWidget(HWND hwnd)
{
    // CStatusBarWidget has no Q_OBJECT, so qobject_cast could not tell it from a plain QStatusBar.
    // The answer is null for a dead window or one of another class.
    return IsLiveWindow(hwnd) ? dynamic_cast<CStatusBarWidget*>(hwnd->widget.data()) : nullptr;
}

class CStatusBarClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override
    {
        auto* bar = new CStatusBarWidget(parent);
        // The handle and the widget's font are set together, here and in WM_SETFONT, so that they
        // agree.
        hwnd->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        bar->setFont(GdiQtFont(hwnd->font->m_logFont));
        return bar;
    }
    bool PaintsItself() const override { return false; }
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
};

// The low byte of wParam is the part and the next byte its drawing type: 0x0201 sets part 1 with
// type 0x0200. Null text empties the part; an index out of range changes nothing.
LRESULT SetPartText(CStatusBarWidget* bar, WPARAM wParam, LPCSTR text)
{
    size_t index = wParam & 0xFF;
    if (index >= bar->m_parts.size())
        return FALSE;
    bar->m_parts[index].text = text ? text : "";
    bar->m_parts[index].type = UINT(wParam & 0xFF00);
    bar->update();
    return TRUE;
}

LRESULT CStatusBarClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CStatusBarWidget* bar = StatusWidget(hwnd);
    if (!bar)
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    case SB_SETPARTS: {
        const int* rights = reinterpret_cast<const int*>(lParam);
        if (!rights || wParam == 0 || wParam > kMaxParts)
            return FALSE;
        // Both vectors change together. Parts that remain keep their text and type, and added ones
        // start empty.
        bar->m_rights.assign(rights, rights + wParam);
        bar->m_parts.resize(wParam);
        bar->update();
        return TRUE;
    }
    case SB_GETPARTS: {
        // Copies at most wParam edges but answers the full count, so a caller can pass null first
        // to learn the size.
        if (int* out = reinterpret_cast<int*>(lParam))
            std::copy_n(bar->m_rights.begin(), std::min(size_t(wParam), bar->m_rights.size()), out);
        return LRESULT(bar->m_rights.size());
    }
    case SB_SETTEXTA:
        return SetPartText(bar, wParam, reinterpret_cast<LPCSTR>(lParam));
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
        size_t index = wParam & 0xFF;
        if (index >= bar->m_parts.size())
            return 0;
        const CStatusBarWidget::Part& part = bar->m_parts[index];
        // The copy includes the terminating zero, so the caller's buffer must hold the length plus
        // one; SB_GETTEXTLENGTHA gives that length beforehand.
        if (message == SB_GETTEXTA && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), part.text.GetString(), size_t(part.text.GetLength()) + 1);
        // Length in the low word, type in the high word: "Ready" with type 0x0200 answers
        // 0x02000005.
        return MAKELONG(part.text.GetLength(), part.type);
    }
    case SB_GETBORDERS:
        // These match PartRect: nothing left of the first part, 2 above and below, 2 between
        // parts.
        if (int* out = reinterpret_cast<int*>(lParam)) {
            out[0] = 0;
            out[1] = kBorder;
            out[2] = kBorder;
        }
        return TRUE;
    case SB_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || wParam >= bar->m_parts.size())
            return FALSE;
        // RECT excludes its right and bottom edges while QRect includes them, hence the added 1: x
        // 0 to 99 becomes left 0, right 100.
        QRect r = bar->PartRect(wParam);
        *rect = RECT { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        bar->setMinimumHeight(int(wParam));
        return 0;
    case SB_SIMPLE:
        return 0;
    case WM_SETTEXT:
        // The base procedure handles the window text, then the same text goes into part 0; the 0
        // passed as wParam also resets that part's type.
        CWindowClass::Procedure(hwnd, message, wParam, lParam);
        return SetPartText(bar, 0, reinterpret_cast<LPCSTR>(lParam));
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        // A null font handle puts the bar back to Qt's default font.
        bar->setFont(hwnd->font ? GdiQtFont(hwnd->font->m_logFont) : QFont());
        return 0;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}

} // namespace

void InitCommonControls()
{
    // Static objects outlast this call, and a repeated call registers the same two again.
    static const CToolBarClass toolBar;
    static const CStatusBarClass statusBar;
    CWindowClass::Register(TOOLBARCLASSNAME, toolBar);
    CWindowClass::Register(STATUSCLASSNAME, statusBar);
}

QToolBar* ToolBarWidget(HWND hwnd) { return IsLiveWindow(hwnd) ? qobject_cast<QToolBar*>(hwnd->widget) : nullptr; }

QStatusBar* StatusBarWidget(HWND hwnd) { return StatusWidget(hwnd); }
