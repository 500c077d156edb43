/*
 * Holds the values that paint a component's interior and turns them into a GDI brush on demand.
 * Changing a value the brush is made from drops the cached brush, and GetBrush builds the next one
 * through CreateBrush, which tries CreatePatternBrush for the picture style. The composite base
 * helpers assign, compare and hash the six values listed in the sub-property table. The pattern
 * picture has no row there, so Serialize, AssignFrom, IsEqual and GetHashKey each handle it
 * separately.
 */
#include "diagram/properties/CODFillProperties.h"
#include "diagram/components/pictures/CODDib.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <functional>

IMPLEMENT_SERIAL(CODFillProperties, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODFillProperties> Accessor;
typedef CODFillProperties Fill;

// Reads the pattern picture reference. A new picture is owned from here on; a back-reference is
// shared only with the fill that owns it already (a picture that something else owns through a
// plain pointer would be freed twice).
std::shared_ptr<CODDib> ReadPatternPicture(CArchive& ar)
{
    // ReadObject returns the same kind of pointer for a new object and for a back-reference, so
    // the count taken before the call is what tells them apart: if it has moved, this call created
    // the picture.
    DWORD nLoaded = ar.GetLoadCount();
    auto* pPicture = static_cast<CODDib*>(ar.ReadObject(RUNTIME_CLASS(CODDib)));
    if (!pPicture)
        return nullptr;
    if (ar.GetLoadCount() != nLoaded)
        return std::shared_ptr<CODDib>(pPicture);
    // Joins the existing count; a second shared_ptr built from the raw pointer would start a count
    // of its own. lock gives null when no shared_ptr holds the picture, and the load then fails.
    std::shared_ptr<CODDib> pShared = pPicture->weak_from_this().lock();
    if (!pShared)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pShared;
}
}

CODFillProperties::CODFillProperties(int nId) : CODCompositeProperty(nId) { }

// The cached brush is not copied: it has a single owner, so the copy starts without one and makes
// its own at its first GetBrush. The picture is shared, not duplicated.
CODFillProperties::CODFillProperties(const CODFillProperties& other)
    : CODCompositeProperty(other)
    , m_crColor(other.m_crColor)
    , m_bTransparent(other.m_bTransparent)
    , m_nStyle(other.m_nStyle)
    , m_nHatch(other.m_nHatch)
    , m_nBackgroundMode(other.m_nBackgroundMode)
    , m_crBackgroundColor(other.m_crBackgroundColor)
    , m_pPatternPicture(other.m_pPatternPicture)
{
}

// Defined here because the header only forward-declares CBrush, and unique_ptr needs the full type
// to delete it.
CODFillProperties::~CODFillProperties() { ReleaseBrush(); }

// Style, hatch and background mode pass the range tests of their setters, so a hatch of 9 in other
// leaves this object's hatch as it was, while the copy constructor takes it unchanged.
CODFillProperties& CODFillProperties::operator=(const CODFillProperties& other)
{
    if (this == &other)
        return *this;
    CODCompositeProperty::operator=(other);
    ReleaseBrush();
    m_crColor = other.m_crColor;
    m_bTransparent = other.m_bTransparent;
    SetStyle(other.m_nStyle);
    SetHatch(other.m_nHatch);
    SetBackgroundMode(other.m_nBackgroundMode);
    m_crBackgroundColor = other.m_crBackgroundColor;
    m_pPatternPicture = other.m_pPatternPicture;
    return *this;
}

