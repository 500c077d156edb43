#pragma once
// A page of a program's own that a component property sheet shows after its built-in pages and turns
// into a property command when the user changed something on it.
#include "diagram/base/CODComponentSet.h"

class CODPropertyCommand;

class IODCustomPP {
public:
    virtual ~IODCustomPP() = default;
    // The components the sheet edits, before the page is shown.
    virtual void Initialize(const CODComponentSet& comps) = 0;
    virtual BOOL IsModified() const = 0;
    // Fills the command (which holds every component) with what the page changed.
    virtual void Apply(const CODComponentSet& comps, CODPropertyCommand* pCommand) = 0;
};
