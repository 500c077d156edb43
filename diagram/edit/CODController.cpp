#include "diagram/edit/CODController.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"

IMPLEMENT_DYNAMIC(CODController, MvcController)

BOOL CODController::IsOpenLine(CODComponent* pComp) const
{
    if (dynamic_cast<CODLineComponent*>(pComp))
        return TRUE;
    return dynamic_cast<CODCurveComponent*>(pComp) && !dynamic_cast<CODClosedCurveComponent*>(pComp);
}

BOOL CODController::IsVertexComponent(CODComponent* pComp) const
{
    return IsOpenLine(pComp) || dynamic_cast<CODPointComponent*>(pComp) != nullptr;
}

int CODController::RemoveFromSelection(const CODComponentSet* pComps)
{
    int nRemoved = 0;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        int nBefore = m_selection.GetCount();
        m_selection.Remove(pComps->GetAt(i));
        nRemoved += nBefore - m_selection.GetCount();
    }
    return nRemoved;
}
