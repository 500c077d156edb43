// The layout of the whole chart: the canvas fitted to the components, the chart scaled, and boxes moved
// off the page breaks so that a printed chart cuts no box in two. Fitting, scaling and repaginating are
// edits of the whole chart, each one undoable step (CChartSnapshotCommand).
#include "app/controller/CChartSnapshotCommand.h"
#include "app/controller/CKelController.h"
#include "app/dialogs/CRepaginate.h"
#include "app/dialogs/ReSize.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartTooFar.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/app/CWaitCursor.h"
#include "resources/KelResource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSmallestTopFont = 6;
constexpr int kSmallestChildFont = 2;
constexpr int kBreakSlack = 2; // a moved box starts this far past the break
constexpr int kCanvasMargin = 20; // beyond the components, after a scale or a repagination

int RoundHalfUp(double v) { return int(std::clamp(std::floor(v + 0.5), double(INT_MIN), double(INT_MAX))); }

int CutTowardZero(double v) { return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX))); }

// The top-level components that are groups, added to the set.
void TopLevelGroups(CODModel* pModel, CODComponentSet& groups)
{
    for (int i = 0; i < pModel->GetChildCount(); ++i) {
        if (CODUngroupCommand::IsGroup(pModel->GetChild(i)))
            groups.Add(pModel->GetChild(i));
    }
}

// The union of the components' bounds; empty for none.
CRect UnitedBounds(const CODComponentSet* pComps)
{
    CRect united;
    for (int i = 0; i < pComps->GetCount(); ++i)
        united = i == 0 ? pComps->GetAt(i)->GetBounds() : (united | pComps->GetAt(i)->GetBounds());
    return united;
}

void ScaleLine(CODComponent* pComp, float fFactor)
{
    if (auto* pLine = dynamic_cast<CODLineProperties*>(pComp->FindProperty(OD_PROP_LINE))) {
        CODLineProperties line(*pLine);
        line.SetLogicalWidth(std::max(0, CutTowardZero(double(line.GetLogicalWidth()) * fFactor)));
        pComp->SetProperty(&line);
    }
}

// A top-level component's own font and line. A font without a height of its own (0: its size in
// points decides) keeps it: made 6 units high it would shrink to nothing.
void ScaleTopLevelProperties(CODComponent* pComp, float fFactor)
{
    if (auto* pFont = dynamic_cast<CODFontProperties*>(pComp->FindProperty(OD_PROP_FONT));
        pFont && pFont->GetHeight() > 0) {
        CODFontProperties font(*pFont);
        font.SetHeight(std::max(kSmallestTopFont, RoundHalfUp(double(font.GetHeight()) * fFactor)));
        pComp->SetProperty(&font);
    }
    ScaleLine(pComp, fFactor);
}

// A step that would take the chart farther than a chart file holds is not taken (a file of it could not
// be opened again), and the person is told; TRUE when the reach is within.
BOOL WithinReach(long long reach)
{
    if (!CChartTooFar::IsBeyond(reach))
        return TRUE;
    AfxMessageBox(CChartTooFar(reach).GetMessage("it is left as it was"), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// The farthest edge of the components scaled by the factor about 0, with the canvas's margin.
long long ScaledReach(const CODComponentSet* pComps, float fFactor)
{
    const CRect united = UnitedBounds(pComps);
    long long farthest = 0;
    for (LONG edge : { united.left, united.top, united.right, united.bottom }) {
        const long long scaled = std::llround(double(edge) * fFactor);
        farthest = std::max(farthest, std::llabs(scaled) + kCanvasMargin);
    }
    return farthest;
}

// The components (not links) crossing the break line, narrower than a page across it, that start
// before it: how far back the first of them starts (0 for none).
int ShiftOffBreak(CODModel* pModel, int nBreak, int nPage, int nOtherExtent, BOOL bDown)
{
    const CRect strip = bDown ? CRect(0, nBreak - kBreakSlack, nOtherExtent, nBreak + kBreakSlack)
                              : CRect(nBreak - kBreakSlack, 0, nBreak + kBreakSlack, nOtherExtent);
    CODComponentSet crossing;
    if (pModel->GetComponentsIntersectingRect(crossing, strip) == 0)
        return 0;
    int nLeast = nBreak;
    for (int i = 0; i < crossing.GetCount(); ++i) {
        CODComponent* pComp = crossing.GetAt(i);
        const CRect rc = pComp->GetBounds();
        const int nSize = bDown ? rc.Height() : rc.Width();
        const int nStart = bDown ? rc.top : rc.left;
        if (!dynamic_cast<CODLinkComponent*>(pComp) && nSize < nPage && nStart < nBreak)
            nLeast = std::min(nLeast, nStart);
    }
    return nBreak - nLeast;
}

} // namespace

BOOL CKelController::RunOnCopy(
    const CString& strDescription, std::function<BOOL(CChartSnapshotCommand&)> edit, CChartSnapshotCommand::Reach reach)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return FALSE;
    EndTextEdit();
    SetState(kSelectReady);
    std::vector<SmartPtr<CODComponent>> former;
    for (int i = 0; i < GetSelection().GetCount(); ++i)
        former.emplace_back(GetSelection().GetAt(i));
    m_pHitComp = nullptr;
    m_pTabAnchor = nullptr;
    auto* pCommand = new CChartSnapshotCommand(pModel, strDescription, std::move(edit), reach);
    if (!Run(pCommand, FALSE))
        return FALSE;
    // What was selected stays selected: its copy now.
    CODComponentSet copies;
    for (const SmartPtr<CODComponent>& pComp : former) {
        CODComponent* pCopy = pCommand->GetCopy(pComp);
        if (pCopy && pCopy->GetParent() == pModel)
            copies.Add(pCopy);
    }
    AddAllToSelection(copies);
    return TRUE;
}

