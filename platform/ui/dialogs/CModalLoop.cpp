#include "platform/ui/dialogs/CModalLoop.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

CModalLoop::Hook& CurrentHook()
{
    static CModalLoop::Hook hook;
    return hook;
}

} // namespace

CModalLoop::Hook CModalLoop::SetHook(Hook hook)
{
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

bool CModalLoop::AnswersAtOnce() { return CMessageBoxSink::IsUnattended() && !CurrentHook(); }

CModalLoop::CModalLoop() = default;

CModalLoop::~CModalLoop()
{
    if (m_loop)
        m_loop->quit();
}

int CModalLoop::Run(CWnd& dialog, HWND owner, int defaultResult)
{
    // A window holding the mouse (a please-wait panel) would take the clicks meant for the dialog.
    ReleaseCapture();
    if (m_ended)
        return m_result;
    m_running = true;
    if (CMessageBoxSink::IsUnattended()) {
        if (CurrentHook())
            CurrentHook()(dialog);
        m_running = false;
        return m_ended ? m_result : defaultResult;
    }
    bool disabledOwner = owner && IsWindowEnabled(owner) && owner != dialog.m_hWnd;
    // Disabled, the owner loses the keyboard focus: active again, it would give it to the first of its
    // windows that takes it (the first chart window of several), not the one that had it.
    const QPointer<QWidget> focus = disabledOwner ? owner->widget->focusWidget() : nullptr;
    if (disabledOwner)
        EnableWindow(owner, FALSE);
    if (dialog.m_hWnd)
        dialog.ShowWindow(SW_SHOW);
    QEventLoop loop;
    m_loop = &loop;
    if (!m_ended)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    if (disabledOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
    m_running = false;
    return m_ended ? m_result : defaultResult;
}

void CModalLoop::End(int result)
{
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->quit();
}
