#pragma once
// Subjects and their observers: a subject keeps counted observers and tells each of them about a
// change, passing a message as the hint.
#include "diagram/base/IMessage.h"
#include "diagram/base/IRefCount.h"

class IObserver;

// {6D2A25C1-BE4A-4F2C-9CD2-E461B7D0DA49}
DEFINE_GUID(IID_ISubject, 0x6D2A25C1, 0xBE4A, 0x4F2C, 0x9C, 0xD2, 0xE4, 0x61, 0xB7, 0xD0, 0xDA, 0x49);
// {92FC248C-8324-4580-99F2-425959FB01E2}
DEFINE_GUID(IID_IObserver, 0x92FC248C, 0x8324, 0x4580, 0x99, 0xF2, 0x42, 0x59, 0x59, 0xFB, 0x01, 0xE2);

class ISubject : public IQueryGuid, public IRefCount {
public:
    virtual void AddObserver(IObserver* pObserver) = 0;
    virtual void RemoveObserver(IObserver* pObserver) = 0;
    // Tells every observer but the sender (which may be null).
    virtual void UpdateAllObservers(IObserver* pSender, IMessage* pHint) = 0;
};

class IObserver : public IQueryGuid, public IRefCount {
public:
    // The hint lives only for the call unless the observer takes a reference on it.
    virtual void OnUpdate(ISubject* pSubject, IMessage* pHint) = 0;
};
