#pragma once
// The undo face of a model: commands run through it land in the model's history.
#include "platform/base/WinTypes.h"

class CMvcCommand;

class IMvcUndoRedo {
public:
    virtual ~IMvcUndoRedo() = default;
    virtual BOOL Do(CMvcCommand* pCommand) = 0;
    // The command taken back (done again), or null.
    virtual CMvcCommand* Undo() = 0;
    virtual CMvcCommand* Redo() = 0;
    // TRUE while the stack's top holds a command, undoable or not.
    virtual BOOL CanUndo() = 0;
    virtual BOOL CanRedo() = 0;
};
