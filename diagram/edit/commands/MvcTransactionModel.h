#pragma once
// The command history: an undo stack and a redo stack of at most 256 commands each. The history holds
// one reference on every command it keeps and releases it when the command leaves (evicted as the
// oldest, dropped from the redo stack by a new command, or reset), so a command that someone else
// also holds is never deleted under them.
#include "diagram/base/CCStack_T.h"
#include "diagram/model/CMvcModel.h"
#include <functional>

class CMvcCommand;

class MvcTransactionModel : public CMvcModel {
public:
    static constexpr int kDefaultHistorySize = 256;

    MvcTransactionModel();
    ~MvcTransactionModel() override;

    BOOL IsModified() const override { return TRUE; }
    // Forgets every command of both stacks.
    void Reset() override;
    // Records a command that already ran; the redo stack is emptied. TRUE.
    virtual BOOL Log(CMvcCommand* pCommand);
    // Runs the command and logs it when it succeeds. A command that fails is not logged and stays its
    // creator's.
    virtual BOOL Do(CMvcCommand* pCommand);
    // The command taken back (or done again), or null. A command that cannot be undone is passed over
    // to the other stack and the next one is taken. A command whose undo (or redo) fails stays where it
    // was and null is answered: the model is as it was, and the history still describes it.
    virtual CMvcCommand* Undo();
    virtual CMvcCommand* Redo();
    // Keeps, on both stacks and in their order, the commands for which keep answers true, and lets go
    // of the others.
    void Filter(const std::function<bool(CMvcCommand*)>& keep);
    // Sets the capacity of both stacks; only an empty history changes.
    BOOL SetHistorySize(int nSize);

    const CCStack_T<CMvcCommand*>& GetUndoStack() const { return m_undo; }
    const CCStack_T<CMvcCommand*>& GetRedoStack() const { return m_redo; }

private:
    static void Drop(CMvcCommand* pCommand);
    // Moves commands from one stack to the other, running each with the step; see Undo.
    static void FilterStack(CCStack_T<CMvcCommand*>& stack, const std::function<bool(CMvcCommand*)>& keep);
    static CMvcCommand* Step(CCStack_T<CMvcCommand*>& from, CCStack_T<CMvcCommand*>& to, bool bUndo);

    CCStack_T<CMvcCommand*> m_undo;
    CCStack_T<CMvcCommand*> m_redo;
};
