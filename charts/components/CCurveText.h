#pragma once
// A text whose characters are laid one by one along a circle. Its 13 vertices are the points of a
// closed path of four cubic Bezier arcs (P0-P3, P3-P6, P6-P9, P9-P12 with P12 = P0): an ellipse
// inscribed in a rectangle, meant to be a square. With y growing downward the path starts at the lower
// right and runs through the right side, the top, the left side and the bottom.
//
// The text starts at the left end of the horizontal diameter and climbs over the top, clockwise on the
// screen, each character turned to the tangent; turning the component turns the start with it. The
// ellipse is drawn in the line style and filled with the fill. It keeps the text component's text,
// properties and record; it has no text box to fit, so sizing it to its text does nothing: its shape
// changes only through its handles, scaling and SetArcPoints.
#include "diagram/components/text/CODTextComponent.h"

class CCurveText : public CODTextComponent {
    DECLARE_SERIAL(CCurveText)

public:
    enum { kArcPoints = 13 };
    // The point size of the font that MeasureTextAngle measures in. A caller whose text is drawn at
    // another size scales the answer by its size over this one.
    static constexpr float kMeasuringPoints = 11.8f;

    // The text "Curve Text" on a path of 13 vertices at (0, 0).
    CCurveText();
    CCurveText(const CCurveText& src) = default;
    CCurveText& operator=(const CCurveText& src) = default;

    // The path laid in the rectangle, the region computed, Type and Name "Text". The device context is
    // not used. FALSE when the name is missing from the string table.
    BOOL CreateInRect(int left, int top, int right, int bottom, CDC* pDC);
    // The 13 vertices of the ellipse in the rectangle (local coordinates, rounded half away from zero);
    // the region is not recomputed.
    void SetArcPoints(int left, int top, int right, int bottom);
    // The direction of the lower chord (vertex 9 to vertex 0 in model coordinates), tenths of a degree
    // in 0..3599: 0 for a text that was never turned.
    int GetArcAngle();
    // How far round the circle the text reaches from its start, tenths of a degree in 1..3600: an
    // unturned text that ends at the top measures 900, at the right end 1800, at the bottom 2700, and
    // an empty text 3600 (the walk ends where it starts), however the text is turned. The characters are measured in
    // a font of kMeasuringPoints points of the text's own face, weight and style, whatever font pDC
    // holds, so that the answer does not depend on the context's default font; pDC's state is kept.
    int MeasureTextAngle(CDC* pDC);

    // ---- Shape
    // The closed Bezier region of the path through the transform stack; empty without the 13 vertices.
    void BuildRegion(CODRgn& rgn) override;
    // The closed Bezier region of the path in parent coordinates.
    void GetShapeRegion(CODRgn& rgn) const override;
    // With bVertices the middles of the top, right, bottom and left sides of the path's bounds, in
    // model coordinates; else the text component's handles.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    // Indexes 0 to 3 drag the top, right, bottom or left handle and keep a square square: the top
    // handle moves the top and left sides by dy, the left handle both by dx (the top-left corner along
    // the diagonal); the right handle moves the right and bottom sides by dx, the bottom handle both by
    // dy. Indexes 4 to 12 lay the path again in its bounds. Refused (3, nothing changed) for another
    // index, a path without its 13 vertices, and a drag that leaves no width or height.
    int OffsetVertex(int nIndex, int dx, int dy) override;
    void SizeToText(int, CDC*) override { }
    void AutoSize(int, CDC*) override { }
    // The rectangle of vertex 0 and vertex 2 in model coordinates, with the arc angle taken out about
    // the centre, normalised.
    CRect GetUprightBox(CRect& rc) override;
    void SetUprightBox(const RECT&) override { }

    // ---- Editing in place: the text is edited in a control over its text box, with the circle turned
    // so that the start of its lower right arc runs level; EndEdit turns it back.
    // Places the control over the text box drawn on the window's DC and shows it.
    void ShowEditControl(CDC* pDC) override;

    // ---- Drawing
    // While edited only the edit control. Otherwise the ellipse (unless both its line and fill are
    // transparent), then, unless drawn as a tracking outline, the characters along the circle in the
    // context's current font.
    void DrawContents(CDC* pDC) override;

    CODComponent* Clone() const override;
    // The text component's record: schema 1, the text, then the point part.
    void Serialize(CArchive& ar) override;

protected:
    // A curved text turns only itself for editing, never the symbol it belongs to (a fan chart).
    CODComponent* TurnedForEditing() override { return this; }

private:
    bool HasArc() const { return VertexCount() == kArcPoints; }
    // The bounds of the closed Bezier region of the local vertices.
    CRect GetArcBounds() const;
    bool IsOutlineHidden() const;
    // Where a walk along the circle went: its centre, the first character's position and the
    // position after the last one.
    struct Walk {
        CPoint centre, start, end;
    };
    // Walks the characters along the circle in pDC's current font, writing them when bDraw is set.
    Walk WalkCharacters(CDC* pDC, bool bDraw);
};
