#pragma once
// The decoration at one end of a line (an arrow head, say): told where the line ends and the point it
// comes from, it draws itself or gives its region there. This base draws nothing and has an empty
// region. A line owns its decorations.
#include "platform/base/CObject.h"
#include "platform/base/CPoint.h"

class CDC;
class CODRgn;

class CODEndpoint : public CObject {
    DECLARE_SERIAL(CODEndpoint)

public:
    // The four coordinates start at zero; the owner sets them before each draw or region.
    CODEndpoint() = default;
    CODEndpoint(const CODEndpoint&) = default;
    CODEndpoint& operator=(const CODEndpoint&) = default;

    // The point the line comes from (the vertex next to the decorated end) and the decorated end, in
    // the coordinates in which the decoration is about to be drawn or measured.
    void SetPoints(const POINT& ptFrom, const POINT& ptEnd);
    CPoint GetFromPoint() const { return CPoint(m_nFromX, m_nFromY); }
    CPoint GetEndPoint() const { return CPoint(m_nEndX, m_nEndY); }

    // A new decoration equal to this one; the caller owns it.
    virtual CODEndpoint* Clone() const;
    // Draws at the end point, pointing along from -> end. Nothing here.
    virtual void Draw(CDC* pDC);
    // The decoration's region at the end point; here the region is emptied (no polygons, zero bounds).
    virtual void GetRegion(CODRgn* pRgn);

    // Record: from x, from y, end x, end y as 32-bit ints, no schema word. A derived decoration
    // appends its own fields.
    void Serialize(CArchive& ar) override;

private:
    int m_nFromX = 0;
    int m_nFromY = 0;
    int m_nEndX = 0;
    int m_nEndY = 0;
};
