#pragma once
// A message of the MVC layer: the hint a subject passes to its observers. The diagram's commands are
// messages; an observer that keeps one past the notification takes a reference through IRefCount.
#include "diagram/base/IQueryGuid.h"

// {6F6E0F42-43E9-4E4B-9A0C-3E7A6B0C1D10}
DEFINE_GUID(IID_IMessage, 0x6F6E0F42, 0x43E9, 0x4E4B, 0x9A, 0x0C, 0x3E, 0x7A, 0x6B, 0x0C, 0x1D, 0x10);

class IMessage : public IQueryGuid {
public:
    // The kind of message (for commands, the command's type code).
    virtual UINT GetTypeID() const = 0;
};
