/*
 * Passes invalidations up the chain of containers, with the rectangle unchanged, until a part
 * overrides the handling or the chain ends.
 */
#include "diagram/view/mvc/CMvcVisualPart.h"

BOOL CMvcVisualPart::Create(CMvcVisualPart* pContainer)
{
    // Set before Initialize, so that an override can already use the container.
    SetContainer(pContainer);
    return Initialize();
}

void CMvcVisualPart::InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate)
{
    if (m_pContainer)
        m_pContainer->InvalidateRect(rcLogical, bErase, bUpdate);
}

void CMvcVisualPart::ValidateRect(const CRect& rcLogical)
{
    if (m_pContainer)
        m_pContainer->ValidateRect(rcLogical);
}

// The call is virtual: a CMvcLogicalPart invalidates its visible logical area instead of its
// bounds.
void CMvcVisualPart::Invalidate(BOOL bErase, BOOL bUpdate) { InvalidatePart(this, bErase, bUpdate); }

void CMvcVisualPart::InvalidatePart(CMvcVisualComponent* pPart, BOOL bErase, BOOL bUpdate)
{
    InvalidateRect(pPart ? pPart->GetBounds() : CRect(), bErase, bUpdate);
}
