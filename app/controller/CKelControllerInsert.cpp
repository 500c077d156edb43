// What the chart's insert commands place (a plain box, a box with a shadow, a connection point, a
// picture) and the six link tools: straight or orthogonal links, without arrows, with an arrow at the
// head, or with arrows at both ends.
#include "app/controller/CKelController.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/ODPropertyIds.h"
#include "genealogy/PictureFiles.h"
#include "platform/gdi/CBitmap.h"
#include "platform/image/SECDib.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMessageBoxSink.h"
#include "resources/KelResource.h"

#include <memory>

namespace {

constexpr int kInsertedBoxWidth = 170;
constexpr int kInsertedBoxLines = 5;
constexpr int kInsertedFrameWidth = 10;
constexpr int kOrthogonalPadding = 35;

struct LinkTool {
    UINT nID;
    // Kept in m_nLinkKind while a link is drawn, so that OnUpdateLinkTool can tell which tool to
    // check. It must differ from row to row.
    int nKind;
    bool bOrthogonal;
    bool bTailArrow;
    bool bHeadArrow;
};

// OnLinkTool builds a link from its row and OnUpdateLinkTool checks the button by it, so a further
// tool starts with a row here that has its own ID and kind.
const LinkTool kLinkTools[] = {
    { ID_OD_LINK, 1, false, false, false },
    { ID_LINK_ORTHOGONAL, 2, true, false, false },
    { ID_LINK_DIRECT, 3, false, false, true },
    { ID_LINK_ORTHOGONAL_HEAD, 4, true, false, true },
    { ID_LINK_DIRECT_BOTH, 5, false, true, true },
    { ID_LINK_ORTHOGONAL_BOTH, 6, true, true, true },
};

// Null for a command that is not in the table. Otherwise the pointer leads into the constant table
// and stays valid.
const LinkTool* FindLinkTool(UINT nID)
{
    for (const LinkTool& tool : kLinkTools) {
        if (tool.nID == nID)
            return &tool;
    }
    return nullptr;
}

int InsertKindOf(UINT nID)
{
    switch (nID) {
    case ID_INSERT_PORT:
        return CKelController::kInsertPort;
    case ID_INSERT_BOX:
        return CKelController::kInsertBox;
    case ID_INSERT_SHADOW_BOX:
        return CKelController::kInsertShadowBox;
    default:
        // A command that places nothing by kind matches none of the three real kinds in
        // OnUpdateInsert.
        return CKelController::kInsertNone;
    }
}

} // namespace

// ---- Boxes and connection points, placed by the next click

void CKelController::BeginInsertBox(int nKind, LPCTSTR lpszFrameFile, LPCTSTR lpszType)
{
    SmartPtr<CIndiBox> pBox(new CIndiBox);
    // An empty frame file gives the plain box, while the shadow box names a metafile for its
    // frame. Everything else about the two is the same except the type text.
    pBox->CreateFromParameters(m_pViewport, kInsertedBoxWidth, 0, kInsertedBoxLines, RGB(0, 0, 0), 1, TRUE,
        RGB(255, 255, 255), lpszFrameFile, kInsertedFrameWidth);
    pBox->SetType(lpszType);
    pBox->OnTransformChanged();
    // Noted for OnUpdateInsert, which heeds it only while the state is kPlaceByClick.
    m_nInsertKind = nKind;
    BeginPlaceComponent(pBox);
}

void CKelController::OnInsertBox() { BeginInsertBox(kInsertBox, "", "Plain Box"); }

void CKelController::OnInsertShadowBox() { BeginInsertBox(kInsertShadowBox, "ShadowFrame.emf", "Shadow Box"); }

void CKelController::OnInsertPort()
{
    SmartPtr<CBasicPort> pPort(new CBasicPort);
    pPort->BuildSymbol(TRUE);
    ApplyDefaultProperties(pPort);
    m_nInsertKind = kInsertPort;
    BeginPlaceComponent(pPort);
}

