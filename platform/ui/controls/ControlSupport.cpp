/*
 * Carries what controls tell their parents and what keys and fonts they receive between window
 * messages and Qt. The two NotifyParent() functions send at once and do nothing without a parent.
 * QtKeyEventFor() prefers the Qt event now being handled and builds a new one only when that does
 * not match.
 */
#include "platform/ui/controls/ControlSupport.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QApplication>
#include <QWidget>

void NotifyParent(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(control->id, code), LPARAM(control));
}

LRESULT NotifyParent(HWND control, NMHDR& header, UINT code)
{
    header.hwndFrom = control;
    header.idFrom = control->id;
    header.code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessage(parent, WM_NOTIFY, WPARAM(control->id), LPARAM(&header)) : 0;
}

void ApplyControlFont(QWidget* widget, HFONT font)
{
    widget->setFont(font ? GdiQtFont(font->m_logFont) : QApplication::font());
}

std::unique_ptr<QKeyEvent> QtKeyEventFor(UINT message, WPARAM vk)
{
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (!up && message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return nullptr;
    const QKeyEvent* current = CurrentKeyEvent();
    // The copy keeps the text and auto-repeat state, which a virtual key alone cannot give; the
    // event built below has no text. Key and direction must both match, since a message may be
    // sent while another key is handled.
    if (current && VirtualKey(*current) == vk && (current->type() == QEvent::KeyRelease) == up)
        return std::unique_ptr<QKeyEvent>(current->clone());
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, GetKeyState(VK_SHIFT) < 0);
    modifiers.setFlag(Qt::ControlModifier, GetKeyState(VK_CONTROL) < 0);
    return std::make_unique<QKeyEvent>(up ? QEvent::KeyRelease : QEvent::KeyPress, QtKeyFromVirtualKey(UINT(vk)), modifiers);
}

QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after "&" is taken unseen, so "&&" gives one "&"; a lone "&" at the end
        // stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}
