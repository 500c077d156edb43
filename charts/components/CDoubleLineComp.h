#pragma once
// A line drawn as two parallel strokes, one on each side of its path at the distance of the line's
// logical width (at least 1), each stroke as wide as the line: the strokes' centres lie two widths
// apart. The strokes follow the path's normals, mitred at its bends, so a double line reads as double
// in any direction. Its region, decorations, properties and record are the line's.
#include "diagram/components/shapes/CODLineComponent.h"
#include <vector>

class CDoubleLineComp : public CODLineComponent {
    DECLARE_SERIAL(CDoubleLineComp)

public:
    CDoubleLineComp() = default;
    CDoubleLineComp(const CDoubleLineComp&) = default;
    CDoubleLineComp& operator=(const CDoubleLineComp&) = default;

    // The path moved sideways by nOffset along its normals: positive to the left of the direction of
    // travel as seen on a screen with y growing downward (a path running along +x moves to +y). Each
    // inner vertex moves along the bisector of its two segments, far enough that both strokes keep
    // the distance (a hairpin's spike is cut off); segments of no length take their neighbours'
    // direction, and a path of no length counts as running along +x.
    static std::vector<POINT> OffsetPath(const POINT* pPoints, int nCount, int nOffset);

    // The two strokes with the current pen, then the decorations unless drawn as a tracking outline.
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;

private:
    // The distance of each stroke from the path: the line's logical width in pDC, at least 1.
    int GetStrokeOffset(CDC* pDC);
};
