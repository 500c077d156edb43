// Placing a component that waits in the held field: a picture or metafile chosen in the file dialog,
// or a component the caller made, placed by a click or fitted into a dragged rectangle.
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/commdlg/CFileDialog.h"

namespace {

constexpr UINT kImageDefaultExt = 22129;
constexpr UINT kImageFilter = 22130;

} // namespace

// ---- Images

void CODController::OnImageTool() { PickImageToPlace(kImageDefaultExt, kImageFilter); }

void CODController::PickImageToPlace(UINT nDefaultExtId, UINT nFilterId)
{
    CFileDialog dialog(TRUE, CStringTable::Find(nDefaultExtId), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
        CStringTable::Find(nFilterId), m_pViewport ? m_pViewport->GetWindow() : nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    SmartPtr<CODComponent> pImage = LoadImageFile(dialog.GetPathName(), dialog.GetFileExt());
    if (!pImage)
        return;
    SetState(kPlaceImage);
    m_pHeld = pImage;
    SetResourceCursor(kCursorImage);
}

CODComponent* CODController::LoadImageFile(const CString& strPath, const CString& strExt)
{
    if (strExt.CompareNoCase("emf") == 0) {
        auto pMetafile = std::make_unique<CODMetafileComponent>();
        if (!pMetafile->Create(CRect(0, 0, 100, 100)) || !pMetafile->LoadMetafile(strPath))
            return nullptr;
        CRect rcFrame;
        if (pMetafile->GetFrameRect(m_pViewport->GetRuler(), rcFrame))
            pMetafile->SetRect(rcFrame);
        return pMetafile.release();
    }
    auto pImage = std::make_unique<CODImageComponent>();
    return pImage->CreateFromFile(strPath) ? pImage.release() : nullptr;
}

void CODController::PlaceImage(UINT, CPoint point)
{
    SmartPtr<CODComponent> pImage = m_pHeld;
    m_pHeld = nullptr;
    if (!pImage)
        return;
    const CPoint pt = ToLogical(point);
    pImage->CenterOn(pt.x, pt.y);
    KeepInCanvas(pImage);
    if (m_pViewport->m_bSnapToGrid)
        SnapComponentToGrid(pImage, 0);
    InsertNew(pImage);
}

// Ending the state releases the mouse and the held component, and erases a rubber rectangle.
void CODController::CancelImage(UINT, CPoint)
{
    SetState(kSelectReady);
    SetStandardCursor(IDC_ARROW);
}

// ---- A component the caller made

BOOL CODController::BeginPlaceComponent(CODComponent* pComp) { return BeginPlacing(pComp, kPlaceByClick); }

BOOL CODController::BeginDragPlaceComponent(CODComponent* pComp) { return BeginPlacing(pComp, kPlaceRectReady); }

BOOL CODController::BeginPlacing(CODComponent* pComp, int nState)
{
    CODModel* pModel = GetODModel();
    if (!pComp || !pModel || !pModel->IsDesignMode())
        return FALSE;
    SmartPtr<CODComponent> hold(pComp);
    SetState(nState);
    m_pHeld = pComp;
    ApplyDefaultProperties(pComp);
    SetResourceCursor(kCursorPlace);
    return TRUE;
}

void CODController::CentreHeldOn(const CPoint& ptLogical)
{
    m_pHeld->CenterOn(ptLogical.x, ptLogical.y);
    KeepInCanvas(m_pHeld);
    if (m_pViewport->m_bSnapToGrid)
        SnapComponentToGrid(m_pHeld, 0);
}

void CODController::InsertHeld()
{
    SmartPtr<CODComponent> pComp = m_pHeld;
    m_pHeld = nullptr;
    if (pComp) {
        float gx = 0, gy = 0;
        m_pViewport->GetGridStep(gx, gy);
        m_pViewport->m_ptRemembered = pComp->GetOrigin() + CPoint(int(gx + 0.5f), int(gy + 0.5f));
        DoInsertComponent(pComp, TRUE);
    }
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::EndPlaceComponent(UINT, CPoint point)
{
    ReleaseMouse();
    if (m_pHeld)
        CentreHeldOn(ToLogical(point));
    InsertHeld();
}

void CODController::PressPlaceRect(UINT, CPoint) { m_nState = kPlaceRectPressed; }

void CODController::BeginPlaceRect(UINT, CPoint) { BeginRubberDrag(kPlaceRectDragging); }

void CODController::TrackPlaceRect(UINT nFlags, CPoint point) { TrackRect(nFlags, point); }

void CODController::EndPlaceRect(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    EraseRubber();
    const CPoint ptEnd = RubberEndPoint(nFlags, point);
    CRect rc(m_ptCurrent, ptEnd);
    rc.NormalizeRect();
    if (m_pHeld) {
        m_pHeld->UpdateRegion();
        // A rectangle without width or height places the component as a click does.
        if (rc.Width() == 0 || rc.Height() == 0)
            CentreHeldOn(ptEnd);
        else
            m_pHeld->FitToRect(rc);
    }
    InsertHeld();
}

void CODController::CancelPlaceComponent(UINT nFlags, CPoint point) { CancelImage(nFlags, point); }
