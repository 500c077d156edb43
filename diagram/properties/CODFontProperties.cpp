#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/ODPropertyUnits.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CFont.h"
#include <algorithm>
#include <cstring>
#include <functional>

IMPLEMENT_SERIAL(CODFontProperties, CODProperty, VERSIONABLE_SCHEMA | 2)

namespace {
typedef CODPropertyAccessor<CODFontProperties> Accessor;
typedef CODFontProperties Font;
constexpr int kMaxWeight = 1000;
constexpr int kMinPointSize = 2;
}

CODFontProperties::CODFontProperties(int nId)
    : CODCompositeProperty(nId)
    , m_nHeight(ODPointsToLogical(10))
{
    RegisterProperties();
}

CODFontProperties::CODFontProperties(const CODFontProperties& other)
    : CODCompositeProperty(other)
    , m_strFaceName(other.m_strFaceName)
    , m_nPointSize(other.m_nPointSize)
    , m_nHeight(other.m_nHeight)
    , m_crColor(other.m_crColor)
    , m_nWeight(other.m_nWeight)
    , m_bItalic(other.m_bItalic)
    , m_bUnderline(other.m_bUnderline)
    , m_bStrikeout(other.m_bStrikeout)
{
    RegisterProperties();
}

CODFontProperties& CODFontProperties::operator=(const CODFontProperties& other)
{
    if (this == &other)
        return *this;
    CODCompositeProperty::operator=(other);
    m_strFaceName = other.m_strFaceName;
    m_crColor = other.m_crColor;
    SetHeight(other.m_nHeight);
    SetWeight(other.m_nWeight);
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    m_bStrikeout = other.m_bStrikeout;
    m_nPointSize = other.m_nPointSize;
    return *this;
}

PropertyMap& CODFontProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODFontProperties::RegisterProperties()
{
    static bool s_bRegistered = false;
    RegisterOnce(s_bRegistered, [this] {
        typedef void (Font::*IntSetter)(int);
        return RegisterProperty(1, 22200, 22201, std::make_shared<Accessor>(&Font::GetFaceName, &Font::SetFaceName),
                   VT_BSTR, OD_PROPFLAG_VALUE)
            && RegisterProperty(2, 22202, 22203,
                std::make_shared<Accessor>(&Font::GetPointSize, static_cast<IntSetter>(&Font::SetPointSize)), VT_INT,
                OD_PROPFLAG_VALUE)
            && RegisterProperty(3, 22204, 22205, std::make_shared<Accessor>(&Font::GetColor, &Font::SetColor), VT_UI4,
                OD_PROPFLAG_COLOR)
            && RegisterProperty(4, 22206, 22207, std::make_shared<Accessor>(&Font::GetWeight, &Font::SetWeight), VT_INT,
                OD_PROPFLAG_VALUE)
            && RegisterProperty(5, 22208, 22209, std::make_shared<Accessor>(&Font::IsItalic, &Font::SetItalic), VT_I4,
                OD_PROPFLAG_CHOICE)
            && RegisterProperty(6, 22210, 22211, std::make_shared<Accessor>(&Font::IsUnderline, &Font::SetUnderline),
                VT_I4, OD_PROPFLAG_CHOICE)
            && RegisterProperty(7, 22212, 22213, std::make_shared<Accessor>(&Font::IsStrikeout, &Font::SetStrikeout),
                VT_I4, OD_PROPFLAG_CHOICE)
            && RegisterProperty(8, 22214, 22215,
                std::make_shared<Accessor>(&Font::GetHeight, static_cast<IntSetter>(&Font::SetHeight)), VT_INT,
                OD_PROPFLAG_VALUE);
    });
}

void CODFontProperties::SetFaceName(LPCTSTR lpszFaceName)
{
    if (lpszFaceName)
        m_strFaceName = lpszFaceName;
}

void CODFontProperties::SetPointSize(int nPoints, CDC* pDC)
{
    if (nPoints < kMinPointSize)
        return;
    m_nPointSize = nPoints;
    m_nHeight = ODPointsToLogical(nPoints, pDC);
}

void CODFontProperties::SetHeight(int nLogical, CDC* pDC)
{
    m_nHeight = nLogical;
    m_nPointSize = ODLogicalToPoints(nLogical, pDC);
}

