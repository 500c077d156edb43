#include "diagram/properties/CODFillProperties.h"
#include "diagram/components/pictures/CODDib.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <functional>

IMPLEMENT_SERIAL(CODFillProperties, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODFillProperties> Accessor;
typedef CODFillProperties Fill;
constexpr int kLastStyle = 3;
constexpr int kLastHatch = 5; // HS_DIAGCROSS
constexpr int kTransparentMode = 1;
constexpr int kOpaqueMode = 2;

// Reads the pattern picture reference. A new picture is owned from here on; a back-reference is
// shared only with the fill that owns it already (a picture that something else owns through a
// plain pointer would be freed twice).
std::shared_ptr<CODDib> ReadPatternPicture(CArchive& ar)
{
    DWORD nLoaded = ar.GetLoadCount();
    auto* pPicture = static_cast<CODDib*>(ar.ReadObject(RUNTIME_CLASS(CODDib)));
    if (!pPicture)
        return nullptr;
    if (ar.GetLoadCount() != nLoaded)
        return std::shared_ptr<CODDib>(pPicture);
    std::shared_ptr<CODDib> pShared = pPicture->weak_from_this().lock();
    if (!pShared)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pShared;
}
}

CODFillProperties::CODFillProperties(int nId) : CODCompositeProperty(nId) { RegisterProperties(); }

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
    RegisterProperties();
}

CODFillProperties::~CODFillProperties() { ReleaseBrush(); }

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

void CODFillProperties::RegisterProperties()
{
    static bool s_bRegistered = false;
    RegisterOnce(s_bRegistered, [this] {
        return RegisterProperty(1, 22216, 22217, std::make_shared<Accessor>(&Fill::GetColor, &Fill::SetColor), VT_UI4,
                   OD_PROPFLAG_COLOR)
            && RegisterProperty(2, 22218, 22219,
                std::make_shared<Accessor>(&Fill::IsTransparent, &Fill::SetTransparent), VT_I4, OD_PROPFLAG_CHOICE)
            && RegisterProperty(3, 22220, 22221, std::make_shared<Accessor>(&Fill::GetStyle, &Fill::SetStyle), VT_INT,
                OD_PROPFLAG_VALUE)
            && RegisterProperty(4, 22222, 22223, std::make_shared<Accessor>(&Fill::GetHatch, &Fill::SetHatch), VT_INT,
                OD_PROPFLAG_CHOICE)
            && RegisterProperty(5, 22224, 22225,
                std::make_shared<Accessor>(&Fill::GetBackgroundMode, &Fill::SetBackgroundMode), VT_INT,
                OD_PROPFLAG_CHOICE)
            && RegisterProperty(6, 22226, 22227,
                std::make_shared<Accessor>(&Fill::GetBackgroundColor, &Fill::SetBackgroundColor), VT_UI4,
                OD_PROPFLAG_COLOR);
    });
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

void CODFillProperties::SetStyle(int nStyle)
{
    ReleaseBrush();
    if (nStyle >= 0 && nStyle <= kLastStyle)
        m_nStyle = nStyle;
}

void CODFillProperties::SetHatch(int nHatch)
{
    ReleaseBrush();
    if (nHatch >= 0 && nHatch <= kLastHatch)
        m_nHatch = nHatch;
}

void CODFillProperties::SetBackgroundMode(int nMode)
{
    ReleaseBrush();
    if (nMode == kTransparentMode || nMode == kOpaqueMode)
        m_nBackgroundMode = nMode;
}

void CODFillProperties::SetPatternPicture(std::shared_ptr<CODDib> pPicture)
{
    ReleaseBrush();
    if (pPicture)
        m_pPatternPicture = std::move(pPicture);
}

void CODFillProperties::ReleaseBrush() { m_pBrush.reset(); }

CODFillProperties::Device CODFillProperties::DeviceOf(CDC* pDC)
{
    if (!pDC)
        return {};
    return { pDC, pDC->GetDeviceCaps(TECHNOLOGY), pDC->GetDeviceCaps(BITSPIXEL) };
}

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
    if (!bitmap.CreateCompatibleBitmap(pDC, nWidth, nHeight) || !memDC.CreateCompatibleDC(pDC))
        return nullptr;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    int nLines = memDC.SetDIBitsToDevice(0, 0, DWORD(nWidth), DWORD(nHeight), 0, 0, 0, UINT(nHeight),
        pPicture->GetBits(), pPicture->GetBitmapInfo(), DIB_RGB_COLORS);
    if (pOldBitmap)
        memDC.SelectObject(pOldBitmap);
    auto pBrush = std::make_unique<CBrush>();
    if (nLines <= 0 || !pBrush->CreatePatternBrush(&bitmap))
        return nullptr;
    return pBrush.release();
}

