/*
 * Runs the messages its owner hands over through CWnd's message map, but only between PlugIn and
 * UnPlug. A handler changes the answer by calling SetWndMsgResult, which OnWndMsg picks up once
 * the map has returned.
 */
#include "diagram/view/mvc/SECWndPlugIn.h"

IMPLEMENT_DYNAMIC(SECWndPlugIn, CWnd)

SECWndPlugIn::~SECWndPlugIn() { m_hWnd = nullptr; }

BOOL SECWndPlugIn::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return m_bPluggedIn && CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SECWndPlugIn::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!m_bPluggedIn)
        return FALSE;
    m_bCallDefault = FALSE;
    BOOL bHandled = CWnd::OnWndMsg(message, wParam, lParam, pResult);
    // The replacement is used up here, so it counts for one message; it is written whether or not
    // the map handled that message.
    if (m_bOverrideResult) {
        m_bOverrideResult = FALSE;
        if (pResult)
            *pResult = m_lResultOverride;
    }
    return bHandled;
}

LRESULT SECWndPlugIn::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bPluggedIn || !m_bCallDefault)
        return 0;
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void SECWndPlugIn::SetWndMsgResult(LRESULT lResult)
{
    m_bOverrideResult = TRUE;
    m_lResultOverride = lResult;
}

BOOL SECWndPlugIn::PlugIn(CWnd* pWnd)
{
    if (!pWnd)
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    m_bPluggedIn = TRUE;
    return TRUE;
}

void SECWndPlugIn::UnPlug()
{
    m_bPluggedIn = FALSE;
    m_hWnd = nullptr;
}
