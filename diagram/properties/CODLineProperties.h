#pragma once
// The outline of a component (property 10, "Line"): colour, transparency, width and style. The
// width is kept in points and in logical units; sub-properties 1 LineColor, 2 Transparent,
// 3 LineWidth (logical), 4 LineStyle. Values set here drop the cached pen.
#include "diagram/properties/CODCompositeProperty.h"
#include <memory>

class CDC;
class CPen;

class CODLineProperties : public CODCompositeProperty<CODLineProperties, CPropertyAccessor<CODLineProperties>> {
    DECLARE_SERIAL(CODLineProperties)
    friend class CODCompositeProperty<CODLineProperties, CPropertyAccessor<CODLineProperties>>;

public:
    enum { kSubCount = 4 };
    // Mask bits of AssignFrom.
    enum { MaskColor = 0x1, MaskTransparent = 0x2, MaskWidth = 0x4, MaskStyle = 0x8, kAllMasks = 0xF };

    explicit CODLineProperties(int nId = 10);
    CODLineProperties(const CODLineProperties& other);
    ~CODLineProperties() override;
    // Takes the id, colour and transparency, then the other's logical width (when not negative)
    // with the points derived through the screen, its style when valid, and last its points.
    CODLineProperties& operator=(const CODLineProperties& other);

    static PropertyMap& GetClassPropertyMap();

    COLORREF GetColor() const { return m_crColor; }
    BOOL IsTransparent() const { return m_bTransparent; }
    int GetWidth() const { return m_nWidthPoints; }
    int GetLogicalWidth() const { return m_nWidth; }
    int GetStyle() const { return m_nStyle; }

    void SetColor(COLORREF crColor);
    void SetTransparent(BOOL bTransparent);
    // Points; a negative value is ignored. The logical width follows for the context (screen when null).
    void SetWidth(int nPoints, CDC* pDC = nullptr);
    // Logical units; a negative value is ignored. The points follow for the context.
    void SetLogicalWidth(int nLogical, CDC* pDC);
    void SetLogicalWidth(int nLogical) { SetLogicalWidth(nLogical, nullptr); }
    // PS_SOLID .. PS_DASHDOTDOT (0 to 4); other values are ignored.
    void SetStyle(int nStyle);
    // Drops the cached pen; callers that write a field directly call it afterwards.
    void ReleasePen();
    // A new pen of the style (PS_NULL when transparent), logical width and colour; the caller owns it.
    // A logical width of -1 takes the width in points converted for pDC (the screen when null), or 1
    // when that is 0 or less.
    CPen* CreatePen(CDC* pDC = nullptr) const;
    // The cached pen, made on first use; the object keeps it. A pen whose width comes from the points
    // is made again when pDC gives another logical width than the cached one has.
    CPen* GetPen(CDC* pDC = nullptr);

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODLineProperties(*this); }
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    BOOL TakesAllValues(DWORD dwMask) const override { return (dwMask & kAllMasks) == kAllMasks; }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    static std::span<const SubProperty> SubProperties();
    void OnSubValueSet() { ReleasePen(); }
    // The logical width a pen for pDC takes.
    int PenWidth(CDC* pDC) const;

    COLORREF m_crColor = 0;
    BOOL m_bTransparent = FALSE;
    int m_nWidthPoints = 1;
    int m_nWidth;
    int m_nStyle = 0;
    std::unique_ptr<CPen> m_pPen;
};
