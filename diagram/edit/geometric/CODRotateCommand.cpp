/*
 * Turns the command's components through the model. Each run first takes a snapshot of their
 * positions, and undo puts that snapshot back, so Unexecute relies on an Execute before it.
 */
#include "diagram/edit/geometric/CODRotateCommand.h"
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
    // Saving skips a component already kept, so without this a second run would leave undo with
    // the first run's positions.
    m_positions.Clear();
    const CODComponentSet& comps = GetComponentArray();
    m_positions.SaveEach(comps, false);
    GetModel()->RotateComponents(&comps, m_nAngle, m_nAspectX, m_nAspectY);
    NotifyObservers();
    return TRUE;
}

BOOL CODRotateCommand::Unexecute()
{
    m_positions.RestoreAll();
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}
