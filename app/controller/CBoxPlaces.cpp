#include "app/controller/CBoxPlaces.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/edit/commands/MvcTransactionModel.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The slot of the history's ring that holds the command; -1 for none.
int SlotOf(const CCStack_T<CMvcCommand*>& stack, const CMvcCommand* pCommand)
{
    for (int i = 0; i < stack.GetCapacity(); ++i) {
        if (stack.GetSlot(i) == pCommand)
            return i;
    }
    return -1;
}

// Whether the history's top is the one command logged since the top was pTopBefore: it lies in the
// slot after it (the ring also turns when a full history lets go of its oldest command).
bool OneLoggedSince(const CCStack_T<CMvcCommand*>& stack, const CMvcCommand* pTopBefore)
{
    const CMvcCommand* pTop = stack.Peek();
    if (!pTop || pTop == pTopBefore)
        return false;
    if (!pTopBefore)
        return stack.GetElementCount() == 1;
    const int nBefore = SlotOf(stack, pTopBefore);
    return nBefore >= 0 && SlotOf(stack, pTop) == (nBefore + 1) % stack.GetCapacity();
}

} // namespace

void CBoxPlaces::AroundEdit(
    const MvcTransactionModel& history, const std::vector<CIndiBox*>& boxes, const std::function<void()>& edit)
{
    auto pPlaces = std::make_unique<CODSavedPositions>();
    for (CIndiBox* pBox : boxes)
        pPlaces->Save(pBox);
    const CMvcCommand* pTopBefore = history.GetUndoStack().Peek();
    edit();
    ForgetGone(history);
    // Places taken before two commands belong to neither: the second did not start from them.
    if (!boxes.empty() && OneLoggedSince(history.GetUndoStack(), pTopBefore))
        m_kept.push_back(Kept { history.GetUndoStack().Peek(), std::move(pPlaces) });
}

BOOL CBoxPlaces::PutBack(CMvcCommand* pCommand)
{
    auto it = std::find_if(
        m_kept.begin(), m_kept.end(), [pCommand](const Kept& kept) { return kept.pCommand == pCommand; });
    if (it == m_kept.end())
        return FALSE;
    it->pPlaces->RestoreAll();
    return TRUE;
}

void CBoxPlaces::ForgetGone(const MvcTransactionModel& history)
{
    std::unordered_set<const CMvcCommand*> held;
    for (const auto* pStack : { &history.GetUndoStack(), &history.GetRedoStack() }) {
        for (int i = 0; i < pStack->GetCapacity(); ++i)
            held.insert(pStack->GetSlot(i));
    }
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                     [&held](const Kept& kept) { return !held.count(static_cast<CMvcCommand*>(kept.pCommand)); }),
        m_kept.end());
}
