// Cut, Copy, Paste and Delete of the selection, what the clipboard and drops offer, and the drag of the
// selection to other windows and programs.
#include "diagram/edit/CODController.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODDropSource.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/base/CArchive.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/ole/COleDataObject.h"
#include "platform/ui/ole/COleDataSource.h"
#include "platform/ui/ole/CSharedFile.h"
#include <cstring>
#include <memory>

namespace {

constexpr UINT kIdsTransferRefused = 22400;
constexpr UINT kIdsTooLargeToPaste = 22401;
constexpr UINT kIdsNotCopied = 22402;
constexpr UINT kIdsNotCut = 22403;

// A paste that would land on the very place it was copied from is moved this far, to be seen.
constexpr int kPasteNudge = 5;

int Truncated(double v) { return ClampToInt(static_cast<long long>(v)); }

// The components' picture as a metafile (with what depends on them); null when none can be made.
HENHMETAFILE ComponentsMetafile(CODViewport* pViewport, const CODComponentSet* pComps)
{
    std::unique_ptr<CMetaFileDC> pDC(pViewport->CreateComponentsMetafile(pComps));
    return pDC ? pDC->CloseEnhanced() : nullptr;
}

} // namespace

// ---- The edit commands

void CODController::OnEditCopy()
{
    if (SendToTextEdit(WM_COPY) || m_selection.GetCount() == 0)
        return;
    if (!CopyToClipboard(&m_selection)) {
        AfxMessageBox(CStringTable::Find(kIdsNotCopied), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The next paste lands a grid step right of and below what was copied.
    CRect box;
    CODModel::GetComponentsBox(&m_selection, box);
    float gx = 0, gy = 0;
    m_pViewport->GetGridStep(gx, gy);
    m_pViewport->m_ptRemembered = CPoint(Truncated(box.left + double(gx)), Truncated(box.top + double(gy)));
}

void CODController::OnEditCut()
{
    if (SendToTextEdit(WM_CUT) || m_selection.GetCount() == 0)
        return;
    CODComponentSet comps; // the selection changes as they go
    comps.Copy(m_selection);
    // What is cut is only on the clipboard: without it there, deleting (or purging, with Shift) would
    // lose it for good.
    if (!CopyToClipboard(&comps)) {
        AfxMessageBox(CStringTable::Find(kIdsNotCut), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    DoDelete(&comps);
    m_pViewport->m_ptRemembered = CPoint(0, 0);
}

void CODController::OnEditDelete()
{
    if (SendToTextEdit(WM_CLEAR) || m_selection.GetCount() == 0)
        return;
    CODComponentSet comps;
    comps.Copy(m_selection);
    DoDelete(&comps);
}

void CODController::OnEditPaste()
{
    if (SendToTextEdit(WM_PASTE))
        return;
    CODComponentSet comps;
    if (ReadClipboardComponents(comps) && comps.GetCount() > 0 && PlacePasted(comps)
        && DoInsertComponents(&comps, TRUE)) {
        float gx = 0, gy = 0;
        m_pViewport->GetGridStep(gx, gy);
        CPoint& ptPaste = m_pViewport->m_ptRemembered;
        ptPaste.x = ClampToInt(static_cast<long long>(ptPaste.x) + Truncated(gx + 0.5));
        ptPaste.y = ClampToInt(static_cast<long long>(ptPaste.y) + Truncated(gy + 0.5));
    }
    ReleaseMembers(comps);
}

BOOL CODController::PlacePasted(const CODComponentSet& comps)
{
    CODModel* pModel = GetODModel();
    // What depends on the pasted components moves with them.
    CODComponentSet moved;
    moved.Copy(comps);
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponentSet dependents;
        comps.GetAt(i)->GetDependents(dependents);
        for (int j = 0; j < dependents.GetCount(); ++j) {
            if (moved.IndexOf(dependents.GetAt(j)) < 0)
                moved.Add(dependents.GetAt(j));
        }
    }
    CRect box;
    CODModel::GetComponentsBox(&moved, box);
    const CRect canvas = pModel->GetBounds();
    int dx = ClampToInt(static_cast<long long>(m_pViewport->m_ptRemembered.x) - box.left);
    int dy = ClampToInt(static_cast<long long>(m_pViewport->m_ptRemembered.y) - box.top);
    if (dx > -kPasteNudge && dx < kPasteNudge && dy > -kPasteNudge && dy < kPasteNudge)
        dx = dy = kPasteNudge;
    // A paste always lands inside the model; what cannot fit it is refused.
    const bool bFits
        = static_cast<long long>(box.right) - box.left <= static_cast<long long>(canvas.right) - canvas.left
        && static_cast<long long>(box.bottom) - box.top <= static_cast<long long>(canvas.bottom) - canvas.top;
    if (!bFits || !pModel->ConstrainMoveOffset(&comps, dx, dy, &box)) {
        AfxMessageBox(CStringTable::Find(kIdsTooLargeToPaste), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CODTransform translation;
    translation.SetTranslation(dx, dy);
    for (int i = 0; i < moved.GetCount(); ++i) {
        CODComponent* pComp = moved.GetAt(i);
        const CODTransform own = pComp->GetTransform() ? *pComp->GetTransform() : CODTransform();
        pComp->AssignTransform(translation.Multiply(own));
        pComp->UpdateRegion(FALSE);
    }
    // The view follows when the pasted components lie beyond its right or bottom edge.
    box.OffsetRect(dx, dy);
    const CRect visible = m_pViewport->GetLogBounds();
    const int sx = box.right > visible.right ? box.right - visible.right : 0;
    const int sy = box.bottom > visible.bottom ? box.bottom - visible.bottom : 0;
    if (sx || sy) {
        m_pViewport->ScrollTo(sx, sy);
        m_pViewport->Invalidate(TRUE, FALSE);
    }
    return TRUE;
}

void CODController::OnUpdateEditCutCopy(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    BOOL bEnable = pModel && pModel->IsDesignMode() && m_selection.GetCount() > 0;
    // Cut deletes: not in a model that may not change.
    if (pCmdUI->m_nID == 57635)
        bEnable = bEnable && !IsReadOnly(pModel);
    pCmdUI->Enable(bEnable);
}

// The edited text is a selected component, so the one rule serves for the text and the selection alike.
void CODController::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(IsRuleMet(kRuleOneWritable)); }

void CODController::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    const BOOL bTextEdit = m_pEditedText && m_pEditedText->GetEditControl();
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && !IsReadOnly(pModel)
        && ((m_nClipboardFormat && IsClipboardFormatAvailable(m_nClipboardFormat))
            || ((m_bAcceptText || bTextEdit) && IsClipboardFormatAvailable(CF_TEXT))
            || (m_bAcceptMetafile && IsClipboardFormatAvailable(CF_ENHMETAFILE))));
}

// ---- The clipboard

BOOL CODController::CopyToClipboard(const CODComponentSet* pComps)
{
    CWnd* pWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr;
    if (!pComps || pComps->GetCount() == 0 || !::OpenClipboard(pWnd ? pWnd->GetSafeHwnd() : nullptr))
        return FALSE;
    ::EmptyClipboard();
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    {
        CArchive ar(&file, CArchive::store);
        WriteComponents(ar, *pComps);
        ar.Close();
    }
    HGLOBAL hData = file.Detach();
    const BOOL bPlaced = hData && ::SetClipboardData(m_nClipboardFormat, hData);
    if (hData && !bPlaced)
        GlobalFree(hData);
    // Other programs paste a picture of the components.
    if (HENHMETAFILE hMetafile = m_bAcceptMetafile ? ComponentsMetafile(m_pViewport, pComps) : nullptr) {
        if (!::SetClipboardData(CF_ENHMETAFILE, hMetafile))
            DeleteEnhMetaFile(hMetafile);
    }
    ::CloseClipboard();
    return bPlaced;
}

BOOL CODController::ReadClipboardComponents(CODComponentSet& comps)
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return TRUE;
    CODComponentSet extra;
    CPoint ptStart;
    CString strError;
    if (ReadTransferData(&data, FALSE, ptStart, comps, extra, strError) == kTransferRefused) {
        CString strText = CStringTable::Find(kIdsTransferRefused);
        strText.Replace("%1", strError);
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DetachFromExtras(comps, extra);
    return TRUE;
}

int CODController::ReadTransferData(COleDataObject* pData, BOOL bStartPoint, CPoint& ptStart,
    CODComponentSet& mainComps, CODComponentSet& extraComps, CString& strError)
{
    if (!pData)
        return kTransferNone;
    if (m_nClipboardFormat && pData->IsDataAvailable(CLIPFORMAT(m_nClipboardFormat))) {
        std::unique_ptr<CFile> pFile(pData->GetFileData(CLIPFORMAT(m_nClipboardFormat)));
        return ReadPrivateData(pFile.get(), bStartPoint, ptStart, mainComps, extraComps, strError) ? kTransferComponents
                                                                                                   : kTransferRefused;
    }
    if (m_bAcceptText && pData->IsDataAvailable(CF_TEXT)) {
        HGLOBAL hText = pData->GetGlobalData(CF_TEXT);
        const auto* pBytes = hText ? static_cast<const char*>(GlobalLock(hText)) : nullptr;
        if (!pBytes) {
            GlobalFree(hText);
            return kTransferNone;
        }
        const CString strText(pBytes, int(strnlen(pBytes, GlobalSize(hText))));
        GlobalUnlock(hText);
        GlobalFree(hText);
        auto* pText = new CODTextComponent;
        pText->AddRef();
        pText->SetText(strText);
        pText->CreateAtPoint(0, 0, nullptr);
        mainComps.Add(pText);
        return kTransferText;
    }
    STGMEDIUM medium {};
    if (m_bAcceptMetafile && pData->IsDataAvailable(CF_ENHMETAFILE) && pData->GetData(CF_ENHMETAFILE, &medium)) {
        auto* pMetafile = new CODMetafileComponent;
        pMetafile->AddRef();
        pMetafile->CreateDefault();
        if (pMetafile->AttachMetafile(medium.hEnhMetaFile))
            medium.hEnhMetaFile = nullptr; // the component's now
        ReleaseStgMedium(&medium);
        CRect rcFrame;
        if (pMetafile->GetFrameRect(m_pViewport->GetRuler(), rcFrame))
            pMetafile->SetRect(rcFrame);
        mainComps.Add(pMetafile);
        return kTransferMetafile;
    }
    return kTransferNone;
}

void CODController::PostTransferRefused(const CString& strError)
{
    CWnd* pWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr;
    if (!pWnd)
        return;
    // One message for the refusals before it is shown.
    m_strRefusal = CStringTable::Find(kIdsTransferRefused);
    m_strRefusal.Replace("%1", strError);
    pWnd->SetTimer(kTimerTransferRefused, 0, nullptr);
}

void CODController::ShowTransferRefused()
{
    if (CWnd* pWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr)
        pWnd->KillTimer(kTimerTransferRefused);
    const CString strText = m_strRefusal;
    m_strRefusal.Empty();
    if (!strText.IsEmpty())
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// ---- Dragging the selection elsewhere

CODDropSource* CODController::CreateDropSource() { return new CODDropSource; }

void CODController::StartDragDrop()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    const int nFormer = m_nState;
    m_nState = kMoving; // the data comes with the dependents of a move
    CODComponentSet movable;
    GetMovableComponents(movable);
    SetMembers(movable);
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    {
        CArchive ar(&file, CArchive::store);
        ar << m_ptCurrent.x << m_ptCurrent.y;
        WriteComponents(ar, m_members);
        ar.Close();
    }
    auto* pSource = new COleDataSource; // counted: the last release deletes it
    pSource->CacheGlobalData(CLIPFORMAT(m_nClipboardFormat), file.Detach());
    if (HENHMETAFILE hMetafile = m_bAcceptMetafile ? ComponentsMetafile(m_pViewport, &m_members) : nullptr) {
        STGMEDIUM medium { TYMED_ENHMF, nullptr, hMetafile, nullptr };
        pSource->CacheData(CF_ENHMETAFILE, &medium);
    }
    pModel->SetDragSourceActive(TRUE);
    std::unique_ptr<CODDropSource> pDropSource(CreateDropSource());
    // The pointer has left already: its next move begins the drag.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CRect rcStart(ptCursor, ptCursor);
    const DROPEFFECT effect
        = pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &rcStart, pDropSource.get());
    StopAutoScrollTimer();
    pModel->SetDragSourceActive(FALSE);
    pDropSource.reset();
    pSource->InternalRelease();
    if (effect == DROPEFFECT_NONE)
        EndClick();
    else if (effect == DROPEFFECT_MOVE && !pModel->IsDropReceived())
        DeleteComponents(&m_members, FALSE); // they moved to another document
    pModel->SetDropReceived(FALSE);
    ReleaseMembers(m_members);
    m_nState = nFormer;
}
