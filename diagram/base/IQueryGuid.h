#pragma once
// Interface lookup by 128-bit id. The answer adds no reference.
#include "platform/base/Guid.h"

// {8407B2B1-4B5E-11D3-AF1B-006008AFE059}
DEFINE_GUID(IID_IQueryGuid, 0x8407B2B1, 0x4B5E, 0x11D3, 0xAF, 0x1B, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IQueryGuid {
public:
    virtual ~IQueryGuid() = default;
    // TRUE and the interface in *ppvObj when the object has it; otherwise FALSE and null.
    virtual BOOL QueryGuid(REFGUID guid, void** ppvObj) = 0;
};
