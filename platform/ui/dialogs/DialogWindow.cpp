/*
 * Builds dialog windows and answers their messages. CreateDialogWindow scales a template by its
 * font's base units, creates the hidden dialog through CreateWindowFor and then adds the controls;
 * CreateEmptyDialogWindow takes the same path with a size already in pixels and no controls.
 * CDialogClass serves the finished window: background, closing and default button. The default
 * button's id is kept as a property on the window's widget, and the fonts come from one shared
 * cache.
 */
#include "platform/ui/dialogs/DialogWindow.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"
#include "platform/ui/user/WindowWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <map>
#include <memory>
#include <string>
#include <strings.h>

namespace {

const char kDefIdProperty[] = "kelDefaultId";

LRESULT EraseBackground(HWND hwnd, HDC dc)
{
    if (!dc)
        return 0;
    // The dialog's own handler is asked for the brush first; a null answer falls back to the
    // button-face colour.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLORDLG, WPARAM(dc), LPARAM(hwnd)));
    CRect box;
    dc->GetClipBox(&box);
    dc->FillRect(&box, CBrush::FromHandle(brush ? brush : GetSysColorBrush(COLOR_BTNFACE)));
    return 1;
}

bool IsButton(HWND hwnd) { return ::strcasecmp(hwnd->className.GetString(), "BUTTON") == 0; }

// An id stored by DM_SETDEFID wins over the search for a button with the default style. The id
// goes into the low word beside DC_HASDEFID in the high word; plain 0 means there is no default.
LRESULT DefaultId(HWND hwnd)
{
    QVariant stored = hwnd->widget ? hwnd->widget->property(kDefIdProperty) : QVariant();
    if (stored.isValid())
        return MAKELONG(stored.toUInt(), DC_HASDEFID);
    for (HWND child : ChildWindows(hwnd))
        if (IsButton(child) && (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return MAKELONG(child->id, DC_HASDEFID);
    return 0;
}

void SetDefaultId(HWND hwnd, UINT id)
{
    if (hwnd->widget)
        hwnd->widget->setProperty(kDefIdProperty, id);
    for (HWND child : ChildWindows(hwnd)) {
        if (!IsButton(child))
            continue;
        // Comparing the type keeps check boxes, radio buttons and the like out of it: only a plain
        // push button becomes the default, and only a default one is turned back.
        DWORD type = child->style & BS_TYPEMASK;
        if (child->id == id && type == BS_PUSHBUTTON)
            SendMessage(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (child->id != id && type == BS_DEFPUSHBUTTON)
            SendMessage(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

QRect AvailableArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Where a top-level dialog of this size goes: centred over its owner (or the screen), or at the
// template's place in the owner's client area.
QPoint TopLevelPlace(const DialogTemplate* dialog, HWND owner, QSize size, RECT pixels)
{
    QRect area = AvailableArea();
    // A hidden owner does not count; the dialog is then placed against the screen. Centring 200 x
    // 100 over an owner of 800 x 600 at (100, 100) starts from the centre (499, 399) and gives
    // (399, 349).
    if (owner && owner->widget && owner->widget->isVisible())
        area = QRect(owner->widget->mapToGlobal(QPoint(0, 0)), owner->widget->size());
    if (!dialog || (dialog->style & DS_CENTER))
        return area.center() - QPoint(size.width() / 2, size.height() / 2);
    return area.topLeft() + QPoint(pixels.left, pixels.top);
}

HWND CreateWindowFor(LPCTSTR caption, DWORD style, DWORD exStyle, QRect geometry, HWND parent, CWnd* wnd, HFONT font)
{
    // Names the object that receives the messages sent while the window is being created. It is
    // cleared right after the call, so that the controls created next are not taken for wnd.
    SetCreatingWnd(wnd);
    HWND hwnd = CreateWindowEx(exStyle, "#32770", caption, style & ~WS_VISIBLE, geometry.x(), geometry.y(),
        geometry.width(), geometry.height(), parent, nullptr, nullptr, nullptr);
    SetCreatingWnd(nullptr);
    if (hwnd)
        SendMessage(hwnd, WM_SETFONT, WPARAM(font), FALSE);
    return hwnd;
}

} // namespace

QWidget* CDialogClass::CreateWidget(HWND hwnd, QWidget* parent) const
{
    auto* widget = new CWindowWidget(parent);
    // A child stays embedded in its parent widget; any other dialog becomes a window of its own,
    // frameless unless it has a caption.
    if (!(hwnd->style & WS_CHILD)) {
        Qt::WindowFlags flags = Qt::Dialog;
        if (!(hwnd->style & WS_CAPTION))
            flags |= Qt::FramelessWindowHint;
        widget->setWindowFlags(flags);
    }
    return widget;
}

LRESULT CDialogClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        // Closing only sends the Cancel command, as a click would, so the command's handler
        // decides whether the window goes.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        return DefaultId(hwnd);
    case DM_SETDEFID:
        SetDefaultId(hwnd, UINT(wParam));
        return TRUE;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}

HFONT DialogFont(LPCTSTR face, WORD pointSize)
{
    // Each font lives for the whole run and goes with the cache at exit.
    static std::map<std::pair<std::string, WORD>, std::unique_ptr<CFont>> fonts;
    std::string name = face && *face ? face : "MS Shell Dlg";
    WORD size = pointSize ? pointSize : 8;
    // A new key yields an empty pointer, so the font is made once per face and size. Null or empty
    // faces and size 0 were replaced above and share the entry of the default font. The cache
    // keeps ownership: callers must not delete the handle.
    std::unique_ptr<CFont>& font = fonts[{ name, size }];
    if (!font) {
        font = std::make_unique<CFont>();
        LOGFONT lf = DialogLogFont(name.c_str(), size);
        font->CreateFontIndirect(&lf);
    }
    return *font;
}

SIZE DialogPixelSize(const DialogTemplate& dialog)
{
    CSize base = DialogBaseUnits(DialogFont(dialog.fontFace, dialog.pointSize));
    RECT r = DialogUnitsToPixels(RECT { 0, 0, dialog.cx, dialog.cy }, base);
    return SIZE { r.right, r.bottom };
}

HWND CreateDialogWindow(const DialogTemplate& dialog, HWND parent, CWnd* wnd)
{
    HFONT font = DialogFont(dialog.fontFace, dialog.pointSize);
    CSize base = DialogBaseUnits(font);
    RECT pixels = DialogUnitsToPixels(RECT { dialog.x, dialog.y, dialog.x + dialog.cx, dialog.y + dialog.cy }, base);
    QSize size(pixels.right - pixels.left, pixels.bottom - pixels.top);
    bool child = dialog.style & WS_CHILD;
    QPoint at = child ? QPoint(0, 0) : TopLevelPlace(&dialog, parent, size, pixels);
    // A child has no frame, so the frame styles are dropped; without WS_DISABLED it also starts
    // enabled whatever the template says.
    DWORD style = child ? (dialog.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_DISABLED)) : dialog.style;
    HWND hwnd = CreateWindowFor(dialog.caption, style, dialog.exStyle, QRect(at, size), parent, wnd, font);
    if (!hwnd)
        return nullptr;
    // Messages sent while a control is created can reach handlers that destroy the dialog, hence
    // the check on each turn and again before returning. A control that cannot be created is
    // skipped and the rest still follow.
    for (size_t i = 0; i < dialog.itemCount && IsLiveWindow(hwnd); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        RECT r = DialogUnitsToPixels(RECT { item.x, item.y, item.x + item.cx, item.y + item.cy }, base);
        HWND control = CreateWindowEx(item.exStyle, item.className, item.text, item.style | WS_CHILD, r.left, r.top,
            r.right - r.left, r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(UINT_PTR(item.id)), nullptr, nullptr);
        if (control)
            SendMessage(control, WM_SETFONT, WPARAM(font), FALSE);
    }
    return IsLiveWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateEmptyDialogWindow(LPCTSTR caption, DWORD style, SIZE clientSize, HWND parent, CWnd* wnd)
{
    QSize size(clientSize.cx, clientSize.cy);
    // Without a template a top-level window is centred, so the empty rectangle is never read.
    QPoint at = (style & WS_CHILD) ? QPoint(0, 0) : TopLevelPlace(nullptr, parent, size, RECT {});
    return CreateWindowFor(caption, style, 0, QRect(at, size), parent, wnd, DialogFont(nullptr, 0));
}
