#pragma once

// An empty base class for objects the diagram layer deletes through a base pointer.
class CODGlobal {
public:
    virtual ~CODGlobal() = default;
};
