#pragma once
// A parent window for control tests: records the notifications its controls send (WM_COMMAND codes,
// WM_NOTIFY codes, scroll messages) and can refuse UDN_DELTAPOS.
#include "platform/ui/controls/CommCtrl.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QAbstractItemView>

struct Notification {
    UINT id;
    UINT code;
    bool operator==(const Notification&) const = default;
};

class CControlParent : public CWnd {
public:
    std::vector<Notification> m_commands;
    std::vector<Notification> m_notifies;
    std::vector<Message> m_scrolls;
    LRESULT m_notifyAnswer = 0;

    BOOL CreateTopLevel()
    {
        return CreateEx(0, "KelTestWindow", "parent", WS_OVERLAPPED | WS_VISIBLE, CRect(50, 50, 450, 350), nullptr, 0);
    }
    // The commands of one control, in order.
    std::vector<UINT> CodesOf(UINT id) const
    {
        std::vector<UINT> codes;
        for (const Notification& n : m_commands)
            if (n.id == id)
                codes.push_back(n.code);
        return codes;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam)
            m_commands.push_back({ LOWORD(wParam), HIWORD(wParam) });
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            m_notifies.push_back({ UINT(header->idFrom), header->code });
            return m_notifyAnswer;
        }
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            m_scrolls.push_back({ message, wParam, lParam });
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

inline void Click(QWidget* w, QPoint at)
{
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The widget that draws a list's items (its viewport).
inline QWidget* ItemsOf(const CWnd& list) { return static_cast<QAbstractItemView*>(WidgetOf(list))->viewport(); }
