#include "diagram/edit/geometric/CODAlignCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/model/CODComponent.h"

void CODAlignCommand::GetDescription(CString& strDesc) const
{
    static const char* const kKinds[] = { "Top", "Middle", "Bottom", "Left", "Center", "Right" };
    strDesc.Format("Align Command: Alignment = %s", m_nKind >= 0 && m_nKind < 6 ? kKinds[m_nKind] : "*Invalid*");
}

void CODAlignCommand::AddComponent(CODComponent* pComp)
{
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
    delete GetCommandAt(nIndex);
    GetCommands().RemoveAt(nIndex);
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
        return TRUE;
    const CRect ref = comps.GetAt(comps.GetCount() - 1)->GetBounds();
    for (int i = 0; i + 1 < comps.GetCount(); ++i) {
        const CRect rc = comps.GetAt(i)->GetBounds();
        int dx = 0, dy = 0;
        switch (m_nKind) {
        case 0: dy = ref.top - rc.top; break;
        case 1: dy = (ref.top + ref.bottom) / 2 - (rc.top + rc.bottom) / 2; break;
        case 2: dy = ref.bottom - rc.bottom; break;
        case 3: dx = ref.left - rc.left; break;
        case 4: dx = (ref.left + ref.right) / 2 - (rc.left + rc.right) / 2; break;
        case 5: dx = ref.right - rc.right; break;
        default: break;
        }
        if (dx != 0 || dy != 0) {
            auto* pMove = static_cast<CODMoveCommand*>(GetCommandAt(i));
            pMove->m_nDx = dx;
            pMove->m_nDy = dy;
        }
    }
    return CODMacroCommand::Execute();
}
