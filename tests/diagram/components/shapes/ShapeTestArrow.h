#pragma once
// A line-end decoration for tests: a small triangle behind the end point, pointing along from -> end
// for the four axis directions. It draws it as a polygon and gives it as its region.
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/geometry/CODRgn.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <array>

class CTestArrow : public CODEndpoint {
    DECLARE_SERIAL(CTestArrow)

public:
    CODEndpoint* Clone() const override { return new CTestArrow(*this); }
    void Draw(CDC* pDC) override
    {
        auto pts = Triangle();
        pDC->Polygon(pts.data(), 3);
    }
    void GetRegion(CODRgn* pRgn) override
    {
        auto pts = Triangle();
        pRgn->CreatePolygonRgn(pts.data(), 3);
    }
    void Serialize(CArchive& ar) override
    {
        CODEndpoint::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nSize;
        else
            ar >> m_nSize;
    }

    int m_nSize = 10;

private:
    std::array<POINT, 3> Triangle() const
    {
        CPoint from = GetFromPoint(), end = GetEndPoint();
        int ux = end.x > from.x ? 1 : end.x < from.x ? -1 : 0;
        int uy = end.y > from.y ? 1 : end.y < from.y ? -1 : 0;
        POINT back { end.x - ux * m_nSize, end.y - uy * m_nSize };
        return { end, POINT { back.x - uy * m_nSize / 2, back.y + ux * m_nSize / 2 },
            POINT { back.x + uy * m_nSize / 2, back.y - ux * m_nSize / 2 } };
    }
};
