/*
 * Works out how far each component must move to line up with the last one, and leaves the moving
 * to a list of move commands. Component i and command i belong together, so adding and removing
 * must keep both lists in step.
 */
#include "diagram/edit/geometric/CODAlignCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODModel.h"

void CODAlignCommand::GetDescription(CString& strDesc) const
{
    static const char* const kKinds[] = { "Top", "Middle", "Bottom", "Left", "Center", "Right" };
    strDesc.Format("Align Command: Alignment = %s", m_nKind >= 0 && m_nKind < 6 ? kKinds[m_nKind] : "*Invalid*");
}

void CODAlignCommand::AddComponent(CODComponent* pComp)
{
    // A duplicate is refused because a second move for the same component would break the pairing
    // by index.
    if (!pComp || GetComponentArray().IndexOf(pComp) >= 0)
        return;
    auto* pMove = new CODMoveCommand(GetModel());
    pMove->AddComponent(pComp);
    AddCommand(pMove);
}

void CODAlignCommand::RemoveComponent(CODComponent* pComp)
{
    const int nIndex = GetComponentArray().IndexOf(pComp);
    if (nIndex < 0)
        return;
    // The index is looked up before either list changes, and the same position then goes from
    // both.
    RemoveCommandAt(nIndex);
    CODMacroCommand::RemoveComponent(pComp);
}

void CODAlignCommand::RemoveAllComponents()
{
    RemoveAllCommands();
    CODMacroCommand::RemoveAllComponents();
}

BOOL CODAlignCommand::Execute()
{
    const CODComponentSet& comps = GetComponentArray();
    if (comps.GetCount() == 0)
        return FALSE; // nothing to align to: no step
    const CRect ref = comps.GetAt(comps.GetCount() - 1)->GetBounds();
    // The last component is the reference, so its move keeps a zero offset. All offsets are
    // computed before anything moves. Aligning left, a component at 80 with the reference at 50
    // gets m_nDx = -30.
    for (int i = 0; i + 1 < comps.GetCount(); ++i) {
        const CSize offset = CODModel::AlignOffset(ref, comps.GetAt(i)->GetBounds(), m_nKind);
        if (offset.cx != 0 || offset.cy != 0) {
            auto* pMove = static_cast<CODMoveCommand*>(GetCommandAt(i));
            pMove->m_nDx = offset.cx;
            pMove->m_nDy = offset.cy;
        }
    }
    return CODMacroCommand::Execute();
}