PropertyMap& CODFillProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// A further value needs its row here, a higher kSubCount and a mask bit inside kAllMasks, which
// TakesAllValues tests.
std::span<const CODFillProperties::SubProperty> CODFillProperties::SubProperties()
{
    static const SubProperty table[] = {
        { 1, 22216, 22217, Accessor(&Fill::GetColor, &Fill::SetColor), VT_UI4, OD_PROPFLAG_COLOR, &Fill::m_crColor,
            MaskColor },
        { 2, 22218, 22219, Accessor(&Fill::IsTransparent, &Fill::SetTransparent), VT_I4, OD_PROPFLAG_CHOICE,
            &Fill::m_bTransparent, MaskTransparent },
        { 3, 22220, 22221, Accessor(&Fill::GetStyle, &Fill::SetStyle), VT_INT, OD_PROPFLAG_VALUE, &Fill::m_nStyle,
            MaskStyle },
        { 4, 22222, 22223, Accessor(&Fill::GetHatch, &Fill::SetHatch), VT_INT, OD_PROPFLAG_CHOICE, &Fill::m_nHatch,
            MaskHatch },
        { 5, 22224, 22225, Accessor(&Fill::GetBackgroundMode, &Fill::SetBackgroundMode), VT_INT, OD_PROPFLAG_CHOICE,
            &Fill::m_nBackgroundMode, MaskBackgroundMode },
        { 6, 22226, 22227, Accessor(&Fill::GetBackgroundColor, &Fill::SetBackgroundColor), VT_UI4, OD_PROPFLAG_COLOR,
            &Fill::m_crBackgroundColor, MaskBackgroundColor },
    };
    return table;
}

void CODFillProperties::SetColor(COLORREF crColor)
{
    ReleaseBrush();
    m_crColor = crColor;
}

void CODFillProperties::SetTransparent(BOOL bTransparent)
{
    ReleaseBrush();
    m_bTransparent = bTransparent;
}

// The brush goes before the range test, so a refused style such as 4 still costs a rebuild. A
// pointer obtained earlier from GetBrush is dangling after this call.
void CODFillProperties::SetStyle(int nStyle)
{
    ReleaseBrush();
    if (nStyle >= StyleSolid && nStyle <= StylePattern)
        m_nStyle = nStyle;
}

void CODFillProperties::SetHatch(int nHatch)
{
    ReleaseBrush();
    if (nHatch >= HS_HORIZONTAL && nHatch <= HS_DIAGCROSS)
        m_nHatch = nHatch;
}

void CODFillProperties::SetBackgroundMode(int nMode)
{
    ReleaseBrush();
    if (nMode == TRANSPARENT || nMode == OPAQUE)
        m_nBackgroundMode = nMode;
}

// Null cannot clear the picture here; operator=, AssignFrom and loading can.
void CODFillProperties::SetPatternPicture(std::shared_ptr<CODDib> pPicture)
{
    ReleaseBrush();
    if (pPicture)
        m_pPatternPicture = std::move(pPicture);
}

void CODFillProperties::ReleaseBrush() { m_pBrush.reset(); }

// Without a context the result is the default Device, so repeated requests for the screen compare
// equal and keep their brush.
CODFillProperties::Device CODFillProperties::DeviceOf(CDC* pDC)
{
    if (!pDC)
        return {};
    return { pDC, pDC->GetDeviceCaps(TECHNOLOGY), pDC->GetDeviceCaps(BITSPIXEL) };
}

// Transparency is tested first and overrides the style. Style 3 without a picture gets null from
// CreatePatternBrush, skips the hatch test and ends as a solid brush in m_crColor.
CBrush* CODFillProperties::CreateBrush(CDC* pDC) const
{
    auto pBrush = std::make_unique<CBrush>();
    if (m_bTransparent || m_nStyle == StyleHollow) {
        LOGBRUSH logBrush { BS_NULL, m_crColor, ULONG(m_nHatch) };
        pBrush->CreateBrushIndirect(&logBrush);
        return pBrush.release();
    }
    if (m_nStyle == StylePattern) {
        if (CBrush* pPattern = CreatePatternBrush(pDC))
            return pPattern;
    }
    // A hatch stored without the range test has no brush: the fill paints solid instead.
    if (m_nStyle == StyleHatched && pBrush->CreateHatchBrush(m_nHatch, m_crColor))
        return pBrush.release();
    pBrush->CreateSolidBrush(m_crColor);
    return pBrush.release();
}

