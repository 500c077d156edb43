/*
 * Answers interface queries and moves, resizes and scales the one rectangle m_rcBounds. Size is
 * not stored: it follows from the edges, so setting the origin alone changes it. SetSize measures
 * from the current left and top, so it comes after any move of the origin.
 */
#include "diagram/model/CMvcVisualComponent.h"

BOOL CMvcVisualComponent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IVisual) {
        *ppvObj = static_cast<IVisual*>(this);
        return TRUE;
    }
    if (guid == IID_IBounds2D || guid == IID_ISize2D || guid == IID_IQueryGuid || guid == IID_IRefCount) {
        *ppvObj = static_cast<IBounds2D*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

CPoint CMvcVisualComponent::MoveOrigin(int dx, int dy)
{
    CRect rc = GetBounds();
    return SetOrigin(rc.left + dx, rc.top + dy);
}

CSize CMvcVisualComponent::ScaleBounds(int nx, int dx, int ny, int dy, BOOL bKeepCentre)
{
    CSize oldSize = GetSize();
    if (dx == 0 || dy == 0)
        return oldSize;
    // 64-bit products: a large size times a large factor must not wrap.
    int cx = int(LONGLONG(oldSize.cx) * nx / dx);
    int cy = int(LONGLONG(oldSize.cy) * ny / dy);
    if (bKeepCentre) {
        CRect rc = GetBounds();
        // Half the growth, negated: left 10, right 110 scaled by 2/1 gives cx = 200 and a shift of
        // -50, so SetSize then makes it -40 to 160, still centred on 60.
        MoveOrigin((rc.left - rc.right + cx) / -2, (rc.top - rc.bottom + cy) / -2);
    }
    SetSize(cx, cy);
    return oldSize;
}

void CMvcVisualComponent::GetMargins(CRect& rcMargins) const { rcMargins.SetRectEmpty(); }

CSize CMvcVisualComponent::SetSize(int cx, int cy)
{
    CSize oldSize = m_rcBounds.Size();
    m_rcBounds.right = m_rcBounds.left + cx;
    m_rcBounds.bottom = m_rcBounds.top + cy;
    return oldSize;
}

CPoint CMvcVisualComponent::SetOrigin(int x, int y)
{
    CPoint oldOrigin = m_rcBounds.TopLeft();
    m_rcBounds.left = x;
    m_rcBounds.top = y;
    return oldOrigin;
}

CPoint CMvcVisualComponent::OffsetOrigin(int dx, int dy)
{
    // All four edges move, so the size stays; the answer is the new origin, where SetOrigin gives
    // the old.
    m_rcBounds.OffsetRect(dx, dy);
    return m_rcBounds.TopLeft();
}
