/*
 * Turns Qt input events into the values Win32 messages carry, and keeps one process-wide record of
 * modifiers, mouse buttons and held keys. The message builders work from their event alone;
 * NoteInputState and NoteMouseButtons write the record and TrackedKeyState reads it, so an event
 * has to be noted before its handlers ask for key state. VirtualKey is the common step: KeyData
 * and NoteInputState both rest on it, and kKeys serves it and the reverse lookup alike.
 */
#include "platform/ui/user/InputTranslation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Replaced whole by each noted event, so a modifier change that went unseen is put right by the
// next one.
Qt::KeyboardModifiers g_modifiers;
Qt::MouseButtons g_buttons;
// Holds virtual keys, not Qt keys, so a press and its release match even when Shift changes
// between them: Shift+1 goes in as '1' through Key_Exclam, and a release seen as Key_1 takes out
// the same '1'.
std::set<UINT>& KeysDown()
{
    static std::set<UINT> keys;
    return keys;
}

// Several Qt keys may share a virtual key, and the reverse lookup takes the first row that fits.
// Row order therefore matters: VK_TAB gives Key_Tab, not Key_Backtab, and VK_RETURN gives
// Key_Return, not Key_Enter.
struct KeyPair {
    int qt;
    UINT vk;
};

// Keys whose virtual key is not their own code; shifted digits and punctuation as on a US keyboard.
constexpr KeyPair kKeys[] = {
    { Qt::Key_Backspace, VK_BACK }, { Qt::Key_Tab, VK_TAB }, { Qt::Key_Backtab, VK_TAB },
    { Qt::Key_Clear, VK_CLEAR }, { Qt::Key_Return, VK_RETURN }, { Qt::Key_Enter, VK_RETURN },
    { Qt::Key_Shift, VK_SHIFT }, { Qt::Key_Control, VK_CONTROL }, { Qt::Key_Alt, VK_MENU },
    { Qt::Key_AltGr, VK_MENU }, { Qt::Key_Pause, VK_PAUSE }, { Qt::Key_CapsLock, VK_CAPITAL },
    { Qt::Key_Escape, VK_ESCAPE }, { Qt::Key_Space, VK_SPACE }, { Qt::Key_PageUp, VK_PRIOR },
    { Qt::Key_PageDown, VK_NEXT }, { Qt::Key_End, VK_END }, { Qt::Key_Home, VK_HOME },
    { Qt::Key_Left, VK_LEFT }, { Qt::Key_Up, VK_UP }, { Qt::Key_Right, VK_RIGHT }, { Qt::Key_Down, VK_DOWN },
    { Qt::Key_Select, VK_SELECT }, { Qt::Key_Printer, VK_PRINT }, { Qt::Key_Print, VK_SNAPSHOT },
    { Qt::Key_Insert, VK_INSERT }, { Qt::Key_Delete, VK_DELETE }, { Qt::Key_Help, VK_HELP },
    { Qt::Key_Meta, VK_LWIN }, { Qt::Key_Menu, VK_APPS }, { Qt::Key_NumLock, VK_NUMLOCK },
    { Qt::Key_ScrollLock, VK_SCROLL }, { Qt::Key_Semicolon, VK_OEM_1 }, { Qt::Key_Colon, VK_OEM_1 },
    { Qt::Key_Equal, VK_OEM_PLUS }, { Qt::Key_Plus, VK_OEM_PLUS }, { Qt::Key_Comma, VK_OEM_COMMA },
    { Qt::Key_Less, VK_OEM_COMMA }, { Qt::Key_Minus, VK_OEM_MINUS }, { Qt::Key_Underscore, VK_OEM_MINUS },
    { Qt::Key_Period, VK_OEM_PERIOD }, { Qt::Key_Greater, VK_OEM_PERIOD }, { Qt::Key_Slash, VK_OEM_2 },
    { Qt::Key_Question, VK_OEM_2 }, { Qt::Key_QuoteLeft, VK_OEM_3 }, { Qt::Key_AsciiTilde, VK_OEM_3 },
    { Qt::Key_BracketLeft, VK_OEM_4 }, { Qt::Key_BraceLeft, VK_OEM_4 }, { Qt::Key_Backslash, VK_OEM_5 },
    { Qt::Key_Bar, VK_OEM_5 }, { Qt::Key_BracketRight, VK_OEM_6 }, { Qt::Key_BraceRight, VK_OEM_6 },
    { Qt::Key_Apostrophe, VK_OEM_7 }, { Qt::Key_QuoteDbl, VK_OEM_7 }, { Qt::Key_Exclam, '1' },
    { Qt::Key_At, '2' }, { Qt::Key_NumberSign, '3' }, { Qt::Key_Dollar, '4' }, { Qt::Key_Percent, '5' },
    { Qt::Key_AsciiCircum, '6' }, { Qt::Key_Ampersand, '7' }, { Qt::Key_Asterisk, '8' },
    { Qt::Key_ParenLeft, '9' }, { Qt::Key_ParenRight, '0' },
};

