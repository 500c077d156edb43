#pragma once
// A filled arrow head at the end of a line or link: a tip on the end point, two barbs Length behind it
// and Width apart, and a notch on the shaft a quarter of the length in front of the barbs. The chart
// controller's link commands put it on the links they create.
#include "diagram/components/shapes/CODEndpoint.h"

class ArrowEndpoint : public CODEndpoint {
    DECLARE_SERIAL(ArrowEndpoint)

public:
    // Length 20, Width 10.
    ArrowEndpoint() = default;
    ArrowEndpoint(const ArrowEndpoint&) = default;
    ArrowEndpoint& operator=(const ArrowEndpoint&) = default;

    int GetLength() const { return m_nLength; }
    int GetWidth() const { return m_nWidth; }
    void SetLength(int nLength) { m_nLength = nLength; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }

    // The tip, one barb, the notch and the other barb, turned along from -> end and moved to the end.
    void GetArrowPoints(POINT points[4]) const;

    CODEndpoint* Clone() const override;
    // The arrow filled with a solid brush of the colour of the device context's current pen and
    // outlined with that pen. A transparent line's pen keeps the line's colour, so the arrow of a
    // transparent line is filled in that colour without an outline.
    void Draw(CDC* pDC) override;
    void GetRegion(CODRgn* pRgn) override;
    // Record: the decoration's four coordinates, then Length and Width as 32-bit ints.
    void Serialize(CArchive& ar) override;

private:
    int m_nLength = 20;
    int m_nWidth = 10;
};
