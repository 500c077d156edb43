// The view commands of the menus: zoom, the grid and page switches, Edit Vertices and the grid's
// properties.
#include "diagram/edit/CODController.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/dialogs/CODGridDlg.h"
#include "diagram/edit/dialogs/CODZoomDlg.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"

// Zoom commands call this once the viewport has its new magnification, so that an open text edit
// is updated against the new scale and not the old one.
void CODController::ZoomChanged()
{
    UpdateTextEdit();
    m_pViewport->Invalidate(TRUE, FALSE);
}

void CODController::OnZoomPercent(int nPercent)
{
    m_pViewport->SetMagnification(nPercent, nPercent);
    ZoomChanged();
}

void CODController::OnZoomCustom(int)
{
    CODZoomDlg dialog(m_pViewport->GetWindow());
    // Just the horizontal magnification is offered, and OK applies the answer to both axes: a view
    // at 100 by 150 opens the dialog with 100 and becomes 100 by 100.
    dialog.m_nMagnification = m_pViewport->GetMagnification().cx;
    dialog.m_nMinMagnification = m_pViewport->m_nMinZoom;
    dialog.m_nMaxMagnification = m_pViewport->m_nMaxZoom;
    if (dialog.DoModal() == IDOK)
        OnZoomPercent(dialog.m_nMagnification);
}

void CODController::OnZoomToFit(int)
{
    m_pViewport->ZoomToComponents(GetODModel()->GetChildren());
    ZoomChanged();
}

void CODController::OnZoomToSelection(int)
{
    CODComponentSet comps;
    comps.Copy(m_selection);
    m_pViewport->ZoomToComponents(&comps);
    ZoomChanged();
}

// Both axes must match, so a view at 100 by 150 is zoomed to neither percentage.
BOOL CODController::IsZoomedTo(int nPercent)
{
    const CSize magnification = m_pViewport->GetMagnification();
    return magnification.cx == nPercent && magnification.cy == nPercent;
}

namespace {

// Returns a reference to the viewport's own flag, so toggling and reading share one mapping. A
// number without a case of its own means the grid.
BOOL& ViewSwitch(CODViewport& viewport, int nSwitch)
{
    switch (nSwitch) {
    case CODController::kSwitchSnap:
        return viewport.m_bSnapToGrid;
    case CODController::kSwitchAngleSnap:
        return viewport.m_bAngleSnap;
    case CODController::kSwitchPageBounds:
        return viewport.m_bPagesVisible;
    default:
        return viewport.m_bGridVisible;
    }
}

} // namespace

void CODController::OnToggleSwitch(int nSwitch)
{
    BOOL& bOn = ViewSwitch(*m_pViewport, nSwitch);
    bOn = !bOn;
    // Snapping changes nothing on the screen.
    if (nSwitch == kSwitchGrid || nSwitch == kSwitchPageBounds)
        m_pViewport->Invalidate(TRUE, FALSE);
}

BOOL CODController::IsSwitchOn(int nSwitch) { return ViewSwitch(*m_pViewport, nSwitch); }

void CODController::OnEditVertices(int)
{
    // The mode lasts until the next selection change, when OnSelectionChanged turns it off. The
    // selected components are redrawn because their handles depend on it.
    m_bEditVertices = !m_bEditVertices;
    CODComponentSet comps;
    comps.Copy(m_selection);
    m_pViewport->InvalidateComponents(&comps);
}

BOOL CODController::IsEditingVertices(int) { return m_bEditVertices; }

void CODController::OnGridProperties(int)
{
    if (!m_pViewport || !m_pViewport->GetRuler())
        return;
    // Spacings are shown and read back in this one unit, so a typed number keeps the meaning it
    // had in the dialog.
    const WORD nUnit = m_pViewport->GetRuler()->GetUnits();
    CODGridDlg dialog(m_pViewport->GetWindow());
    dialog.SetUnits(nUnit);
    CODMeasure limit;
    m_pViewport->GetMinGridSpacing(limit);
    dialog.SetMinSpacing(limit);
    m_pViewport->GetMaxGridSpacing(limit);
    dialog.SetMaxSpacing(limit);
    dialog.m_bGridVisible = m_pViewport->m_bGridVisible;
    dialog.m_bSnapToGrid = m_pViewport->m_bSnapToGrid;
    dialog.m_bAngleSnap = m_pViewport->m_bAngleSnap;
    dialog.m_fHorzSpacing = m_pViewport->m_horzGridSpacing.GetValueIn(nUnit);
    dialog.m_fVertSpacing = m_pViewport->m_vertGridSpacing.GetValueIn(nUnit);
    dialog.m_crGridColor = m_pViewport->m_crGridColor;
    // Until here just the dialog has been filled, so cancelling leaves the viewport's grid as it
    // was.
    if (dialog.DoModal() != IDOK)
        return;
    m_pViewport->m_bGridVisible = dialog.m_bGridVisible;
    m_pViewport->m_bSnapToGrid = dialog.m_bSnapToGrid;
    m_pViewport->m_bAngleSnap = dialog.m_bAngleSnap;
    m_pViewport->m_horzGridSpacing = CODMeasure(nUnit, dialog.m_fHorzSpacing);
    m_pViewport->m_vertGridSpacing = CODMeasure(nUnit, dialog.m_fVertSpacing);
    m_pViewport->m_crGridColor = dialog.m_crGridColor;
    m_pViewport->Invalidate(TRUE, FALSE);
}
