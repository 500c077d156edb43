#pragma once
// The base of every undoable command: a counted message that runs and takes itself back. A new
// command starts at 0 references; whoever keeps it (the command history, a holder of its message
// face) holds one, and the last Release deletes it. Its creator may delete one nobody holds.
#include "diagram/base/CRefCountImpl.h"
#include "diagram/base/IMessage.h"
#include "platform/base/CString.h"

class CMvcCommand : public CRefCountImpl<IMessage> {
public:
    CMvcCommand() = default;
    CMvcCommand(const CMvcCommand&) = delete;
    CMvcCommand& operator=(const CMvcCommand&) = delete;

    virtual void GetDescription(CString& strDesc) const = 0;
    virtual BOOL IsUndoable() const { return m_bUndoable; }
    virtual void SetUndoable(BOOL bUndoable) { m_bUndoable = bUndoable; }
    // Nonzero on success.
    virtual BOOL Execute() = 0;
    virtual BOOL Unexecute() = 0;

private:
    BOOL m_bUndoable = TRUE;
};
