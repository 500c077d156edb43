// The chart window's view commands: cut marks on printed pages, zoom to the chart or the selection,
// rulers, the ports of the symbols, and the context menu.
#include "app/controller/CKelController.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/app/CWaitCursor.h"
#include "resources/KelResource.h"

#include <cstdlib>

void CKelController::OnPrintCutMarks() { m_pViewport->m_bCutMarks = !m_pViewport->m_bCutMarks; }

void CKelController::OnUpdatePrintCutMarks(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pViewport->m_bCutMarks ? 1 : 0); }

void CKelController::OnZoomToFit()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CWaitCursor wait;
    m_pViewport->SetMagnification(100, 100);
    // The canvas with the components: fitted to the components alone, the canvas's margins around them
    // would still reach out of the window, to be scrolled to.
    CRect rcChart(pModel->GetOrigin(), pModel->GetSize());
    const CODComponentSet* pChildren = pModel->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i)
        rcChart |= pChildren->GetAt(i)->GetBounds();
    m_pViewport->ZoomToRect(rcChart);
    UpdateTextEdit();
    m_pViewport->InvalidateAll();
}

void CKelController::ShowStartBox()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CODComponentSet shown;
    pModel->GetComponentsIntersectingRect(shown, m_pViewport->GetLogBounds());
    for (int i = 0; i < shown.GetCount(); ++i) {
        if (dynamic_cast<CIndiBox*>(shown.GetAt(i)))
            return;
    }
    CIndiBox* pStart = nullptr;
    int nStartGeneration = 0;
    for (int i = 0; i < pModel->GetChildCount(); ++i) {
        auto* pBox = dynamic_cast<CIndiBox*>(pModel->GetChild(i));
        int nGeneration = 0;
        if (!pBox || !pBox->GetIntValue(INDI_PROP_GENERATION, nGeneration))
            continue;
        // The halves of an hourglass count their generations away from the start person both ways.
        nGeneration = std::abs(nGeneration);
        if (!pStart || nGeneration < nStartGeneration) {
            pStart = pBox;
            nStartGeneration = nGeneration;
        }
    }
    if (!pStart)
        return;
    CODComponentSet start;
    start.Add(pStart);
    m_pViewport->ScrollToComponents(&start);
}

void CKelController::OnZoomToSelection()
{
    CWaitCursor wait;
    m_pViewport->SetMagnification(100, 100);
    m_pViewport->ZoomToComponents(&GetSelection());
    UpdateTextEdit();
    m_pViewport->InvalidateAll();
}

void CKelController::OnRulers()
{
    const BOOL bShow = !m_pViewport->IsRulerVisible(CKelViewport::kHorizontal);
    m_pViewport->ShowRuler(CKelViewport::kHorizontal, bShow);
    m_pViewport->ShowRuler(CKelViewport::kVertical, bShow);
    m_pViewport->InvalidateAll();
}

void CKelController::OnUpdateRulers(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pViewport->IsRulerVisible(CKelViewport::kHorizontal) ? 1 : 0);
}

void CKelController::OnPorts()
{
    m_bPortsVisible = !m_bPortsVisible;
    CODModel* pModel = GetODModel();
    for (int i = 0; pModel && i < pModel->GetChildCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pModel->GetChild(i)))
            pSymbol->ShowPorts(m_bPortsVisible);
    }
    m_pViewport->InvalidateAll();
}

void CKelController::OnUpdatePorts(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bPortsVisible ? 1 : 0); }

// The chart's own menu: its component popup offers a person box's generation, family and lines.
CMenu* CKelController::GetContextMenu()
{
    m_pContextMenu = std::make_unique<CMenu>();
    if (!m_pContextMenu->LoadMenu(IDR_CHART_CONTEXT)) {
        m_pContextMenu.reset();
        return nullptr;
    }
    if (GetSelection().GetCount() == 0)
        return m_pContextMenu->GetSubMenu(0);
    CMenu* pPopup = m_pContextMenu->GetSubMenu(1);
    if (pPopup && dynamic_cast<CIndiBox*>(GetLastSelected())) {
        pPopup->AppendMenu(MF_STRING, ID_SELECT_GENERATION, "Select Generation");
        pPopup->AppendMenu(MF_STRING, ID_SELECT_SIBLINGS, "Select Siblings && Spouse(s)");
        pPopup->AppendMenu(MF_STRING, ID_BOX_INSERT_LINE, "Add Line to Box");
        pPopup->AppendMenu(MF_STRING, ID_BOX_DELETE_LINE, "Delete Line from Box");
    }
    return pPopup;
}
