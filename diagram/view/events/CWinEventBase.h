#pragma once
// The common part of every window event: the message, its parameters and a result, and a count that
// starts at 1 (the maker's reference) and deletes the event when it returns to 0. IFACE is the event
// interface of the family; the event answers IEvent, IWinEvent and, given its id, IFACE.
#include "diagram/view/events/IEventListener.h"
#include "diagram/view/events/IWinEvent.h"

template <class IFACE>
class CWinEventBase : public IFACE {
public:
    CWinEventBase(const GUID* pInterfaceId, UINT nMessage, WPARAM wParam, LPARAM lParam)
        : m_pInterfaceId(pInterfaceId), m_nMessage(nMessage), m_wParam(wParam), m_lParam(lParam)
    {
    }
    CWinEventBase(const CWinEventBase&) = delete;
    CWinEventBase& operator=(const CWinEventBase&) = delete;

    ULONG AddRef() override { return ULONG(++m_nRefs); }
    ULONG Release() override
    {
        LONG nRefs = --m_nRefs;
        if (nRefs == 0)
            delete this;
        return ULONG(nRefs);
    }
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        if (guid == IID_IEvent) {
            *ppvObj = static_cast<IEvent*>(this);
            return TRUE;
        }
        if (guid == IID_IWinEvent || guid == IID_IQueryGuid) {
            *ppvObj = static_cast<IWinEvent*>(this);
            return TRUE;
        }
        if (m_pInterfaceId && guid == *m_pInterfaceId) {
            *ppvObj = static_cast<IFACE*>(this);
            return TRUE;
        }
        *ppvObj = nullptr;
        return FALSE;
    }

    UINT GetMessageID() const override { return m_nMessage; }
    WPARAM GetWParam() const override { return m_wParam; }
    void SetWParam(WPARAM wParam) override { m_wParam = wParam; }
    LPARAM GetLParam() const override { return m_lParam; }
    void SetLParam(LPARAM lParam) override { m_lParam = lParam; }
    LRESULT GetResult() const override { return m_lResult; }
    void SetResult(LRESULT lResult) override { m_lResult = lResult; }

protected:
    ~CWinEventBase() override = default;

    // The listener's interface of the family, or null (also for a null listener).
    template <class LISTENER>
    static LISTENER* ListenerOf(IEventListener* pListener, REFGUID id)
    {
        void* pFace = nullptr;
        if (!pListener || !pListener->QueryGuid(id, &pFace))
            return nullptr;
        return static_cast<LISTENER*>(pFace);
    }

private:
    const GUID* m_pInterfaceId; // not owned; null for an event without an interface of its own
    LONG m_nRefs = 1;
    UINT m_nMessage;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_lResult = 0;
};

// Holds a counted reference on a listener for the length of a handler call, so that a handler that
// makes the listener's holder let go of it does not pull it away under the call.
class CListenerCallGuard {
public:
    explicit CListenerCallGuard(IRefCount* pListener) : m_pListener(pListener) { m_pListener->AddRef(); }
    ~CListenerCallGuard() { m_pListener->Release(); }
    CListenerCallGuard(const CListenerCallGuard&) = delete;
    CListenerCallGuard& operator=(const CListenerCallGuard&) = delete;

private:
    IRefCount* m_pListener;
};
