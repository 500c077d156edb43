#pragma once
// The counted-reference face of the diagram objects. A new object starts at 0; its first holder
// calls AddRef, and the Release that brings the count back to 0 deletes it.
#include "platform/base/Guid.h"

// {8407B2B0-4B5E-11D3-AF1B-006008AFE059}
DEFINE_GUID(IID_IRefCount, 0x8407B2B0, 0x4B5E, 0x11D3, 0xAF, 0x1B, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IRefCount {
public:
    virtual ~IRefCount() = default;
    // Both answer the new count.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};
