// The functions on dialog items and the keyboard interface of dialogs.
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/user/WindowHandle.h"

#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace {

// Window class names are compared without regard to case, as Windows does.
bool IsDialogWindow(HWND hwnd) { return IsLiveWindow(hwnd) && ::strcasecmp(hwnd->className.GetString(), "#32770") == 0; }

// The controls of a dialog in creation order; a child dialog (a property page) gives its own controls
// in its place, so that the keyboard walks through them too.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND child : ChildWindows(parent)) {
        if (IsDialogWindow(child))
            CollectControls(child, out);
        else
            out.push_back(child);
    }
}

bool CanTakeFocus(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

bool StartsGroup(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0; }

LRESULT DialogCode(HWND hwnd, MSG* msg) { return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, LPARAM(msg)); }

HWND FocusedControlOf(HWND dialog)
{
    HWND focus = GetFocus();
    return focus && (focus == dialog || IsChild(dialog, focus)) ? focus : nullptr;
}

// Check boxes, radio buttons and group boxes are of class "BUTTON" too, so the type bits of the
// style must decide.
bool IsPushButton(HWND hwnd)
{
    if (::strcasecmp(hwnd->className.GetString(), "BUTTON") != 0)
        return false;
    DWORD type = hwnd->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void Press(HWND dialog, int id, HWND button)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
}

// Return goes first to a control that wants all keys, then to a focused push button, then to the
// dialog's default button. Without a default id the command is IDOK, and it is sent even if no
// such button exists, with a null handle.
bool HandleReturn(HWND dialog, HWND focus, MSG* msg)
{
    if (focus && (DialogCode(focus, msg) & (DLGC_WANTALLKEYS)))
        return false;
    if (focus && IsPushButton(focus) && IsWindowEnabled(focus)) {
        Press(dialog, GetDlgCtrlID(focus), focus);
        return true;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return true; // a disabled default button does nothing
    Press(dialog, id, button);
    return true;
}

bool HandleArrow(HWND dialog, HWND focus, MSG* msg)
{
    if (!focus || (DialogCode(focus, msg) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)))
        return false;
    bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    // With no other control to go to, the key still counts as handled.
    if (!next || next == focus)
        return true;
    SetFocus(next);
    // Moving by arrow onto a radio button also chooses it; other controls just get the focus.
    if (DialogCode(next, nullptr) & DLGC_RADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
    return true;
}

} // namespace

HWND GetWindow(HWND hwnd, UINT command)
{
    if (!IsLiveWindow(hwnd))
        return nullptr;
    if (command == GW_CHILD) {
        std::vector<HWND> children = ChildWindows(hwnd);
        return children.empty() ? nullptr : children.front();
    }
    if (command == GW_OWNER)
        return (hwnd->style & WS_CHILD) ? nullptr : hwnd->parent;
    // A child's siblings are its parent's children; other windows are ordered among the top-level
    // windows.
    std::vector<HWND> siblings = (hwnd->style & WS_CHILD) ? ChildWindows(hwnd->parent) : TopLevelWindows();
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 < siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it > siblings.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item && SetWindowText(item, text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing item gives an empty string, so the caller's buffer is terminated in this case
        // too.
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    CString text;
    // The same bits read differently: -1 is written as "-1" when signed and as "4294967295" when
    // not.
    if (isSigned)
        text.Format("%d", int(value));
    else
        text.Format("%u", value);
    return SetDlgItemText(dialog, id, text.GetString());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first, so that each early return below reports failure; a returned 0 alone cannot
    // tell failure from a real zero.
    if (translated)
        *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    int length = GetWindowTextLength(item);
    std::string buffer(size_t(length) + 1, '\0');
    GetWindowText(item, buffer.data(), length + 1);
    const char* p = buffer.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    // strtoll() would accept the sign, so a negative text is refused beforehand, even "-0".
    if (!isSigned && *p == '-')
        return 0;
    char* end = nullptr;
    // strtoll() sets errno on overflow but does not clear it, so an old ERANGE would look like a
    // failure of this call.
    errno = 0;
    long long value = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE)
        return 0;
    while (*end == ' ' || *end == '\t')
        ++end;
    // The 64-bit value covers both 32-bit ranges: 3000000000 fits unsigned but not signed. Blanks
    // may follow the number, other characters may not: "12 " gives 12, "12a" fails.
    bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    if (*end || !fits)
        return 0;
    if (translated)
        *translated = TRUE;
    return UINT(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    return item && (SendMessage(item, BM_SETCHECK, check, 0), TRUE);
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND dialog, int idFirst, int idLast, int idCheck)
{
    // Each id in the range is set, so the group's buttons need consecutive ids without strangers
    // between them; ids with no control are passed over.
    for (int id = idFirst; id <= idLast; ++id)
        CheckDlgButton(dialog, id, id == idCheck ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    if (controls.empty())
        return nullptr;
    // Walking backwards is walking forwards through the reversed list, so the search below needs
    // one direction only.
    if (previous)
        std::reverse(controls.begin(), controls.end());
    auto start = std::find(controls.begin(), controls.end(), control);
    // The search starts after the control and wraps, reaching the control itself last: from the
    // last of four the order is 0, 1, 2, 3. A null or unknown control starts at 0, which is the
    // last control when going back.
    size_t first = start == controls.end() ? 0 : size_t(start - controls.begin()) + 1;
    for (size_t i = 0; i < controls.size(); ++i) {
        HWND candidate = controls[(first + i) % controls.size()];
        if ((GetWindowLong(candidate, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(candidate))
            return candidate;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end())
        return nullptr;
    // The group: back to the control that starts it, forward to the one before the next start.
    auto begin = at;
    // With controls A, B, C, D where A and D have WS_GROUP, C belongs to the group A, B, C: the
    // next after C is A, and the one before A is C.
    while (begin != controls.begin() && !StartsGroup(*begin))
        --begin;
    auto end = at + 1;
    while (end != controls.end() && !StartsGroup(*end))
        ++end;
    std::vector<HWND> group(begin, end);
    if (previous)
        std::reverse(group.begin(), group.end());
    size_t index = size_t(std::find(group.begin(), group.end(), control) - group.begin());
    for (size_t i = 1; i <= group.size(); ++i) {
        HWND candidate = group[(index + i) % group.size()];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!IsLiveWindow(dialog) || !rect)
        return FALSE;
    CSize base = DialogBaseUnits(dialog->font);
    *rect = DialogUnitsToPixels(*rect, base);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    CSize base = DialogBaseUnits(nullptr);
    return MAKELONG(base.cx, base.cy);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    // TRUE means the key has been used up and the caller must not dispatch the message; other
    // messages and keys are left to normal handling.
    if (!IsLiveWindow(dialog) || !msg || msg->message != WM_KEYDOWN)
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    HWND focus = FocusedControlOf(dialog);
    switch (msg->wParam) {
    case VK_TAB: {
        // The focused control is asked before the dialog acts, so one that wants Tab for itself
        // gets it as a normal message.
        if (focus && (DialogCode(focus, msg) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
            return FALSE;
        HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
        if (next)
            SetFocus(next);
        return TRUE;
    }
    case VK_RETURN:
        return HandleReturn(dialog, focus, msg);
    case VK_ESCAPE:
        if (focus && (DialogCode(focus, msg) & DLGC_WANTALLKEYS))
            return FALSE;
        // Escape sends IDCANCEL even when the dialog has no such button; the handle is null then.
        Press(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return HandleArrow(dialog, focus, msg);
    default:
        return FALSE;
    }
}
