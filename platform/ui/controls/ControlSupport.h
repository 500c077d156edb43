#pragma once
// What the system's controls share: the notification of their parent, their font, and the keys that
// reach them as messages and are handed on to Qt's own handling of the widget.
#include "platform/ui/WinUser.h"

#include <QKeyEvent>
#include <QString>
#include <memory>

class QWidget;

// WM_COMMAND with the control's id and the code, sent to its parent.
void NotifyParent(HWND control, UINT code);
// WM_NOTIFY with the header filled in (hwndFrom, idFrom, code); answers the parent's result.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code);
// The Qt font of a WM_SETFONT handle (the application's font for null).
void ApplyControlFont(QWidget* widget, HFONT font);
// The key message being handled as a Qt key event: the event it came from when there is one, else
// made from the virtual key. Null for characters (WM_CHAR), which the widgets take from the key.
std::unique_ptr<QKeyEvent> QtKeyEventFor(UINT message, WPARAM vk);
// Window text as a control shows it: "&x" underlines nothing and shows x, "&&" shows one "&".
QString WithoutMnemonics(const QString& text);