// Null means that no pattern could be made, and CreateBrush then falls back to solid.
CBrush* CODFillProperties::CreatePatternBrush(CDC* pDC) const
{
    const CODDib* pPicture = m_pPatternPicture.get();
    if (!pPicture || pPicture->IsEmpty())
        return nullptr;
    int nWidth = int(pPicture->GetWidth());
    int nHeight = int(pPicture->GetHeight());
    // The picture goes into a bitmap compatible with the context; the brush keeps its own copy of
    // the pixels, so the bitmap lives only while the brush is made.
    CBitmap bitmap;
    CDC memDC;
    // The bitmap is made compatible with pDC, not with memDC: a new memory context holds a
    // monochrome bitmap, and the picture would lose its colours.
    if (!bitmap.CreateCompatibleBitmap(pDC, nWidth, nHeight) || !memDC.CreateCompatibleDC(pDC))
        return nullptr;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    int nLines = memDC.SetDIBitsToDevice(0, 0, DWORD(nWidth), DWORD(nHeight), 0, 0, 0, UINT(nHeight),
        pPicture->GetBits(), pPicture->GetBitmapInfo(), DIB_RGB_COLORS);
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // before bitmap is destroyed.
    if (pOldBitmap)
        memDC.SelectObject(pOldBitmap);
    auto pBrush = std::make_unique<CBrush>();
    // The line count, 0 on failure, is tested only now so that the old bitmap is selected back in
    // either case.
    if (nLines <= 0 || !pBrush->CreatePatternBrush(&bitmap))
        return nullptr;
    return pBrush.release();
}

CBrush* CODFillProperties::GetBrush(CDC* pDC)
{
    Device device = DeviceOf(pDC);
    // Solid, hatched and hollow brushes do not depend on the device and stay cached for another
    // context. Only a pattern, whose pixels were converted for one device, is dropped, as is a
    // brush that cannot be queried.
    if (m_pBrush && !(m_brushDevice == device)) {
        LOGBRUSH logBrush {};
        if (!m_pBrush->GetLogBrush(&logBrush) || logBrush.lbStyle == BS_PATTERN)
            ReleaseBrush();
    }
    if (!m_pBrush) {
        m_pBrush.reset(CreateBrush(pDC));
        m_brushDevice = device;
    }
    return m_pBrush.get();
}

void CODFillProperties::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(1) << m_crColor << m_bTransparent << m_nStyle << m_nHatch << m_nBackgroundMode
           << m_crBackgroundColor;
        // An empty picture has no BMP image to write; it paints as no picture does (solid).
        const CODDib* pPicture = m_pPatternPicture && !m_pPatternPicture->IsEmpty() ? m_pPatternPicture.get() : nullptr;
        ar.WriteObject(pPicture);
        return;
    }
    // A brush made from the values before would no longer match them.
    ReleaseBrush();
    // The reads must follow the order of the writes above. The values go straight into the members
    // without the setters' range tests, so CreateBrush has to cope with an unknown style or hatch.
    DWORD schema = 0;
    ar >> schema >> m_crColor >> m_bTransparent >> m_nStyle >> m_nHatch >> m_nBackgroundMode >> m_crBackgroundColor;
    m_pPatternPicture = ReadPatternPicture(ar);
}

// The mask selects what is taken: 0x41 copies the colour (0x1) and the picture (0x40) and leaves
// the rest. The brush is dropped even when the class differs and nothing is copied.
void CODFillProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    if (!pProp)
        return;
    ReleaseBrush();
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    AssignSubValues(other, dwMask);
    if (dwMask & MaskPatternPicture)
        m_pPatternPicture = other.m_pPatternPicture;
}

// The base test must come first because the cast depends on it. Pictures compare by address, so
// two separately loaded pictures with the same pixels make the fills unequal.
BOOL CODFillProperties::IsEqual(const CODProperty* pProp) const
{
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    return SubValuesEqual(other) && m_pPatternPicture == other.m_pPatternPicture;
}

// Hashes the picture's address, as IsEqual compares it, so that equal fills get equal keys.
size_t CODFillProperties::GetHashKey() const
{
    return CombineHash(HashSubValues(CODProperty::GetHashKey()), std::hash<const void*>()(m_pPatternPicture.get()));
}
