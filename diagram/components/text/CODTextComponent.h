#pragma once
// A box of text: four vertices spanning a rectangle in local coordinates (0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left), a string, and the text properties that say how the string is broken
// into lines (Multiline 240, Wordbreak 230), aligned (HorzAlign 210, VertAlign 220) and fitted (Text
// autosize 250). It draws the box with its line and fill, and the lines inside it, clipped to it and
// turned with it. The text's rotation is the direction of the box's top edge in model coordinates.
//
// The layout is made anew for every measurement and drawing, with the device context's current font
// (the component's own font selected) and the style bits of DrawText (GetDrawTextFlags). Text is UTF-8;
// lengths and offsets count bytes, and lines are cut only between characters. A layout serves the
// first 65535 bytes of a text (CODLineBreakSet); the rest is not laid out.
#include "diagram/components/shapes/CODPointComponent.h"
#include "platform/base/CString.h"

class CODLineBreakSet;

class CODTextComponent : public CODPointComponent {
    DECLARE_SERIAL(CODTextComponent)

public:
    // The text "Text" in a box of four vertices at (0, 0), with default line, fill and font, single
    // line, centred both ways, autosized.
    CODTextComponent();
    CODTextComponent(const CODTextComponent& src);
    CODTextComponent& operator=(const CODTextComponent& src);

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // ---- Making
    // The box sized to the text and centred on the point, the property sizes converted for pDC, named
    // "Text". FALSE when the name is missing from the string table.
    BOOL CreateAtPoint(int x, int y, CDC* pDC);
    // The given box, not fitted to the text.
    BOOL CreateInRect(const RECT& rc, CDC* pDC);

    // Replaces the text; nothing is recomputed.
    virtual void SetText(LPCTSTR lpszText);
    const CString& GetText() const { return m_strText; }

    // ---- Layout
    // The DrawText style bits of the text properties.
    int GetDrawTextFlags();
    // The direction of the top edge in model coordinates, tenths of a degree in -900..2699; 0 upright.
    int GetAngle();
    // Cuts the text into lines for the room inside the box; answers the number of lines.
    int BreakLines(CDC* pDC, CODLineBreakSet& lines);
    // The size of the laid-out text at pDC's mapping.
    virtual CSize GetTextExtent(CSize& size, CDC* pDC);
    // Distances between the border and the text on each side, from the font's metrics.
    virtual CRect GetTextMargins(CRect& rcMargins, CDC* pDC);
    // (w, w) for the logical line width w; (0, 0) without line properties.
    virtual CSize GetBorderSize(CSize& size, CDC* pDC);
    // Fits the box to the text: anchor 0 keeps the top-left corner, 8 the centre; with Wordbreak on
    // the width stays. Without a device context, one compatible with the screen is used.
    virtual void SizeToText(int nAnchor, CDC* pDC);
    // As SizeToText, but only grows, and only while Text autosize is on (or absent).
    virtual void AutoSize(int nAnchor, CDC* pDC);
    // The box in model coordinates with the rotation taken out.
    virtual CRect GetUprightBox(CRect& rc);
    // The box from an upright rectangle in model coordinates, turned by the text's rotation; the
    // region is not recomputed.
    virtual void SetUprightBox(const RECT& rc);

    // ---- Drawing
    // The box, then the lines unless drawn as a tracking outline.
    void DrawContents(CDC* pDC) override;
    virtual void DrawTextLines(CDC* pDC);

    // A status as for every box corner move.
    int OffsetVertex(int nIndex, int dx, int dy) override { return OffsetBoxCorner(nIndex, dx, dy); }
    CODComponent* Clone() const override;
    // Record: schema 1, the text, then the point part.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    void AddTextProperties();
    // An own property read as a flag or value (see GetIntProperty), else the default.
    int IntProperty(int nId, int nDefault);
    // The upright box less the border and the margins (a text's room).
    CRect InnerBox(const CRect& rcBox, CDC* pDC);
    // The layout's text: the first 65535 bytes, cut between characters.
    int LayoutLength() const;
    void FitBox(int nAnchor, CDC* pDC, bool bGrowOnly);

    CString m_strText;
};