// The codes from VK_PRIOR to VK_DOWN run without a gap: Page Up, Page Down, End, Home and the four
// arrows.
bool IsExtendedKey(UINT vk)
{
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE
        || vk == VK_NUMLOCK || vk == VK_APPS || vk == VK_LWIN || vk == VK_RWIN;
}

// Keys other than these three map to NoModifier and leave the record as the event gave it.
void NoteModifierKey(int qtKey, bool down)
{
    Qt::KeyboardModifier bit = qtKey == Qt::Key_Shift ? Qt::ShiftModifier
        : qtKey == Qt::Key_Control                    ? Qt::ControlModifier
        : qtKey == Qt::Key_Alt                        ? Qt::AltModifier
                                                      : Qt::NoModifier;
    if (bit != Qt::NoModifier)
        g_modifiers.setFlag(bit, down);
}

} // namespace

// Alt has no MK_ flag, so it is dropped here.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        flags |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        flags |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The casts keep the low 16 bits: (-5, 3) packs as 0x0003FFFB, and coordinates beyond 16 bits
// wrap.
LPARAM PackPoint(int x, int y)
{
    return MAKELPARAM(WORD(x), WORD(y));
}

// Fills message, wParam, lParam and pt; hwnd and time stay as the caller left them, and on FALSE
// msg is untouched.
bool MouseMessage(const QMouseEvent& e, MSG& msg)
{
    UINT base = 0;
    if (e.type() == QEvent::MouseMove) {
        msg.message = WM_MOUSEMOVE;
    } else {
        switch (e.button()) {
        case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
        case Qt::RightButton: base = WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
        default: return false;
        }
        // DOWN, UP and DBLCLK follow each other for every button.
        msg.message = base + (e.type() == QEvent::MouseButtonRelease ? 1 : e.type() == QEvent::MouseButtonDblClick ? 2 : 0);
    }
    // Rounding down rather than towards zero keeps a point just left of or above the widget
    // outside it: -0.5 becomes -1, not 0.
    QPointF p = e.position();
    msg.wParam = MouseKeyFlags(e.buttons(), e.modifiers());
    msg.lParam = PackPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    QPointF g = e.globalPosition();
    msg.pt = POINT { LONG(std::floor(g.x())), LONG(std::floor(g.y())) };
    return true;
}

std::vector<MSG> WheelMessages(const QWheelEvent& e, HWND hwnd)
{
    std::vector<MSG> messages;
    QPoint g = e.globalPosition().toPoint();
    WPARAM keys = MouseKeyFlags(e.buttons(), e.modifiers());
    auto add = [&](UINT message, int delta) {
        if (delta == 0)
            return;
        // Without the clamp a large delta would change sign in the 16-bit cast: 40000 would arrive
        // as -25536.
        delta = std::clamp(delta, -32768, 32767);
        WORD signedDelta = WORD(SHORT(delta));
        WPARAM wParam = MAKEWPARAM(keys, signedDelta);
        messages.push_back(MSG { hwnd, message, wParam, PackPoint(g.x(), g.y()), 0, POINT { g.x(), g.y() } });
    };
    QPoint delta = e.angleDelta();
    // Qt marks deltas that the system has already reversed (natural scrolling); negating them
    // gives the direction of the wheel itself.
    if (e.inverted())
        delta = -delta;
    add(WM_MOUSEWHEEL, delta.y());
    // Win32's horizontal wheel counts to the right; Qt's to the left.
    add(WM_MOUSEHWHEEL, -delta.x());
    return messages;
}

