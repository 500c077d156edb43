#pragma once
// A window object without a window of its own: it borrows the handle of a host window and handles the
// messages its owner hands it through an ordinary message map. It never creates or destroys a window,
// and its default processing never reaches the host's own window procedure unless a handler asks for
// it (nothing does). Its message map is CWnd's: derived classes add their handlers.
#include "platform/ui/CWnd.h"

class SECWndPlugIn : public CWnd {
    DECLARE_DYNAMIC(SECWndPlugIn)

public:
    SECWndPlugIn() = default;
    // Clears the borrowed handle first, so the host window is left alone.
    ~SECWndPlugIn() override;

    // Each acts only while plugged in (FALSE or 0 otherwise).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Replaces the answer of the message being handled.
    virtual void SetWndMsgResult(LRESULT lResult);
    // FALSE for null; otherwise borrows the window's handle.
    virtual BOOL PlugIn(CWnd* pWnd);
    virtual void UnPlug();
    virtual BOOL IsPluggedIn() const { return m_bPluggedIn; }

private:
    BOOL m_bCallDefault = FALSE;
    BOOL m_bOverrideResult = FALSE;
    LRESULT m_lResultOverride = 0;
    BOOL m_bPluggedIn = FALSE;
};
