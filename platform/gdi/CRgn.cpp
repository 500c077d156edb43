/*
 * Implements regions as a QRegion inside a GdiRgnData, turning GDI's edges, where right and bottom
 * lie outside, into Qt's inclusive corners on the way in and back again on the way out. The Create
 * functions attach a new object, while SetRectRgn, CombineRgn and OffsetRgn change the one already
 * attached and so need an earlier Create. Functions that answer a region kind take it from
 * RegionKind after the change.
 */
#include "platform/gdi/CRgn.h"

#include <QPolygon>

namespace {

// QRect takes inclusive corners, hence the - 1: left 10, right 4 becomes columns 4 to 9. Equal
// edges give an empty rectangle and so an empty region.
QRect GdiRect(int left, int top, int right, int bottom)
{
    // GDI normalises region rectangles; the right and bottom edges are not part of the region.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

const QRegion* CRgn::GetRegion() const
{
    auto* r = static_cast<GdiRgnData*>(m_hObject);
    return r ? &r->m_region : nullptr;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* r = new GdiRgnData;
    r->m_region = QRegion(GdiRect(left, top, right, bottom));
    return AttachNew(r);
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto* r = new GdiRgnData;
    r->m_region = QRegion(GdiRect(left, top, right, bottom), QRegion::Ellipse);
    return AttachNew(r);
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect && CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    QRegion region;
    // One pointer runs through the points of all polygons: counts of 3 and 4 take points 0 to 2,
    // then 3 to 6.
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return FALSE;
        QPolygon poly;
        for (int k = 0; k < counts[i]; ++k, ++p)
            poly << QPoint(p->x, p->y);
        // With ALTERNATE a square wholly inside another becomes a hole; with WINDING it is
        // absorbed.
        QRegion piece(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        // Separate polygons of a poly-polygon combine by the fill mode, as the parts of one outline.
        region = fillMode == WINDING ? region.united(piece) : region.xored(piece);
    }
    // Allocated after the last check, so a bad count returns with nothing to free and the current
    // handle untouched.
    auto* r = new GdiRgnData;
    r->m_region = region;
    return AttachNew(r);
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    if (auto* r = static_cast<GdiRgnData*>(m_hObject))
        r->m_region = QRegion(GdiRect(left, top, right, bottom));
}

void CRgn::SetRectRgn(LPCRECT rect)
{
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    auto* self = static_cast<GdiRgnData*>(m_hObject);
    const QRegion* ra = a ? a->GetRegion() : nullptr;
    const QRegion* rb = b ? b->GetRegion() : nullptr;
    // The target needs a region of its own beforehand, even for RGN_COPY, which is the one mode
    // that does without b.
    if (!self || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    // Each operation builds its result before assigning it, so a or b may be this region itself.
    // An unknown mode leaves the region unchanged.
    switch (mode) {
    case RGN_AND: self->m_region = ra->intersected(*rb); break;
    case RGN_OR: self->m_region = ra->united(*rb); break;
    case RGN_XOR: self->m_region = ra->xored(*rb); break;
    case RGN_DIFF: self->m_region = ra->subtracted(*rb); break;
    case RGN_COPY: self->m_region = *ra; break;
    default: return ERROR;
    }
    return RegionKind(self->m_region);
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    const QRegion* a = GetRegion();
    const QRegion* b = other ? other->GetRegion() : nullptr;
    return a && b && *a == *b;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    auto* r = static_cast<GdiRgnData*>(m_hObject);
    if (!r)
        return ERROR;
    r->m_region.translate(dx, dy);
    return RegionKind(r->m_region);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    const QRegion* r = GetRegion();
    if (!r || !rect)
        return ERROR;
    if (r->isEmpty()) {
        *rect = RECT { 0, 0, 0, 0 };
        return NULLREGION;
    }
    // Qt's right and bottom are the last pixels inside, so 1 is added: columns 4 to 9 answer left
    // 4, right 10.
    QRect b = r->boundingRect();
    *rect = RECT { b.left(), b.top(), b.right() + 1, b.bottom() + 1 };
    return RegionKind(*r);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    const QRegion* r = GetRegion();
    return r && r->contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    const QRegion* r = GetRegion();
    if (!r || !rect)
        return FALSE;
    // The right and bottom edges are left out here too, so a rectangle that merely touches the
    // region's edge does not count.
    return r->intersects(GdiRect(rect->left, rect->top, rect->right, rect->bottom));
}
