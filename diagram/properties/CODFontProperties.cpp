/*
 * Holds the attributes of a text font and builds a new GDI font from them at each request. Point
 * size and logical height describe the same size twice: SetPointSize and SetHeight each store one
 * and derive the other for a device context. CreateFont prefers the height and converts the point
 * size only when the height is not positive. The sub-property table lists the values that the
 * composite base helpers assign, compare and hash.
 */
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

// The 10 must match the default of m_nPointSize in the header, so that size and height agree from
// the start.
CODFontProperties::CODFontProperties(int nId)
    : CODCompositeProperty(nId)
    , m_nHeight(ODPointsToLogical(10))
{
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
    // Must stay after SetHeight, which has overwritten the size with one converted back from the
    // height. That result can differ from the source's size through rounding or a height set for
    // another device.
    m_nPointSize = other.m_nPointSize;
    return *this;
}

PropertyMap& CODFontProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// Size and Height share MaskSize, so a masked assignment cannot select one without the other.
std::span<const CODFontProperties::SubProperty> CODFontProperties::SubProperties()
{
    // Both setters are overloaded; the typed pointers pick the forms without a context, which
    // convert for the screen.
    typedef void (Font::*IntSetter)(int);
    static constexpr IntSetter setPointSize = &Font::SetPointSize, setHeight = &Font::SetHeight;
    // Size and Height are written through their setters (the other follows on the screen); the
    // rest is stored as it is.
    static const SubProperty table[] = {
        { 1, 22200, 22201, Accessor(&Font::GetFaceName, &Font::SetFaceName), VT_BSTR, OD_PROPFLAG_VALUE,
            &Font::m_strFaceName, MaskFaceName },
        { 2, 22202, 22203, Accessor(&Font::GetPointSize, setPointSize), VT_INT, OD_PROPFLAG_VALUE, &Font::m_nPointSize,
            MaskSize, setPointSize },
        { 3, 22204, 22205, Accessor(&Font::GetColor, &Font::SetColor), VT_UI4, OD_PROPFLAG_COLOR, &Font::m_crColor,
            MaskColor },
        { 4, 22206, 22207, Accessor(&Font::GetWeight, &Font::SetWeight), VT_INT, OD_PROPFLAG_VALUE, &Font::m_nWeight,
            MaskWeight },
        { 5, 22208, 22209, Accessor(&Font::IsItalic, &Font::SetItalic), VT_I4, OD_PROPFLAG_CHOICE, &Font::m_bItalic,
            MaskItalic },
        { 6, 22210, 22211, Accessor(&Font::IsUnderline, &Font::SetUnderline), VT_I4, OD_PROPFLAG_CHOICE,
            &Font::m_bUnderline, MaskUnderline },
        { 7, 22212, 22213, Accessor(&Font::IsStrikeout, &Font::SetStrikeout), VT_I4, OD_PROPFLAG_CHOICE,
            &Font::m_bStrikeout, MaskStrikeout },
        { 8, 22214, 22215, Accessor(&Font::GetHeight, setHeight), VT_INT, OD_PROPFLAG_VALUE, &Font::m_nHeight, MaskSize,
            setHeight },
    };
    return table;
}

void CODFontProperties::SetFaceName(LPCTSTR lpszFaceName)
{
    if (lpszFaceName)
        m_strFaceName = lpszFaceName;
}

// A refused size leaves the height untouched too. The height fits only the context given here: the
// same size usually yields a larger number on a printer than on the screen.
void CODFontProperties::SetPointSize(int nPoints, CDC* pDC)
{
    if (nPoints < kMinPointSize)
        return;
    m_nPointSize = nPoints;
    m_nHeight = ODPointsToLogical(nPoints, pDC);
}

// Unlike SetPointSize this has no lower limit, which is why CreateFont tests the height before
// using it.
void CODFontProperties::SetHeight(int nLogical, CDC* pDC)
{
    m_nHeight = nLogical;
    m_nPointSize = ODLogicalToPoints(nLogical, pDC);
}

CFont* CODFontProperties::CreateFont(CDC* pDC) const
{
    LOGFONT lf {};
    // A positive height is used whatever the context: 13 gives an lfHeight of -13 for screen and
    // printer alike. pDC matters only when the point size is converted.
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
    // With a two-byte character at indexes 30 and 31 of a longer name, nLength starts at 31, finds
    // a continuation byte there and steps back to 30, so the whole character is left out.
    if (nLength < size_t(m_strFaceName.GetLength()))
        while (nLength > 0 && (BYTE(pszFace[nLength]) & 0xC0) == 0x80)
            --nLength;
    // No terminator is copied: lf was zeroed, and at most LF_FACESIZE - 1 bytes are written, so a
    // zero always follows the name.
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
    // The height sits between colour and weight, so the schema test has to stand exactly there;
    // otherwise the later values would be read from the wrong bytes. In a schema 1 record with
    // size 12 the height becomes ODPointsToLogical(12), which needs the size to be read already.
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
    if (IsSameClass(pProp))
        AssignSubValues(*static_cast<const CODFontProperties*>(pProp), dwMask);
}

// The base test runs first, and the cast is reached only when it succeeds. Both size and height
// count, so fonts of equal point size but different heights are unequal.
BOOL CODFontProperties::IsEqual(const CODProperty* pProp) const
{
    return CODProperty::IsEqual(pProp) && SubValuesEqual(*static_cast<const CODFontProperties*>(pProp));
}

size_t CODFontProperties::GetHashKey() const { return HashSubValues(CODProperty::GetHashKey()); }
