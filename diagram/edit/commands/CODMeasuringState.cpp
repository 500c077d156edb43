/*
 * Copies the mapping mode and extents from a device context, then sets up a memory DC the same way
 * whenever texts must be fitted. No DC is kept, so the one recorded may be gone by then.
 */
#include "diagram/edit/commands/CODMeasuringState.h"
#include "diagram/components/text/CODTextComponent.h"
#include "platform/gdi/CDC.h"

void CODMeasuringState::Record(CDC* pDC)
{
    m_nMapMode = pDC ? pDC->GetMapMode() : MM_TEXT;
    if (pDC) {
        m_windowExt = pDC->GetWindowExt();
        m_viewportExt = pDC->GetViewportExt();
    }
}

void CODMeasuringState::AutoSizeTexts(CODComponent* pComp) const
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(m_nMapMode);
    // Only these two modes take extents from the caller; the others fix their own. The mode must
    // be set first, and for MM_ISOTROPIC the window extent must precede the viewport extent.
    if (m_nMapMode == MM_ANISOTROPIC || m_nMapMode == MM_ISOTROPIC) {
        dc.SetWindowExt(m_windowExt);
        dc.SetViewportExt(m_viewportExt);
    }
    AutoSizeTexts(pComp, &dc);
}

void CODMeasuringState::AutoSizeTexts(CODComponent* pComp, CDC* pDC) const
{
    const CODComponentSet* pChildren = pComp->GetChildren();
    for (int i = pChildren->GetCount() - 1; i >= 0; --i)
        AutoSizeTexts(pChildren->GetAt(i), pDC);
    if (auto* pText = dynamic_cast<CODTextComponent*>(pComp))
        pText->AutoSize(8, pDC);
}