void CKelController::OnUpdateInsert(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    // Design mode or a writable model is enough here. The link tools are stricter and ask for
    // both.
    pCmdUI->Enable(pModel && (pModel->IsDesignMode() || !IsReadOnly(pModel)));
    // The kind alone does not check a button: it may be left from an earlier insertion, so the
    // state must also say that a component is waiting for its click.
    pCmdUI->SetCheck(m_nState == kPlaceByClick && m_nInsertKind == InsertKindOf(pCmdUI->m_nID));
}

// ---- Pictures

void CKelController::OnInsertImage() { PickImageToPlace(IDS_PICTURE_EXT, IDS_PICTURE_FILTER); }

// Returns a new component that the caller takes over, or null after the person has been told why.
CODComponent* CKelController::LoadImageFile(const CString& strPath, const CString& strExt)
{
    // A metafile stays a metafile; it is never read as a picture.
    if (strExt.CompareNoCase("emf") == 0) {
        // Named with its class, or the call would come back to this override without end.
        CODComponent* pMetafile = CODController::LoadImageFile(strPath, strExt);
        if (!pMetafile)
            AfxMessageBox("Could not Load Image\n" + strPath + ": it is not a metafile the program reads.", MB_OK);
        return pMetafile;
    }
    SECDib picture;
    CString why;
    if (!LoadPictureFile(strPath, picture, &why)) {
        AfxMessageBox("Could not Load Image\n" + strPath + ": " + why + ".", MB_OK);
        return nullptr;
    }
    MvcViewport::DC dc(m_pViewport, FALSE);
    std::unique_ptr<CBitmap> pBitmap(picture.MakeBitmap(&dc));
    auto pImage = std::make_unique<CODImageComponent>();
    // The bitmap is tested first, so a failed conversion never reaches CreateFromBitmap. Both
    // failures share one message.
    if (!pBitmap || !pImage->CreateFromBitmap(pBitmap.get(), FALSE, RGB(255, 0, 255))) {
        AfxMessageBox("Could not Convert Image", MB_OK);
        return nullptr;
    }
    // Ownership passes to the caller only here. On the failure above, the smart pointer frees the
    // image.
    return pImage.release();
}

// ---- Links

void CKelController::OnLinkTool(UINT nID)
{
    const LinkTool* pTool = FindLinkTool(nID);
    if (!pTool)
        return;
    SmartPtr<CODLinkComponent> pLink(new CODLinkComponent);
    // Both ends start without a port, because the person picks them only after BeginLink.
    if (pTool->bOrthogonal)
        pLink->CreateOrthogonal(nullptr, nullptr);
    else
        pLink->CreateFromPorts(nullptr, nullptr);
    if (pTool->bTailArrow)
        pLink->SetTailEndpoint(new ArrowEndpoint);
    if (pTool->bHeadArrow)
        pLink->SetHeadEndpoint(new ArrowEndpoint);
    // A link without a line component skips the defaults and the padding but can still be drawn.
    if (CODLineComponent* pLine = pLink->GetLineComponent()) {
        ApplyDefaultProperties(pLine);
        // The route keeps this far from the boxes it leaves and enters.
        if (pTool->bOrthogonal) {
            // Set after the default properties, which could otherwise overwrite the padding.
            for (int nId : { OD_PROP_PAD_LEFT, OD_PROP_PAD_RIGHT, OD_PROP_PAD_TOP, OD_PROP_PAD_BOTTOM })
                pLine->SetIntValue(nId, kOrthogonalPadding);
        }
    }
    m_nLinkKind = pTool->nKind;
    BeginLink(pLink);
}

void CKelController::OnUpdateLinkTool(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    const LinkTool* pTool = FindLinkTool(pCmdUI->m_nID);
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && !IsReadOnly(pModel));
    // The button stays checked from the choice of the first port until the link is complete.
    // During ID_LINK_DIRECT the kind is 3, so that button alone is checked.
    pCmdUI->SetCheck(
        pTool && m_nLinkKind == pTool->nKind && (m_nState == kLinkFirstPort || m_nState == kLinkCollecting));
}

void CKelController::FinishLink()
{
    // The base class finishes the link first, so the observers told afterwards see the model with
    // the link settled.
    CODController::FinishLink();
    if (CODModel* pModel = GetODModel())
        pModel->UpdateAllObservers(nullptr, nullptr);
}
