/*
 * The CRect operations that need more than one line: putting edges in order, and combining two
 * rectangles.
 */
#include "platform/base/CRect.h"
#include <algorithm>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(const RECT* a, const RECT* b)
{
    // Copies come first because operator&= and operator|= pass this as an input; a null pointer
    // becomes an empty rectangle.
    CRect ra(a), rb(b);
    CRect out(std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
        std::min(ra.bottom, rb.bottom));
    if (ra.IsRectEmpty() || rb.IsRectEmpty() || out.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = out;
    return TRUE;
}

BOOL CRect::UnionRect(const RECT* a, const RECT* b)
{
    CRect ra(a), rb(b);
    // An empty side is ignored, so (0,0,0,0) with (5,5,10,10) gives (5,5,10,10), not (0,0,10,10).
    if (ra.IsRectEmpty()) {
        *this = rb.IsRectEmpty() ? CRect() : rb;
    } else if (rb.IsRectEmpty()) {
        *this = ra;
    } else {
        *this = CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
            std::max(ra.bottom, rb.bottom));
    }
    return !IsRectEmpty();
}
