// Rendering off screen: the whole model into a device context or an enhanced metafile, and a set of
// components into a metafile for the clipboard.
#include "diagram/view/CODViewport.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODBandRenderer.h"
#include "platform/base/CFile.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CBitmap.h"
#include "platform/image/SECDib.h"
#include "platform/ui/CClientDC.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

void CODViewport::DrawModel(CDC* pDC)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CRect savedBounds = GetBounds();
    CPoint savedOrigin = GetLogOrigin();
    FitBoundsToModel();
    DrawBackground(pDC, pModel->GetBounds());
    DrawComponents(pDC, nullptr);
    CMvcVisualComponent::SetOrigin(savedBounds.left, savedBounds.top);
    CMvcVisualComponent::SetSize(savedBounds.Width(), savedBounds.Height());
    SetLogOrigin(savedOrigin.x, savedOrigin.y);
}

BOOL CODViewport::DrawToMetafile(CFile* pFile, LPCTSTR lpszDescription)
{
    if (!pFile)
        return FALSE;
    DC reference(this, TRUE);
    // The model's rectangle as a metafile frame in hundredths of a millimetre, one logical unit taken
    // as one screen pixel.
    CPoint origin = GetVirtualOrigin();
    CSize size = GetVirtualSize();
    CRect frame(origin, size);
    CDC screen;
    if (!screen.CreateCompatibleDC(nullptr))
        return FALSE;
    screen.SetMapMode(MM_HIMETRIC);
    screen.SetMapMode(MM_ANISOTROPIC);
    CSize viewportExt = screen.GetViewportExt();
    screen.SetViewportExt(viewportExt.cx, -viewportExt.cy);
    screen.DPtoLP(&frame);

    CMetaFileDC metafile;
    if (!metafile.CreateEnhanced(&reference, nullptr, &frame, lpszDescription))
        return FALSE;
    metafile.SetAttribDC(&reference);
    DrawModel(&metafile);
    metafile.SetAttribDC(nullptr);
    HENHMETAFILE hMetafile = metafile.CloseEnhanced();
    if (!hMetafile)
        return FALSE;
    ENHMETAHEADER header {};
    BOOL bWritten = FALSE;
    if (GetEnhMetaFileHeader(hMetafile, sizeof(header), &header) && header.nBytes > 0) {
        std::vector<BYTE> bytes(header.nBytes);
        if (GetEnhMetaFileBits(hMetafile, UINT(bytes.size()), bytes.data()) == bytes.size()) {
            pFile->Write(bytes.data(), UINT(bytes.size()));
            bWritten = TRUE;
        }
    }
    DeleteEnhMetaFile(hMetafile);
    return bWritten;
}

CMetaFileDC* CODViewport::CreateComponentsMetafile(const CODComponentSet* pComps)
{
    // Each component once, with its dependents after it: a dependent of two members, or a member that
    // depends on another, is drawn only once.
    CODComponentSet list;
    auto addOnce = [&list](CODComponent* pComp) {
        if (pComp && list.IndexOf(pComp) < 0)
            list.Add(pComp);
    };
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        addOnce(pComp);
        CODComponentSet dependents;
        pComp->GetDependents(dependents);
        pComp->GetRotateDependents(dependents);
        pComp->GetScaleDependents(dependents);
        for (int j = 0; j < dependents.GetCount(); ++j)
            addOnce(dependents.GetAt(j));
    }
    if (list.GetCount() == 0)
        return nullptr;
    DC reference(this, TRUE);
    auto* pMetafile = new CMetaFileDC;
    if (!pMetafile->CreateEnhanced(&reference, nullptr, nullptr, nullptr)) {
        delete pMetafile;
        return nullptr;
    }
    // The reference DC answers for the metafile only while it lives: the open metafile handed out
    // keeps the reference's capabilities, taken when it was made.
    pMetafile->SetAttribDC(&reference);
    DrawComponents(pMetafile, &list);
    pMetafile->SetAttribDC(nullptr);
    return pMetafile;
}

BOOL CODViewport::DrawToDib(SECDib* pDib, CDC* pTargetDC)
{
    CODModel* pModel = GetODModel();
    if (!pDib || !pModel)
        return FALSE;
    CClientDC screen(nullptr);
    CDC* pTarget = pTargetDC ? pTargetDC : &screen;
    CPoint modelOrigin = GetVirtualOrigin();
    CSize modelSize = GetVirtualSize();
    CSize deviceSize = modelSize;
    {
        // The caller's DC keeps its own mapping.
        CDCStateGuard keep(pTarget);
        SetupDC(pTarget, FALSE);
        pTarget->LPtoDP(&deviceSize);
    }
    deviceSize = CSize(std::abs(deviceSize.cx), std::abs(deviceSize.cy));
    // A picture larger than the platform's largest bitmap is refused, so a huge model fails here.
    if (int64_t(deviceSize.cx) * deviceSize.cy > CBitmap::kMaxPixels)
        return FALSE;

    // The drawing area starts after the left and top margins: shifting the origin by them puts the
    // model's corner at the bitmap's. They are measured at 100 percent, as the picture is drawn; at
    // the view's zoom the model would be cut on one side and leave a black strip on the other.
    CPoint savedOrigin = GetLogOrigin();
    CRect rcMargins;
    GetMargins(rcMargins);
    CSize margin(rcMargins.left, rcMargins.top);
    {
        DC unzoomed(this, FALSE);
        SetupDC(&unzoomed, FALSE);
        unzoomed.DPtoLP(&margin);
    }
    int nShiftY = GetYAxisDirection() < 0 ? modelSize.cy - margin.cy : margin.cy;
    ILogCoordinatesImpl::SetLogOrigin(modelOrigin.x + margin.cx, modelOrigin.y + nShiftY);
    const CRect rcModel(modelOrigin, modelSize);
    // What the model's background leaves stays black, as in a new bitmap.
    CODBandRenderer renderer(
        pModel, [this](CDC* pDC) { SetupDC(pDC, FALSE); },
        [this, &rcModel](CDC* pDC, const CRect& rcBand) {
            pDC->FillSolidRect(&rcBand, RGB(0, 0, 0));
            CRect rc;
            if (rc.IntersectRect(&rcBand, &rcModel))
                DrawBackground(pDC, rc);
        });
    BOOL bDrawn = renderer.Render(pDib, deviceSize);
    SetLogOrigin(savedOrigin.x, savedOrigin.y);
    return bDrawn;
}
