#include "diagram/edit/CODController.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"

IMPLEMENT_DYNAMIC(CODController, MvcController)

namespace {

constexpr UINT kIdEditUndo = 57643;
constexpr UINT kIdEditRedo = 57644;
constexpr UINT kIdNextTabStop = 44593;
constexpr UINT kIdPreviousTabStop = 44594;

} // namespace

BEGIN_MESSAGE_MAP(CODController, MvcController)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_COMMAND(kIdNextTabStop, SelectNextTabStop)
    ON_COMMAND(kIdPreviousTabStop, SelectPreviousTabStop)
    ON_COMMAND(kIdEditUndo, OnEditUndo)
    ON_COMMAND(kIdEditRedo, OnEditRedo)
    ON_UPDATE_COMMAND_UI(kIdEditUndo, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(kIdEditRedo, OnUpdateEditRedo)
END_MESSAGE_MAP()

CODController::CODController(CODViewport* pViewport) : m_pViewport(pViewport) { }

CODController::~CODController()
{
    ClearTrackers();
    ReleaseMembers(m_members);
    ClearSelection();
}

BOOL CODController::Create(CWnd* pWnd, CMvcVisualComponent* pVisual)
{
    if (!m_pViewport)
        m_pViewport = dynamic_cast<CODViewport*>(pVisual);
    return MvcController::Create(pWnd, pVisual);
}

CODModel* CODController::GetODModel() const { return m_pViewport ? m_pViewport->GetODModel() : nullptr; }

void CODController::SetState(int nState)
{
    if (m_nState == kRubberBand)
        DrawRubberRect(m_ptLastRubber);
    else if (m_nState == kMoving || m_nState == kResizing)
        m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMembers(m_members);
    if (GetCapturedController() == this)
        ReleaseMouse();
    m_nState = nState;
}

// ---- Selection

CODComponent* CODController::GetLastSelected() const
{
    return m_selection.GetCount() > 0 ? m_selection.GetAt(m_selection.GetCount() - 1) : nullptr;
}

BOOL CODController::AddToSelection(CODComponent* pComp)
{
    if (!pComp || IsSelected(pComp))
        return FALSE;
    pComp->AddRef();
    m_selection.Add(pComp);
    return TRUE;
}

int CODController::RemoveFromSelection(const CODComponentSet* pComps)
{
    int nRemoved = 0;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        const int nAt = m_selection.IndexOf(pComp);
        if (nAt < 0)
            continue;
        m_selection.RemoveAt(nAt);
        pComp->Release();
        ++nRemoved;
    }
    return nRemoved;
}

void CODController::ClearSelection() { ReleaseMembers(m_selection); }

void CODController::ReleaseMembers(CODComponentSet& comps)
{
    CODComponentSet held;
    held.Copy(comps);
    comps.RemoveAll();
    for (int i = 0; i < held.GetCount(); ++i)
        held.GetAt(i)->Release();
}

void CODController::ReplaceSelection(const CODComponentSet& comps, CODComponentSet& changed)
{
    changed.Append(m_selection);
    ClearSelection();
    for (int i = 0; i < comps.GetCount(); ++i) {
        AddToSelection(comps.GetAt(i));
        changed.Add(comps.GetAt(i));
    }
}

void CODController::OnSelectionChanged(const CODComponentSet* pChanged)
{
    CODComponentSet changed;
    if (pChanged)
        changed.Append(*pChanged);
    if (m_bEditVertices) {
        m_bEditVertices = FALSE;
        changed.Append(m_selection);
    }
    CODComponent* pLast = GetLastSelected();
    int nTabStop = 0;
    m_pTabAnchor = pLast && pLast->GetIntValue(OD_PROP_TABSTOP, nTabStop) && nTabStop ? pLast : nullptr;
    if (!m_pViewport || changed.GetCount() == 0)
        return;
    const CRect rc = m_pViewport->RepaintComponents(&changed);
    m_pViewport->InvalidateRect(rc, FALSE, TRUE);
}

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

// ---- Permissions

namespace {

const CODEditProperties& EditOf(CODComponent* pComp)
{
    static const CODEditProperties defaults(OD_PROP_EDIT);
    auto* pEdit = pComp ? dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT)) : nullptr;
    return pEdit ? *pEdit : defaults;
}

} // namespace

BOOL CODController::MayMove(CODComponent* pComp) { return EditOf(pComp).IsMoveAllowed(); }

BOOL CODController::MayScale(CODComponent* pComp) { return EditOf(pComp).IsScaleAllowed(); }

BOOL CODController::MaySelect(CODComponent* pComp) { return EditOf(pComp).GetCanSelect(); }

void CODController::GetMovableComponents(CODComponentSet& comps) const
{
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (MayMove(m_selection.GetAt(i)))
            comps.Add(m_selection.GetAt(i));
    }
}

void CODController::GetScalableComponents(CODComponentSet& comps) const
{
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (MayScale(m_selection.GetAt(i)))
            comps.Add(m_selection.GetAt(i));
    }
}

CPoint CODController::ToLogical(CPoint point) const
{
    m_pViewport->DPtoLPPoints(&point, 1);
    return point;
}

void CODController::CaptureMouse() { SetCapturedController(this); }

void CODController::ReleaseMouse()
{
    if (GetCapturedController() == this)
        SetCapturedController(nullptr);
}