CFont* CODFontProperties::CreateFont(CDC* pDC) const
{
    LOGFONT lf {};
    int nHeight = m_nHeight > 0 ? m_nHeight : ODPointsToLogical(m_nPointSize, pDC);
    lf.lfHeight = -nHeight; // a character height, not a cell height
    lf.lfWeight = m_nWeight;
    lf.lfItalic = BYTE(m_bItalic);
    lf.lfUnderline = BYTE(m_bUnderline);
    lf.lfStrikeOut = BYTE(m_bStrikeout);
    lf.lfCharSet = DEFAULT_CHARSET;
    // Cut before a UTF-8 continuation byte so that no character is split.
    size_t nLength = std::min<size_t>(size_t(m_strFaceName.GetLength()), LF_FACESIZE - 1);
    const char* pszFace = m_strFaceName.GetString();
    if (nLength < size_t(m_strFaceName.GetLength()))
        while (nLength > 0 && (BYTE(pszFace[nLength]) & 0xC0) == 0x80)
            --nLength;
    std::memcpy(lf.lfFaceName, pszFace, nLength);
    auto* pFont = new CFont;
    pFont->CreateFontIndirect(&lf);
    return pFont;
}

void CODFontProperties::SetWeight(int nWeight)
{
    if (nWeight >= 0 && nWeight <= kMaxWeight)
        m_nWeight = nWeight;
}

void CODFontProperties::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(2) << m_strFaceName << m_nPointSize << m_crColor << m_nHeight << m_nWeight << m_bItalic
           << m_bUnderline << m_bStrikeout;
        return;
    }
    DWORD schema = 0;
    ar >> schema >> m_strFaceName >> m_nPointSize >> m_crColor;
    // Records before schema 2 keep no logical height: derive it on the screen.
    if (schema >= 2)
        ar >> m_nHeight;
    else
        m_nHeight = ODPointsToLogical(m_nPointSize);
    ar >> m_nWeight >> m_bItalic >> m_bUnderline >> m_bStrikeout;
}

void CODFontProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODFontProperties*>(pProp);
    if (dwMask & MaskFaceName)
        m_strFaceName = other.m_strFaceName;
    if (dwMask & MaskSize) {
        m_nPointSize = other.m_nPointSize;
        m_nHeight = other.m_nHeight;
    }
    if (dwMask & MaskColor)
        m_crColor = other.m_crColor;
    if (dwMask & MaskWeight)
        m_nWeight = other.m_nWeight;
    if (dwMask & MaskItalic)
        m_bItalic = other.m_bItalic;
    if (dwMask & MaskUnderline)
        m_bUnderline = other.m_bUnderline;
    if (dwMask & MaskStrikeout)
        m_bStrikeout = other.m_bStrikeout;
}

BOOL CODFontProperties::IsEqual(const CODProperty* pProp) const
{
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODFontProperties*>(pProp);
    return m_strFaceName == other.m_strFaceName && m_nPointSize == other.m_nPointSize && m_crColor == other.m_crColor
        && m_nHeight == other.m_nHeight && m_nWeight == other.m_nWeight && m_bItalic == other.m_bItalic
        && m_bUnderline == other.m_bUnderline && m_bStrikeout == other.m_bStrikeout;
}

size_t CODFontProperties::GetHashKey() const
{
    size_t hash = CombineHash(CODProperty::GetHashKey(), std::hash<CString>()(m_strFaceName));
    for (int value : { m_nPointSize, int(m_crColor), m_nHeight, m_nWeight, m_bItalic, m_bUnderline, m_bStrikeout })
        hash = CombineHash(hash, std::hash<int>()(value));
    return hash;
}

int CODFontProperties::GetSubKind(int nSubId) const
{
    if (nSubId == 1)
        return SubString;
    if (nSubId == 3)
        return SubDWord;
    return nSubId >= 2 && nSubId <= kSubCount ? SubInt : SubNone;
}

int CODFontProperties::GetSubInt(int nSubId) const
{
    switch (nSubId) {
    case 2:
        return m_nPointSize;
    case 4:
        return m_nWeight;
    case 5:
        return m_bItalic;
    case 6:
        return m_bUnderline;
    case 7:
        return m_bStrikeout;
    default:
        return m_nHeight;
    }
}

void CODFontProperties::SetSubInt(int nSubId, int nValue)
{
    // Size and Height through their setters (screen); the rest stored unchanged.
    switch (nSubId) {
    case 2:
        SetPointSize(nValue);
        break;
    case 4:
        m_nWeight = nValue;
        break;
    case 5:
        m_bItalic = nValue;
        break;
    case 6:
        m_bUnderline = nValue;
        break;
    case 7:
        m_bStrikeout = nValue;
        break;
    default:
        SetHeight(nValue);
        break;
    }
}
