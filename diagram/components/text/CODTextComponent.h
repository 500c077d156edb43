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

class CFont;
class CODLineBreakSet;
class CODTextCompEdit;
class MvcViewport;

class CODTextComponent : public CODPointComponent {
    DECLARE_SERIAL(CODTextComponent)

public:
    // The text "Text" in a box of four vertices at (0, 0), with default line, fill and font, single
    // line, centred both ways, autosized.
    CODTextComponent();
    // The copy has no edit state.
    CODTextComponent(const CODTextComponent& src);
    CODTextComponent& operator=(const CODTextComponent& src);
    // Ends an editing under way without turning anything back: the parent may be going too.
    ~CODTextComponent() override;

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

    // ---- Editing in place (CODTextComponent.Edit.cpp). While an edit control exists the text is
    // laid out and drawn from the control's text, and the component offers no handles.
    CODTextCompEdit* GetEditControl() const { return m_pEditControl; }
    // Puts a hidden edit control with the text over the box, in the viewport's window, and turns the
    // text upright (or its parent, when it is not a top-level component); the next drawing in the
    // window shows the control. FALSE (and no editing) when the control cannot be made.
    virtual BOOL BeginEdit(MvcViewport* pViewport);
    // Places the control over the box drawn on the window's DC, with the text's margins, and shows it.
    virtual void ShowEditControl(CDC* pDC);
    void SetEditText(LPCTSTR lpszText);
    // Empty without an edit control.
    CString GetEditText() const;
    // The control's text becomes the component's.
    void UpdateFromEdit();
    // Destroys the control and its font and turns back what BeginEdit turned. The text is not taken.
    virtual void EndEdit();
    // Follows a change of the text's properties: style, font and selection made again.
    void UpdateEditControl(MvcViewport* pViewport);
    // The fill's brush for the control's background (its colour set as the DC's background), or null
    // without fill properties.
    HBRUSH GetEditBrush(CDC* pDC);
    // Nothing at all while edited: the caller's array is left as it is.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;

    // ---- Drawing
    // The box, then the lines unless drawn as a tracking outline; while edited, on the window the
    // control instead of the lines.
    void DrawContents(CDC* pDC) override;
    virtual void DrawTextLines(CDC* pDC);

    // A status as for every box corner move.
    int OffsetVertex(int nIndex, int dx, int dy) override { return OffsetBoxCorner(nIndex, dx, dy); }
    CODComponent* Clone() const override;
    // Record: schema 1, the text (the edit control's while edited), then the point part.
    void Serialize(CArchive& ar) override;

protected:
    // What BeginEdit turns upright and EndEdit turns back: the text itself at the top of a model, else
    // its parent (the box the text is a line of).
    virtual CODComponent* TurnedForEditing();

private:
    void RegisterProperties();
    void AddTextProperties();
    // An own property read as a flag or value (see GetIntProperty), else the default.
    int IntProperty(int nId, int nDefault);
    // The upright box less the border and the margins (a text's room).
    CRect InnerBox(const CRect& rcBox, CDC* pDC);
    // The text laid out: the edit control's while edited, else the component's.
    CString LayoutText() const;
    // The first 65535 bytes of the text, cut between characters.
    static int LayoutLength(const CString& strText);
    void FitBox(int nAnchor, CDC* pDC, bool bGrowOnly);

    // The edit control's style for the text's properties.
    DWORD EditStyle();
    // The edit font: the component's font at the viewport's magnification.
    void MakeEditFont(MvcViewport* pViewport);
    void DestroyEditControl();

    CString m_strText;
    CODTextCompEdit* m_pEditControl = nullptr; // owned
    CFont* m_pEditFont = nullptr; // owned
    int m_nEditRotation = 0; // tenths of a degree BeginEdit turned by
};
