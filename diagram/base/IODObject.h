#pragma once
// A diagram object that has an identifier (a component's id for nodes and edges).
#include "diagram/base/IQueryGuid.h"

class IODObject : public IQueryGuid {
public:
    virtual DWORD GetId() const = 0;
};
