#pragma once
// The interior of a component (property 20, "Fill"): colour, transparency, style (solid, hollow,
// hatched, pattern picture), hatch, background mode and colour. Sub-properties 1 FillColor,
// 2 Transparent Fill, 3 FillStyle, 4 FillHatch, 5 BackgroundMode, 6 BackgroundColor. Values the
// brush is made from drop the cached brush when they change.
//
// The pattern picture is shared by counted ownership between the copies that refer to it, so a
// picture read from an archive is freed with its last fill, and a picture's address cannot be
// reused while a cached fill (or its cached brush) still refers to it.
#include "diagram/properties/CODCompositeProperty.h"
#include "platform/gdi/GdiTypes.h"
#include <memory>

class CBrush;
class CDC;
class CODDib;

class CODFillProperties : public CODCompositeProperty<CODFillProperties, CPropertyAccessor<CODFillProperties>> {
    DECLARE_SERIAL(CODFillProperties)
    friend class CODCompositeProperty<CODFillProperties, CPropertyAccessor<CODFillProperties>>;

public:
    enum { kSubCount = 6 };
    // Mask bits of AssignFrom.
    enum {
        MaskColor = 0x1,
        MaskTransparent = 0x2,
        MaskStyle = 0x4,
        MaskHatch = 0x8,
        MaskBackgroundMode = 0x10,
        MaskBackgroundColor = 0x20,
        MaskPatternPicture = 0x40,
        kAllMasks = 0x7F
    };
    // FillStyle values.
    enum { StyleSolid = 0, StyleHollow = 1, StyleHatched = 2, StylePattern = 3 };

    explicit CODFillProperties(int nId = 20);
    CODFillProperties(const CODFillProperties& other);
    ~CODFillProperties() override;
    // Takes the id, colour and transparency, then style, hatch and background mode through their
    // setters, the background colour and the pattern picture (a null one too, so that the copy
    // compares equal).
    CODFillProperties& operator=(const CODFillProperties& other);

    static PropertyMap& GetClassPropertyMap();

    COLORREF GetColor() const { return m_crColor; }
    BOOL IsTransparent() const { return m_bTransparent; }
    int GetStyle() const { return m_nStyle; }
    int GetHatch() const { return m_nHatch; }
    int GetBackgroundMode() const { return m_nBackgroundMode; }
    COLORREF GetBackgroundColor() const { return m_crBackgroundColor; }
    CODDib* GetPatternPicture() const { return m_pPatternPicture.get(); }

    void SetColor(COLORREF crColor);
    void SetTransparent(BOOL bTransparent);
    // 0 to 3; other values are ignored.
    void SetStyle(int nStyle);
    // HS_HORIZONTAL .. HS_DIAGCROSS (0 to 5); other values are ignored.
    void SetHatch(int nHatch);
    // TRANSPARENT (1) or OPAQUE (2); other values are ignored.
    void SetBackgroundMode(int nMode);
    void SetBackgroundColor(COLORREF crColor) { m_crBackgroundColor = crColor; }
    // A null picture is ignored.
    void SetPatternPicture(std::shared_ptr<CODDib> pPicture);
    // Drops the cached brush.
    void ReleaseBrush();
    // A new brush; the caller owns it. Hollow when transparent or of style 1, hatched in the fill
    // colour for style 2, a pattern of the picture converted for pDC (the screen when null) for
    // style 3, and solid in the fill colour otherwise, also when a hatch or a pattern cannot be made.
    // The background mode and colour are the device context's, not the brush's.
    CBrush* CreateBrush(CDC* pDC = nullptr) const;
    // The cached brush, made on first use; the object keeps it. A pattern brush is made again when
    // asked for another device context than the one it was made for.
    CBrush* GetBrush(CDC* pDC = nullptr);

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODFillProperties(*this); }
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    // Same id, the six values and the same pattern picture.
    BOOL TakesAllValues(DWORD dwMask) const override { return (dwMask & kAllMasks) == kAllMasks; }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    static std::span<const SubProperty> SubProperties();
    void OnSubValueSet() { ReleaseBrush(); }
    CBrush* CreatePatternBrush(CDC* pDC) const;

    COLORREF m_crColor = 0xFFFFFF;
    BOOL m_bTransparent = FALSE;
    int m_nStyle = StyleSolid;
    int m_nHatch = HS_BDIAGONAL;
    int m_nBackgroundMode = TRANSPARENT;
    COLORREF m_crBackgroundColor = 0xFFFFFF;
    std::shared_ptr<CODDib> m_pPatternPicture;

    // The device context a cached pattern brush was made for: the context itself and the kind of
    // device, so that another context at a reused address is not taken for it.
    struct Device {
        const CDC* pDC = nullptr;
        int nTechnology = 0;
        int nBitsPixel = 0;
        bool operator==(const Device&) const = default;
    };
    static Device DeviceOf(CDC* pDC);
    std::unique_ptr<CBrush> m_pBrush;
    Device m_brushDevice;
};
