#pragma once
// Told when a property of the object it listens to changed, by property id. Window components listen
// to the model's properties (design mode) through one.
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"

// {9BFBBC02-EFF1-101A-84ED-00AA00341D07}
DEFINE_GUID(IID_IPropertyNotifySink, 0x9BFBBC02, 0xEFF1, 0x101A, 0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

class IPropertyNotifySink : public IRefCount {
public:
    virtual LONG OnChanged(LONG nDispId) = 0;
    virtual LONG OnRequestEdit(LONG nDispId) = 0;
};
