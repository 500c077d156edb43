/*
 * Holds a line's end and the point before it as four ints, for derived decorations to read once
 * SetPoints has been called. The base itself has nothing to draw.
 */
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/geometry/CODRgn.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODEndpoint, CObject, 0)

void CODEndpoint::SetPoints(const POINT& ptFrom, const POINT& ptEnd)
{
    m_nFromX = ptFrom.x;
    m_nFromY = ptFrom.y;
    m_nEndX = ptEnd.x;
    m_nEndY = ptEnd.y;
}

CODEndpoint* CODEndpoint::Clone() const { return new CODEndpoint(*this); }

void CODEndpoint::Draw(CDC*) { }

void CODEndpoint::GetRegion(CODRgn* pRgn)
{
    // A null region is accepted and ignored.
    if (pRgn)
        pRgn->RemoveAll();
}

void CODEndpoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nFromX << m_nFromY << m_nEndX << m_nEndY;
    else
        ar >> m_nFromX >> m_nFromY >> m_nEndX >> m_nEndY;
}
