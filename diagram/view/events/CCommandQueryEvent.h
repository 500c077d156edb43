#pragma once
// A request for a command's state, as an event for ICommandListener::OnCmdUpdate. It starts with one
// reference, held by its maker.
#include "diagram/view/events/IEventListener.h"
#include "diagram/view/events/IWinEvent.h"

class CCommandQueryEvent : public ICommandQueryEvent {
public:
    explicit CCommandQueryEvent(CCmdUI* pCmdUI) : m_pCmdUI(pCmdUI) { }
    CCommandQueryEvent(const CCommandQueryEvent&) = delete;
    CCommandQueryEvent& operator=(const CCommandQueryEvent&) = delete;

    ULONG AddRef() override { return ULONG(++m_nRefs); }
    ULONG Release() override;
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    BOOL Dispatch(IEventListener* pListener) override;
    CCmdUI* GetCmdUI() const override { return m_pCmdUI; }
    void SetCmdUI(CCmdUI* pCmdUI) override { m_pCmdUI = pCmdUI; }

protected:
    ~CCommandQueryEvent() override = default;

private:
    LONG m_nRefs = 1;
    CCmdUI* m_pCmdUI; // not owned
};