UINT VirtualKey(const QKeyEvent& e)
{
    int key = e.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT(key);
    // Keypad 7 gives VK_NUMPAD0 + 7, the 7 of the main row plain '7'. With Num Lock off Qt reports
    // Key_Home instead, which the table handles.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? UINT(VK_NUMPAD0 + (key - Qt::Key_0)) : UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return UINT(VK_F1 + (key - Qt::Key_F1));
    // Must come before the table, which knows these characters as main-row keys: the keypad's
    // asterisk would otherwise come out as '8'.
    if (e.modifiers() & Qt::KeypadModifier) {
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    for (const KeyPair& k : kKeys)
        if (k.qt == key)
            return k.vk;
    return 0;
}

// Digits return before the table is searched, so '1' gives Key_1 and not Key_Exclam. Keypad codes
// such as VK_NUMPAD0 or VK_ADD have no row and give 0.
int QtKeyFromVirtualKey(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return int(vk);
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + int(vk - VK_F1);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            return k.qt;
    return 0;
}

// A first press of A with X keycode 38 gives scan code 30 and the value 0x001E0001; its release
// adds bits 30 and 31, giving 0xC01E0001.
LPARAM KeyData(const QKeyEvent& e, bool up)
{
    UINT vk = VirtualKey(e);
    // At least one repeat, and no more than the low 16 bits hold, so that the count cannot spill
    // into the scan code.
    DWORD data = DWORD(std::clamp(e.count(), 1, 0xFFFF));
    quint32 scan = e.nativeScanCode();
    if (scan > 8)
        scan -= 8; // X keycodes are PC scan codes plus 8
    data |= (scan & 0xFF) << 16;
    if (IsExtendedKey(vk))
        data |= 1u << 24;
    if (e.modifiers() & Qt::AltModifier)
        data |= 1u << 29;
    // The key was already down before a repeat or a release; a first press leaves the bit clear.
    if (up || e.isAutoRepeat())
        data |= 1u << 30;
    if (up)
        data |= 1u << 31;
    return LPARAM(data);
}

void NoteInputState(const QInputEvent& e)
{
    g_modifiers = e.modifiers();
    switch (e.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Qt gives the buttons as they are after the event, so a released button is already gone
        // from the set.
        g_buttons = static_cast<const QMouseEvent&>(e).buttons();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& k = static_cast<const QKeyEvent&>(e);
        bool down = e.type() == QEvent::KeyPress;
        // A modifier's own event carries the state from before it; Win32 reports the key as it is now.
        NoteModifierKey(k.key(), down);
        // Keys without a virtual key are not recorded, as they would all share the entry 0.
        if (UINT vk = VirtualKey(k)) {
            if (down)
                KeysDown().insert(vk);
            else
                KeysDown().erase(vk);
        }
        break;
    }
    default:
        break;
    }
}

void NoteMouseButtons(Qt::MouseButtons buttons) { g_buttons = buttons; }

SHORT TrackedKeyState(int vk)
{
    bool down = false;
    // The record does not tell left from right, so VK_LSHIFT and VK_RSHIFT both answer as VK_SHIFT
    // does; Control and Alt work the same way.
    switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: down = g_modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: down = g_modifiers & Qt::ControlModifier; break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: down = g_modifiers & Qt::AltModifier; break;
    case VK_LBUTTON: down = g_buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = g_buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = g_buttons & Qt::MiddleButton; break;
    default: down = KeysDown().count(UINT(vk)) > 0; break;
    }
    // As a SHORT 0xFF80 is -128, so callers may test either for a negative value or for the bit
    // 0x8000.
    return down ? SHORT(0xFF80) : SHORT(0);
}
