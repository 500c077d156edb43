#include "diagram/edit/geometric/CODScaleCommand.h"
#include "diagram/model/CODModel.h"

void CODScaleCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Scale Command: x = %.1f%%  y = %.1f%%  ref point = %d", m_fSx * 100.0, m_fSy * 100.0, m_nHandle);
}

BOOL CODScaleCommand::Execute()
{
    if (m_bDone) {
        m_scaled.RestoreAll();
        GetModel()->SetModified(TRUE);
        NotifyObservers();
        return TRUE;
    }
    m_positions.Clear();
    const CODComponentSet& comps = GetComponentArray();
    m_positions.SaveEach(comps);
    CODModel* pModel = GetModel();
    const BOOL bModified = pModel->IsModified();
    const bool bOnCanvas = LiesOnCanvas();
    pModel->ScaleComponents(&comps, m_fSx, m_fSy, m_nHandle);
    if (bOnCanvas && !KeepOnCanvas()) {
        m_positions.RestoreAll();
        pModel->SetModified(bModified);
        return FALSE;
    }
    m_bDone = true;
    NotifyObservers();
    return TRUE;
}

bool CODScaleCommand::LiesOnCanvas() const
{
    int dx = 0, dy = 0;
    return GetModel()->ConstrainMoveOffset(&GetComponentArray(), dx, dy, nullptr) && dx == 0 && dy == 0;
}

BOOL CODScaleCommand::KeepOnCanvas()
{
    int dx = 0, dy = 0;
    if (!GetModel()->ConstrainMoveOffset(&GetComponentArray(), dx, dy, nullptr))
        return FALSE;
    GetModel()->MoveComponents(&GetComponentArray(), dx, dy);
    return TRUE;
}

BOOL CODScaleCommand::Unexecute()
{
    // Only an undo needs what the run made, and it finds the chart as the run left it: a scale that is
    // never undone does not pay for a second copy of every part's place.
    if (m_bDone && !m_bScaledTaken) {
        m_scaled.SaveAgain(m_positions);
        m_bScaledTaken = true;
    }
    m_positions.RestoreAll();
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}
