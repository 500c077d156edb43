/*
 * Keeps executed commands on an undo stack and moves them to and from a redo stack as they are
 * taken back and done again. Log takes one reference per command; moving between stacks leaves it
 * alone, and Drop gives it up when a command leaves the history.
 */
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/edit/commands/CMvcCommand.h"
#include <vector>

MvcTransactionModel::MvcTransactionModel()
    : m_undo(kDefaultHistorySize)
    , m_redo(kDefaultHistorySize)
{
}

MvcTransactionModel::~MvcTransactionModel() { Reset(); }

void MvcTransactionModel::Drop(CMvcCommand* pCommand)
{
    if (pCommand)
        pCommand->Release();
}

void MvcTransactionModel::Reset()
{
    // Pop answers null on an empty stack, which ends the loop; Log refuses null, so no entry can
    // end it early.
    while (CMvcCommand* pCommand = m_undo.Pop())
        Drop(pCommand);
    while (CMvcCommand* pCommand = m_redo.Pop())
        Drop(pCommand);
}

BOOL MvcTransactionModel::Log(CMvcCommand* pCommand)
{
    if (!pCommand)
        return FALSE;
    pCommand->AddRef();
    // Push hands back the command it had to evict from a full stack, whose reference is released
    // here.
    Drop(m_undo.Push(pCommand));
    while (CMvcCommand* pUndone = m_redo.Pop())
        Drop(pUndone);
    return TRUE;
}

BOOL MvcTransactionModel::Do(CMvcCommand* pCommand)
{
    if (!pCommand || !pCommand->Execute())
        return FALSE;
    return Log(pCommand);
}

// Say A can be undone and the newer B cannot. Undo moves B across without running it, then takes
// back A and returns it. Redo runs A first, as it now lies on top; the next Redo just moves B back
// and answers null.
CMvcCommand* MvcTransactionModel::Step(CCStack_T<CMvcCommand*>& from, CCStack_T<CMvcCommand*>& to, bool bUndo)
{
    while (CMvcCommand* pCommand = from.Pop()) {
        if (pCommand->IsUndoable()) {
            if (!(bUndo ? pCommand->Unexecute() : pCommand->Execute())) {
                // It was just popped, so there is room for it.
                from.Push(pCommand);
                return nullptr;
            }
            // The other stack never holds more than this one lost, so nothing is pushed out.
            to.Push(pCommand);
            return pCommand;
        }
        to.Push(pCommand);
    }
    return nullptr;
}

void MvcTransactionModel::FilterStack(CCStack_T<CMvcCommand*>& stack, const std::function<bool(CMvcCommand*)>& keep)
{
    std::vector<CMvcCommand*> kept; // newest first
    while (CMvcCommand* pCommand = stack.Pop()) {
        if (keep(pCommand))
            kept.push_back(pCommand);
        else
            Drop(pCommand);
    }
    // Popping reversed the order, so pushing runs from the back. With A, B, C from oldest to
    // newest and B rejected, kept holds C, A, and A goes back before C.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        stack.Push(*it);
}

void MvcTransactionModel::Filter(const std::function<bool(CMvcCommand*)>& keep)
{
    FilterStack(m_undo, keep);
    FilterStack(m_redo, keep);
}

CMvcCommand* MvcTransactionModel::Undo() { return Step(m_undo, m_redo, true); }

CMvcCommand* MvcTransactionModel::Redo() { return Step(m_redo, m_undo, false); }

BOOL MvcTransactionModel::SetHistorySize(int nSize)
{
    if (m_undo.GetElementCount() > 0 || m_redo.GetElementCount() > 0)
        return FALSE;
    return m_undo.SetCapacity(nSize) && m_redo.SetCapacity(nSize);
}
