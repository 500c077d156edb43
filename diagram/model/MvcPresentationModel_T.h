#pragma once
// A subject that is also the root of what it presents (BASE), with its views and its command history.
#include "diagram/base/CCArray_T.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/model/CMvcModel.h"
#include "diagram/model/IMvcUndoRedo.h"
#include "diagram/model/IMvcVirtualPart.h"
#include "diagram/model/MvcVisualPart.h"

template <class BASE>
class MvcPresentationModel_T : public CMvcModel, public BASE, public IMvcVirtualPart, public IMvcUndoRedo {
public:
    MvcPresentationModel_T() = default;

    // The history the undo face forwards to; not owned through this pointer.
    virtual MvcTransactionModel* GetTransactionModel() const { return m_pTransactionModel; }
    virtual void SetTransactionModel(MvcTransactionModel* pModel) { m_pTransactionModel = pModel; }
    // The command in that slot of the stack's ring (buffer order, not stack order); null for an index
    // outside the ring or an empty slot. Visiting every stored command means scanning every slot up to
    // the history size: after a wrap and a pop the commands do not sit below the count.
    virtual CMvcCommand* GetUndoCommand(int nIndex) const { return SlotOf(true, nIndex); }
    virtual CMvcCommand* GetRedoCommand(int nIndex) const { return SlotOf(false, nIndex); }
    int GetHistorySize() const
    {
        return m_pTransactionModel ? m_pTransactionModel->GetUndoStack().GetCapacity() : 0;
    }
    // The rectangle (model coordinates) to every view in registration order.
    virtual void InvalidateViews(const CRect& rc, BOOL bErase, BOOL bUpdate)
    {
        for (int i = 0; i < m_visualParts.GetCount(); ++i)
            m_visualParts.GetAt(i)->InvalidateRect(rc, bErase, bUpdate);
    }

    BOOL IsModified() const override { return m_pTransactionModel ? m_pTransactionModel->IsModified() : FALSE; }

    int AddVisualPart(MvcVisualPart* pPart) override { return int(m_visualParts.Add(pPart)); }
    void RemoveVisualPart(MvcVisualPart* pPart) override { m_visualParts.Remove(pPart); }

    BOOL Do(CMvcCommand* pCommand) override { return m_pTransactionModel && m_pTransactionModel->Do(pCommand); }
    CMvcCommand* Undo() override { return m_pTransactionModel ? m_pTransactionModel->Undo() : nullptr; }
    CMvcCommand* Redo() override { return m_pTransactionModel ? m_pTransactionModel->Redo() : nullptr; }
    BOOL CanUndo() override { return m_pTransactionModel && m_pTransactionModel->GetUndoStack().Peek(); }
    BOOL CanRedo() override { return m_pTransactionModel && m_pTransactionModel->GetRedoStack().Peek(); }

private:
    CMvcCommand* SlotOf(bool bUndo, int nIndex) const
    {
        if (!m_pTransactionModel)
            return nullptr;
        const auto& stack = bUndo ? m_pTransactionModel->GetUndoStack() : m_pTransactionModel->GetRedoStack();
        return nIndex >= 0 && nIndex < stack.GetCapacity() ? stack.GetSlot(nIndex) : nullptr;
    }

    MvcTransactionModel* m_pTransactionModel = nullptr;
    CCArray_T<MvcVisualPart*, MvcVisualPart*> m_visualParts;
};
