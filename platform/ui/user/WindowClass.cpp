/*
 * Maps class names to the objects that create a window's widget and answer the messages its
 * program leaves alone. CreateWindowEx looks a name up once through Find and keeps the result in
 * the handle, so a window stays with its class for life. Names registered by the program are
 * searched before the built-in table, and a name found in neither gets the plain class. The
 * default procedure often answers by sending a further message, to the same window or to its
 * parent, so that handlers there get a chance to step in.
 */
#include "platform/ui/user/WindowClass.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/controls/ProgressControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "platform/ui/controls/UpDownControl.h"
#include "platform/ui/dialogs/DialogWindow.h"
#include "platform/ui/user/EditControl.h"
#include "platform/ui/user/ScrollBarControl.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"
#include "platform/ui/user/WindowWidget.h"

#include <QCursor>
#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace {

// Overrides widget creation alone; procedure, painting and frame are the base class's defaults.
class CPlainWindowClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND, QWidget* parent) const override { return new CWindowWidget(parent); }
};

// Names that differ in case compare as equal, so "MyView" and "MYVIEW" share one map entry.
struct NoCaseLess {
    bool operator()(const CString& a, const CString& b) const { return ::strcasecmp(a, b) < 0; }
};

std::map<CString, const CWindowClass*, NoCaseLess>& RegisteredClasses()
{
    static auto* classes = new std::map<CString, const CWindowClass*, NoCaseLess>;
    return *classes;
}

bool IsChildWindow(HWND hwnd) { return (hwnd->style & WS_CHILD) && hwnd->parent; }

// Fills the clip box rather than the whole window. Returning 1 reports the background as erased;
// without a DC nothing is filled and the result is 0.
LRESULT EraseBackground(HDC dc)
{
    if (!dc)
        return 0;
    CRect box;
    dc->GetClipBox(&box);
    dc->FillRect(&box, CBrush::FromHandle(GetSysColorBrush(COLOR_WINDOW)));
    return 1;
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The parent is asked first, and by default it asks its own parent, so the outermost window
    // that returns nonzero decides and the arrow is the last resort.
    if (IsChildWindow(hwnd) && SendMessage(hwnd->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return FALSE;
}

// Edits and list boxes get the window colour behind their text, everything else the button face.
// The brush is returned even without a DC.
LRESULT ControlColours(UINT message, HDC dc)
{
    bool windowColoured = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = windowColoured ? COLOR_WINDOW : COLOR_BTNFACE;
    if (dc) {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(background));
    }
    return LRESULT(GetSysColorBrush(background));
}

} // namespace

// Copies at most size - 1 bytes plus a terminator and returns the count without the terminator.
LRESULT CopyTextOut(const char* text, size_t length, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    size_t n = std::min(length, size_t(size) - 1);
    // Backs up so that a cut does not split a UTF-8 character. "aé" is the bytes 61 C3 A9; with
    // size 3, n starts at 2, where A9 is a continuation byte, so n drops to 1 and only "a" is
    // copied. When the whole text fits, n equals length and the loop does not run.
    while (n > 0 && n < length && (BYTE(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text, n);
    out[n] = 0;
    return LRESULT(n);
}

// The classes are never destroyed: a window held by a static object is destroyed at exit, after them,
// and its procedure is still theirs.
const CWindowClass& CWindowClass::Find(LPCSTR name)
{
    static const CPlainWindowClass& plain = *new CPlainWindowClass;
    static const CEditClass& edit = *new CEditClass;
    static const CScrollBarClass& scrollBar = *new CScrollBarClass;
    // Classes the program registered come first; then the system's own.
    if (name) {
        auto it = RegisteredClasses().find(CString(name));
        if (it != RegisteredClasses().end())
            return *it->second;
    }
    static const CButtonClass& button = *new CButtonClass;
    static const CStaticClass& label = *new CStaticClass;
    static const CListBoxClass& listBox = *new CListBoxClass;
    static const CComboBoxClass& comboBox = *new CComboBoxClass;
    static const CUpDownClass& upDown = *new CUpDownClass;
    static const CProgressClass& progress = *new CProgressClass;
    static const CDialogClass& dialog = *new CDialogClass;
    static const CRichEditClass& richEdit = *new CRichEditClass;
    static const struct {
        const char* name;
        const CWindowClass* windowClass;
    } system[] = {
        { "EDIT", &edit }, { "RichEdit20A", &richEdit }, { "SCROLLBAR", &scrollBar }, { "BUTTON", &button },
        { "STATIC", &label }, { "LISTBOX", &listBox }, { "COMBOBOX", &comboBox }, { "msctls_updown32", &upDown },
        { "msctls_progress32", &progress }, { "#32770", &dialog },
    };
    // A null name matches nothing here and falls through to the plain class.
    for (const auto& entry : system)
        if (name && ::strcasecmp(name, entry.name) == 0)
            return *entry.windowClass;
    return plain;
}

void CWindowClass::Register(LPCSTR name, const CWindowClass& windowClass)
{
    // Keeps a pointer, not a copy. Registering a name again replaces the class for later lookups,
    // while existing windows keep theirs.
    if (name)
        RegisteredClasses()[CString(name)] = &windowClass;
}

QWidget* CWindowClass::FrameWidget(HWND hwnd) const { return hwnd->widget; }

LRESULT CWindowClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        // wParam is passed on unchanged, so for WM_CONTEXTMENU an ancestor still learns which
        // window was clicked. At a top-level window the climb ends with 0.
        return IsChildWindow(hwnd) ? SendMessage(hwnd->parent, message, wParam, lParam) : 0;
    case WM_RBUTTONUP: {
        POINT p { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        // WM_CONTEXTMENU carries screen coordinates, whereas the button message has client ones.
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A negative key state means the key is down. The position (-1, -1) marks a menu asked for
        // by keyboard, with no mouse point.
        if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
            SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_SETTEXT:
        hwnd->text = reinterpret_cast<LPCSTR>(lParam);
        if (!(hwnd->style & WS_CHILD) && hwnd->widget)
            hwnd->widget->setWindowTitle(QString::fromUtf8(hwnd->text.GetString()));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextOut(hwnd->text.GetString(), size_t(hwnd->text.GetLength()), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return hwnd->text.GetLength();
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return LRESULT(hwnd->font);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColours(message, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        // This frees hwnd, so nothing may touch it afterwards.
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}
