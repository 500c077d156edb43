#pragma once
// Qt's input events as Win32's input messages: mouse messages with MK_ flags and packed client
// points, wheel deltas, virtual keys with their key data, and the key state GetKeyState reports.
#include "platform/ui/WinUser.h"

#include <Qt>
#include <vector>

class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// MK_ flags of the buttons and of Shift and Control.
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// A point as Win32 packs it into lParam: x and y as 16-bit values (so GET_X_LPARAM and GET_Y_LPARAM
// give back negative coordinates).
LPARAM PackPoint(int x, int y);
// The message of a mouse press, release, double click or move at its client point; FALSE for buttons
// Win32 has no message for here.
bool MouseMessage(const QMouseEvent& e, MSG& msg);
// WM_MOUSEWHEEL for the vertical delta and WM_MOUSEHWHEEL for the horizontal one, each only when
// nonzero, with the screen point in lParam. Deltas keep Qt's eighths of a degree (a notch is 120).
std::vector<MSG> WheelMessages(const QWheelEvent& e, HWND hwnd);
// The virtual key of a key event (0 for keys without one).
UINT VirtualKey(const QKeyEvent& e);
// The Qt key of a virtual key, for keys handed to a control by code.
int QtKeyFromVirtualKey(UINT vk);
// Repeat count, scan code, extended, context, previous-state and transition bits.
LPARAM KeyData(const QKeyEvent& e, bool up);

// Remembers which keys and buttons are down as of this event.
void NoteInputState(const QInputEvent& e);
// Remembers the buttons that are down where the events that tell went elsewhere (a drag takes them).
void NoteMouseButtons(Qt::MouseButtons buttons);
// The state of a key as of the last input event: 0xFF80 when down, 0 when up.
SHORT TrackedKeyState(int vk);
