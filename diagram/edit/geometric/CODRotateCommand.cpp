#include "diagram/edit/geometric/CODRotateCommand.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/model/CODModel.h"

void CODRotateCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Rotate Command: angle = %.1f  aspect ratio = %d:%d", m_nAngle / 10.0, m_nAspectX, m_nAspectY);
}

void CODRotateCommand::SetAspectRatio(int nWidth, int nHeight)
{
    if (nWidth > 0 && nHeight > 0) {
        m_nAspectX = nWidth;
        m_nAspectY = nHeight;
    }
}

BOOL CODRotateCommand::Execute()
{
    m_centres.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        float x, y;
        comps.GetAt(i)->GetBoundsHandleF(8, &x, &y);
        m_centres[comps.GetAt(i)] = { x, y };
    }
    GetModel()->RotateComponents(&comps, m_nAngle, m_nAspectX, m_nAspectY);
    NotifyObservers();
    return TRUE;
}

BOOL CODRotateCommand::Unexecute()
{
    CODConnectionMap map;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponent* pComp = comps.GetAt(i);
        float x, y;
        if (auto it = m_centres.find(pComp); it != m_centres.end())
            std::tie(x, y) = it->second;
        else
            pComp->GetBoundsHandleF(8, &x, &y);
        pComp->Rotate(-m_nAngle, x, y, m_nAspectX, m_nAspectY);
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp))
            pSymbol->NotifyConnections(&map);
    }
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}

void CODRotateCommand::GetComponents(CArray<CODComponent*, CODComponent*>& comps) const
{
    CODCommand::GetComponents(comps);
    ODAppendConnectedSymbols(GetComponentArray(), comps);
}