// ---- Sizing

BOOL CKelController::SizeToComponentsMinimum(int nMargin)
{
    return FitCanvas("Size to Components Minimum", nMargin, TRUE);
}

BOOL CKelController::FitCanvas(const CString& strDescription, int nMargin, BOOL bToMargin)
{
    CODModel* pModel = GetODModel();
    if (!pModel || pModel->GetChildCount() == 0)
        return FALSE;
    CWaitCursor wait;
    return RunOnCopy(strDescription, [this, pModel, nMargin, bToMargin](CChartSnapshotCommand&) {
        const CSize canvas = pModel->GetSize();
        const CRect united = UnitedBounds(pModel->GetChildren());
        const CSize shift = bToMargin ? CSize(nMargin - united.left, nMargin - united.top) : CSize(0, 0);
        if (shift != CSize(0, 0)) {
            CODComponentSet all;
            all.Copy(*pModel->GetChildren());
            pModel->MoveComponents(&all, shift.cx, shift.cy);
        }
        SizeToComponents(nMargin);
        // A chart that fits already makes no step.
        return shift != CSize(0, 0) || pModel->GetSize() != canvas;
    }, CChartSnapshotCommand::Reach::kRearranges);
}

void CKelController::LayOutPersonBoxes()
{
    CODModel* pModel = GetODModel();
    for (int i = 0; pModel && i < pModel->GetChildCount(); ++i) {
        if (auto* pBox = dynamic_cast<CIndiBox*>(pModel->GetChild(i)))
            pBox->LayOut();
    }
}

// ---- Scaling

void CKelController::ScaleChildProperties(CODComponent* pComp, float fFactor)
{
    for (int i = 0; i < pComp->GetChildCount(); ++i) {
        CODComponent* pChild = pComp->GetChild(i);
        if (auto* pFont = dynamic_cast<CODFontProperties*>(pChild->FindProperty(OD_PROP_FONT))) {
            CODFontProperties font(*pFont);
            // To the nearest size: cut, every scale would shrink the text, and a scale and its inverse
            // would not give it back.
            font.SetPointSize(std::max(kSmallestChildFont, RoundHalfUp(double(font.GetPointSize()) * fFactor)));
            pChild->SetProperty(&font);
        }
        ScaleLine(pChild, fFactor);
    }
}

BOOL CKelController::ScaleChart(float fFactor)
{
    CODModel* pModel = GetODModel();
    // A factor of 0 would fold the chart into a point that nothing can scale back.
    if (!pModel || pModel->GetChildCount() == 0 || !std::isfinite(fFactor) || fFactor < kSmallestFactor)
        return FALSE;
    // Said before anything moves: on the way to a place that far a component could leave the int range.
    if (!WithinReach(ScaledReach(pModel->GetChildren(), fFactor)))
        return FALSE;
    // Ungrouping takes components away: only a chart without groups is scaled in place.
    CODComponentSet found;
    TopLevelGroups(pModel, found);
    const auto reach
        = found.GetCount() > 0 ? CChartSnapshotCommand::Reach::kRebuilds : CChartSnapshotCommand::Reach::kRearranges;
    CWaitCursor wait;
    return RunOnCopy("Scale Chart", [this, pModel, fFactor](CChartSnapshotCommand&) {
        CODComponentSet groups;
        TopLevelGroups(pModel, groups);
        for (int i = 0; i < groups.GetCount(); ++i)
            pModel->UngroupComponents(groups.GetAt(i), nullptr);
        {
            // Each link follows its ports once, to where the boxes end, not after every move.
            CODLinkComponent::DeferredRoutes routes;
            CODComponentSet all;
            all.Copy(*pModel->GetChildren());
            for (int i = 0; i < all.GetCount(); ++i) {
                CODComponent* pComp = all.GetAt(i);
                const CPoint origin = pComp->GetOrigin();
                CODComponentSet one;
                one.Add(pComp);
                pModel->MoveComponents(&one, RoundHalfUp(double(origin.x) * fFactor) - origin.x,
                    RoundHalfUp(double(origin.y) * fFactor) - origin.y);
                ScaleTopLevelProperties(pComp, fFactor);
                ScaleChildProperties(pComp, fFactor);
            }
            {
                CIndiBox::DeferredLayOut layOut;
                pModel->ScaleComponents(&all, fFactor, fFactor, 0);
            }
            LayOutPersonBoxes();
        }
        SizeToComponents(kCanvasMargin);
        // The boxes laid out again may have grown past the estimate.
        return WithinReach(pModel->GetFarthestEdge());
    }, reach);
}

