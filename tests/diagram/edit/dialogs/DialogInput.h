#pragma once
// A person at a dialog: clicks on its controls and keys typed into them, as real Qt events.
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include "platform/ui/controls/WinControls.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QString>
#include <QWidget>

inline QWidget* ControlWidget(CWnd& dialog, int nId)
{
    HWND hwnd = ::GetDlgItem(dialog.m_hWnd, nId);
    return hwnd ? hwnd->widget.data() : nullptr;
}

// A left click in the middle of the control, with the modifier keys given.
inline void ClickControl(CWnd& dialog, int nId, int modifiers = 0)
{
    QWidget* w = ControlWidget(dialog, nId);
    const QPoint centre = w->rect().center();
    SendMouse(w, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(w, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void PressKey(CWnd& dialog, int nId, int key, int modifiers = 0)
{
    SendKey(ControlWidget(dialog, nId), QEvent::KeyPress, key, modifiers);
    SendKey(ControlWidget(dialog, nId), QEvent::KeyRelease, key, modifiers);
}

// Selects all of the control's text with Ctrl+A and types the new text over it.
inline void Retype(CWnd& dialog, int nId, const QString& text)
{
    PressKey(dialog, nId, Qt::Key_A, Qt::ControlModifier);
    TypeText(ControlWidget(dialog, nId), text);
}

inline CString ControlText(CWnd& dialog, int nId)
{
    CString text;
    dialog.GetDlgItemText(nId, text);
    return text;
}

// A left click on the item of the list box control, with the modifier keys given.
inline void ClickItem(CWnd& dialog, int nId, int nIndex, int modifiers = 0)
{
    HWND list = ::GetDlgItem(dialog.m_hWnd, nId);
    RECT rc {};
    ::SendMessage(list, LB_GETITEMRECT, WPARAM(nIndex), LPARAM(&rc));
    QWidget* items = static_cast<QAbstractItemView*>(list->widget.data())->viewport();
    const QPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMouse(items, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(items, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}
