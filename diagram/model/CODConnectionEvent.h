#pragma once
// The message a symbol sends to the listeners of its connections when one of its ports moved or is
// about to go away: the component that caused it and a code the listener defines.
#include "diagram/base/IEvent.h"
#include "diagram/base/IQueryGuid.h"

class CODComponent;

// {3D80F541-D51B-11D2-8CAB-0010A4F36466}
DEFINE_GUID(IID_IODConnectionEvent, 0x3D80F541, 0xD51B, 0x11D2, 0x8C, 0xAB, 0x00, 0x10, 0xA4, 0xF3, 0x64, 0x66);

class IODConnectionEvent : public IEvent {
public:
    // Borrowed: no reference is added.
    virtual CODComponent* GetComponent() const = 0;
    virtual int GetCode() const = 0;
};

class CODConnectionEvent : public IODConnectionEvent, public IQueryGuid {
public:
    // Starts with one reference, which the maker releases; holds a reference on the component for its
    // whole life. Note that this counts the component: an event made for a component that nothing else
    // references deletes that component with the event.
    CODConnectionEvent(CODComponent* pComp, int nCode);
    CODConnectionEvent(const CODConnectionEvent&) = delete;
    CODConnectionEvent& operator=(const CODConnectionEvent&) = delete;

    ULONG AddRef() override { return ULONG(++m_nRefs); }
    ULONG Release() override;
    // Does nothing: listeners ask the event for its connection face themselves.
    BOOL Dispatch(IEventListener*) override { return FALSE; }
    CODComponent* GetComponent() const override { return m_pComp; }
    int GetCode() const override { return m_nCode; }
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

protected:
    ~CODConnectionEvent() override;

private:
    LONG m_nRefs = 1;
    CODComponent* m_pComp;
    int m_nCode;
};