// ---- Repaginating

void CKelController::RepaginatePass(int nDirection)
{
    CODModel* pModel = GetODModel();
    const int nPage = nDirection == kDown ? m_pViewport->GetPageHeight() : m_pViewport->GetPageWidth();
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Please wait while reformatting chart.....");
    SizeToComponents(kCanvasMargin);
    const CSize size = pModel->GetSize();
    pModel->SetCanvasSize(CSize(2 * size.cx, 2 * size.cy));
    const BOOL bDown = nDirection == kDown;
    const int nOther = bDown ? 2 * size.cx : 2 * size.cy;
    // Boxes pushed on may pass the doubled canvas: the breaks are followed as far as the chart goes.
    auto extent = [&] {
        const CRect united = UnitedBounds(pModel->GetChildren());
        return std::max(bDown ? 2 * size.cy : 2 * size.cx, bDown ? united.bottom : united.right);
    };
    for (int nBreak = bDown ? 0 : nPage; nPage > 0 && nBreak < extent(); nBreak += nPage) {
        const int nShift = ShiftOffBreak(pModel, nBreak, nPage, nOther, bDown);
        if (nShift <= 0)
            continue;
        // Everything that starts where the first crossing box starts, or beyond, keeps its distance.
        const CRect beyond
            = bDown ? CRect(0, nBreak - nShift, INT_MAX, INT_MAX) : CRect(nBreak - nShift, 0, INT_MAX, INT_MAX);
        CODComponentSet moved;
        pModel->GetComponentsInRect(moved, beyond);
        pModel->MoveComponents(&moved, bDown ? 0 : nShift + kBreakSlack, bDown ? nShift + kBreakSlack : 0);
    }
    SizeToComponents(kCanvasMargin);
}

BOOL CKelController::Repaginate(int nKind)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return FALSE;
    const BOOL bAcross = nKind != kDown, bDown = nKind != kAcross;
    if ((bAcross && m_pViewport->GetPageWidth() <= 0) || (bDown && m_pViewport->GetPageHeight() <= 0)) {
        AfxMessageBox("The chart cannot be repaginated: the page size is not known. Choose a printer and its "
                      "page in Page Setup first.",
            MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return RunOnCopy("Repaginate", [this, pModel, bAcross, bDown](CChartSnapshotCommand&) {
        if (bAcross)
            RepaginatePass(kAcross);
        if (bDown)
            RepaginatePass(kDown);
        // Each break may push the chart on by up to a page.
        return WithinReach(pModel->GetFarthestEdge());
    }, CChartSnapshotCommand::Reach::kRearranges);
}

// ---- Commands

void CKelController::OnSizeToComponents() { FitCanvas("Size to Components", 20, FALSE); }

void CKelController::OnSizeToComponentsExact() { FitCanvas("Size to Components Exact", 2, FALSE); }

void CKelController::OnSizeToComponentsMinimum() { SizeToComponentsMinimum(2); }

void CKelController::OnScaleDown() { ScaleChart(0.8f); }

void CKelController::OnScaleUp() { ScaleChart(1.25f); }

void CKelController::OnResizeDrawing()
{
    CODModel* pModel = GetODModel();
    CODRuler* pRuler = m_pViewport->GetRuler();
    if (!pModel || !pRuler)
        return;
    const WORD nUnit = pRuler->GetUnits();
    const CSize size = pModel->GetSize();
    CODMeasure width(nUnit), height(nUnit);
    pRuler->LogicalToMeasure(float(size.cx), width, FALSE);
    pRuler->LogicalToMeasure(float(size.cy), height, TRUE);
    CString strUnit;
    strUnit.LoadString(CODMeasure::GetUnitNameId(nUnit));
    ReSize dialog(m_pViewport->GetWindow());
    dialog.SetDrawing(width.GetValue(), height.GetValue(), strUnit);
    if (dialog.DoModal() != IDOK)
        return;
    // Hundredths of the factor, cut; the slack keeps a factor meant as 1.5 that arrives as 1.4999999
    // from the division at 1.5.
    const float fFactor = float(std::floor(double(dialog.m_fFactor) * 100.0 + 1e-3) * 0.01);
    if (fFactor == 1.0f)
        return; // the drawing keeps its size: nothing to change
    // A chart that would grow too far says so itself.
    if (!ScaleChart(fFactor) && fFactor < kSmallestFactor && pModel->GetChildCount() > 0)
        AfxMessageBox("The drawing cannot be made that small: the new size must be at least a hundredth of the "
                      "present one.",
            MB_OK | MB_ICONEXCLAMATION);
}

void CKelController::OnRepaginate()
{
    CRepaginate dialog(m_pViewport->GetWindow());
    if (dialog.DoModal() == IDOK)
        Repaginate(dialog.GetKind());
}
