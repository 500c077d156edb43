#pragma once
// The class library's command target: an object that can be offered commands. Its message map ties
// command ids (menu items, buttons, accelerators), command-state queries and control notifications to
// its member functions; window classes add window messages to the same map.
#include "platform/base/CObject.h"
#include "platform/ui/MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Offers the command id with its code: CN_COMMAND runs the command, CN_UPDATE_COMMAND_UI asks
    // for its state (pExtra is the CCmdUI), a control notification code runs ON_CONTROL handlers,
    // MAKELONG(code, WM_NOTIFY) runs ON_NOTIFY handlers (pExtra is an AFX_NOTIFY). With pHandlerInfo,
    // only says whether a handler exists and which. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The application's wait cursor (CWinApp::DoWaitCursor 1, -1, 0).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    CCmdTarget(const CCmdTarget&) = default;
    CCmdTarget& operator=(const CCmdTarget&) = default;
};

// Calls a command handler of one of the command signatures.
BOOL AfxDispatchCmdMsg(CCmdTarget* target, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT nSig);
