/*
 * Lays out a four-point arrow head with its tip at the origin, then turns and moves it onto the
 * end of the line. Drawing and region both take their points from GetArrowPoints, so they keep the
 * same shape.
 */
#include "charts/components/ArrowEndpoint.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

IMPLEMENT_SERIAL(ArrowEndpoint, CODEndpoint, 0)

void ArrowEndpoint::GetArrowPoints(POINT points[4]) const
{
    // In float and 64 bits: a length or width read from a file may be any int.
    const float length = float(m_nLength);
    const float half = float(RoundToInt(float(m_nWidth) * 0.5f));
    const float notch = float(-3LL * m_nLength / 4);
    // Length 20 and width 10 give (0, 0), (-20, -5), (-15, 0) and (-20, 5).
    const float shape[4][2] = { { 0.0f, 0.0f }, { -length, -half }, { notch, 0.0f }, { -length, half } };

    const CPoint from = GetFromPoint(), end = GetEndPoint();
    CODTransform t;
    // The turn comes before the move, while the tip is still at the origin, so the tip lands on
    // the end point whatever the angle.
    t.Rotate(GetLineAngle(from.x, from.y, end.x, end.y));
    t.TranslateF(float(end.x), float(end.y));
    for (int i = 0; i < 4; ++i) {
        float x = shape[i][0], y = shape[i][1];
        t.TransformFloatPoint(x, y);
        points[i] = POINT { RoundToInt(x), RoundToInt(y) };
    }
}

CODEndpoint* ArrowEndpoint::Clone() const { return new ArrowEndpoint(*this); }

void ArrowEndpoint::Draw(CDC* pDC)
{
    // Zeroed, so that without a current pen the brush is black.
    LOGPEN pen {};
    if (CPen* pPen = pDC->GetCurrentPen())
        pPen->GetLogPen(&pen);
    CBrush brush(pen.lopnColor);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    POINT points[4];
    GetArrowPoints(points);
    pDC->Polygon(points, 4);
    // The local brush must be deselected before it is destroyed on return.
    pDC->SelectObject(pOldBrush);
}

void ArrowEndpoint::GetRegion(CODRgn* pRgn)
{
    if (!pRgn)
        return;
    POINT points[4];
    GetArrowPoints(points);
    pRgn->CreatePolygonRgn(points, 4);
}

void ArrowEndpoint::Serialize(CArchive& ar)
{
    // The base part comes first, and both branches keep length before width, or stored records
    // would be misread.
    CODEndpoint::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nLength << m_nWidth;
    else
        ar >> m_nLength >> m_nWidth;
}
