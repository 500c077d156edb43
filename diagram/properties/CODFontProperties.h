#pragma once
// The text font and colour of a component (property 30, "Font"): face name, size in points and
// height in logical units, colour, weight, italic, underline and strikeout. Sub-properties
// 1 Font, 2 Size, 3 FontColor, 4 Weight, 5 Italic, 6 Underline, 7 Strikeout, 8 Height. A font is
// made anew for every request (CreateFont) and belongs to the caller; none is cached.
#include "diagram/properties/CODCompositeProperty.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CFont;

class CODFontProperties : public CODCompositeProperty<CODFontProperties, CODPropertyAccessor<CODFontProperties>> {
    DECLARE_SERIAL(CODFontProperties)
    friend class CODCompositeProperty<CODFontProperties, CODPropertyAccessor<CODFontProperties>>;

public:
    enum { kSubCount = 8 };
    // Mask bits of AssignFrom.
    enum {
        MaskFaceName = 0x1,
        MaskSize = 0x2, // Size and Height together
        MaskColor = 0x4,
        MaskWeight = 0x8,
        MaskItalic = 0x10,
        MaskUnderline = 0x20,
        MaskStrikeout = 0x40,
        kAllMasks = 0x7F
    };

    explicit CODFontProperties(int nId = 30);
    CODFontProperties(const CODFontProperties& other);
    // Takes the id, face name and colour, then the other's Height with the Size derived through
    // the screen, its weight when valid, the three styles, and last its Size as stored.
    CODFontProperties& operator=(const CODFontProperties& other);

    static PropertyMap& GetClassPropertyMap();

    CString GetFaceName() const { return m_strFaceName; }
    int GetPointSize() const { return m_nPointSize; }
    int GetHeight() const { return m_nHeight; }
    COLORREF GetColor() const { return m_crColor; }
    int GetWeight() const { return m_nWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikeout() const { return m_bStrikeout; }

    // A null text is ignored.
    void SetFaceName(LPCTSTR lpszFaceName);
    // A size below 2 is ignored; the height follows for the context (screen when null).
    void SetPointSize(int nPoints, CDC* pDC);
    void SetPointSize(int nPoints) { SetPointSize(nPoints, nullptr); }
    // Stored without a test; the size follows for the context.
    void SetHeight(int nLogical, CDC* pDC);
    void SetHeight(int nLogical) { SetHeight(nLogical, nullptr); }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }
    // 0 to 1000 (400 normal, 700 bold); other values are ignored.
    void SetWeight(int nWeight);
    void SetItalic(BOOL bItalic) { m_bItalic = bItalic; }
    void SetUnderline(BOOL bUnderline) { m_bUnderline = bUnderline; }
    void SetStrikeout(BOOL bStrikeout) { m_bStrikeout = bStrikeout; }

    // A new font of the face, weight and styles whose character height is Height, or Size converted
    // for pDC (the screen when null) when Height is 0 or less; the caller owns and deletes it. A face
    // name longer than the 31 bytes a font description holds is cut at a character boundary.
    virtual CFont* CreateFont(CDC* pDC = nullptr) const;

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODFontProperties(*this); }
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    // The face name compares with case.
    BOOL TakesAllValues(DWORD dwMask) const override { return (dwMask & kAllMasks) == kAllMasks; }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    static std::span<const SubProperty> SubProperties();

    CString m_strFaceName = "Times New Roman";
    int m_nPointSize = 10;
    int m_nHeight;
    COLORREF m_crColor = 0;
    int m_nWeight = FW_NORMAL;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikeout = FALSE;
};
