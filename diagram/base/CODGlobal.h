#pragma once

// A base without members; only its destructor is virtual.
class CODGlobal {
public:
    virtual ~CODGlobal() = default;
};