CBrush* CODFillProperties::GetBrush(CDC* pDC)
{
    Device device = DeviceOf(pDC);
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
    DWORD schema = 0;
    ar >> schema >> m_crColor >> m_bTransparent >> m_nStyle >> m_nHatch >> m_nBackgroundMode >> m_crBackgroundColor;
    m_pPatternPicture = ReadPatternPicture(ar);
}

void CODFillProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    if (!pProp)
        return;
    ReleaseBrush();
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    if (dwMask & MaskColor)
        m_crColor = other.m_crColor;
    if (dwMask & MaskTransparent)
        m_bTransparent = other.m_bTransparent;
    if (dwMask & MaskStyle)
        m_nStyle = other.m_nStyle;
    if (dwMask & MaskHatch)
        m_nHatch = other.m_nHatch;
    if (dwMask & MaskBackgroundMode)
        m_nBackgroundMode = other.m_nBackgroundMode;
    if (dwMask & MaskBackgroundColor)
        m_crBackgroundColor = other.m_crBackgroundColor;
    if (dwMask & MaskPatternPicture)
        m_pPatternPicture = other.m_pPatternPicture;
}

BOOL CODFillProperties::IsEqual(const CODProperty* pProp) const
{
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    return m_crColor == other.m_crColor && m_bTransparent == other.m_bTransparent && m_nStyle == other.m_nStyle
        && m_nHatch == other.m_nHatch && m_nBackgroundMode == other.m_nBackgroundMode
        && m_crBackgroundColor == other.m_crBackgroundColor && m_pPatternPicture == other.m_pPatternPicture;
}

size_t CODFillProperties::GetHashKey() const
{
    size_t hash = CODProperty::GetHashKey();
    for (int value : { int(m_crColor), m_bTransparent, m_nStyle, m_nHatch, m_nBackgroundMode, int(m_crBackgroundColor) })
        hash = CombineHash(hash, std::hash<int>()(value));
    return CombineHash(hash, std::hash<const void*>()(m_pPatternPicture.get()));
}

int CODFillProperties::GetSubKind(int nSubId) const
{
    switch (nSubId) {
    case 1:
    case 6:
        return SubDWord;
    case 2:
    case 3:
    case 4:
    case 5:
        return SubInt;
    default:
        return SubNone;
    }
}

int CODFillProperties::GetSubInt(int nSubId) const
{
    switch (nSubId) {
    case 2:
        return m_bTransparent;
    case 3:
        return m_nStyle;
    case 4:
        return m_nHatch;
    default:
        return m_nBackgroundMode;
    }
}

void CODFillProperties::SetSubInt(int nSubId, int nValue)
{
    // Stored without the setters' range tests.
    ReleaseBrush();
    switch (nSubId) {
    case 2:
        m_bTransparent = nValue;
        break;
    case 3:
        m_nStyle = nValue;
        break;
    case 4:
        m_nHatch = nValue;
        break;
    default:
        m_nBackgroundMode = nValue;
        break;
    }
}

void CODFillProperties::SetSubDWord(int nSubId, DWORD dwValue)
{
    if (nSubId == 1)
        SetColor(dwValue);
    else
        SetBackgroundColor(dwValue);
}
