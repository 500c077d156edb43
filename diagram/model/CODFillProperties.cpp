/*
 * Holds the settings of an area fill as one composite property and stores, compares, hashes and
 * copies them. The six plain values can be reached by typed setters, by registered accessors or by
 * sub-property number. The numbers 1 to 6 must mean the same field in RegisterProperties, in
 * GetSubKind and in the functions that get and set sub-values. The typed setters test ranges where
 * a range exists, while loading, AssignFrom and SetSubInt store values as they come.
 */
#include "diagram/model/CODFillProperties.h"
#include "platform/base/CArchive.h"
#include <functional>

IMPLEMENT_SERIAL(CODFillProperties, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODFillProperties> Accessor;
typedef CODFillProperties Fill;
// The highest style SetStyle accepts, which makes the range 0 to 3.
constexpr int kLastStyle = 3;
constexpr int kLastHatch = 5; // HS_DIAGCROSS
// The same values as GDI's TRANSPARENT and OPAQUE; SetBackgroundMode takes no others.
constexpr int kTransparentMode = 1;
constexpr int kOpaqueMode = 2;

// The class a stored pattern picture must belong to; no class derives from it yet.
constinit CRuntimeClass s_pictureClass = { "SECDib", 0, 1, nullptr, nullptr };
}

CODFillProperties::CODFillProperties(int nId) : CODCompositeProperty(nId) { RegisterProperties(); }

// The picture is shared, not duplicated: both fills point to the same SECDib until one is given
// another.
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
    // These three go through the setters and their range tests: if the other fill holds a style of
    // 7, this one keeps the style it had.
    SetStyle(other.m_nStyle);
    SetHatch(other.m_nHatch);
    SetBackgroundMode(other.m_nBackgroundMode);
    m_crBackgroundColor = other.m_crBackgroundColor;
    m_pPatternPicture = other.m_pPatternPicture;
    return *this;
}

PropertyMap& CODFillProperties::GetClassPropertyMap()
{
    // Built on the first call, so it is ready however early the first fill is constructed, and
    // shared by all fills.
    static PropertyMap map;
    return map;
}

void CODFillProperties::RegisterProperties()
{
    static bool s_bRegistered = false;
    // The flag is static like the map, so registration belongs to the class and not to one object.
    // The accessors hold member function pointers rather than this object, which lets them serve
    // any fill. The chain stops at the first registration that fails, and the lambda then answers
    // false.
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
    // A style out of range is ignored without notice: after SetStyle(2), SetStyle(9) leaves 2.
    // SetHatch and SetBackgroundMode treat their values the same way.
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

void CODFillProperties::SetPatternPicture(std::shared_ptr<SECDib> pPicture)
{
    ReleaseBrush();
    // Null is ignored, so this setter can replace a picture but not remove it; assignment and
    // AssignFrom do copy a null.
    if (pPicture)
        m_pPatternPicture = std::move(pPicture);
}

void CODFillProperties::ReleaseBrush() { }

void CODFillProperties::Serialize(CArchive& ar)
{
    // Calls CODProperty directly, passing over CODCompositeProperty; the sub-values follow as a
    // fixed list.
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(1) << m_crColor << m_bTransparent << m_nStyle << m_nHatch << m_nBackgroundMode
           << m_crBackgroundColor;
        // Pictures are not archived yet: a fill that holds one cannot be stored without losing it.
        if (m_pPatternPicture)
            AfxThrowNotSupportedException();
        ar.WriteObject(nullptr);
        return;
    }
    DWORD schema = 0;
    // Must match the order and widths of the store above. The schema word is read to get past it
    // and selects nothing.
    ar >> schema >> m_crColor >> m_bTransparent >> m_nStyle >> m_nHatch >> m_nBackgroundMode >> m_crBackgroundColor;
    // The pattern must be a picture. No picture class is archived yet, so the archive refuses any
    // stored object (badClass) and only the null reference loads.
    ar.ReadObject(&s_pictureClass);
}

void CODFillProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    if (!pProp)
        return;
    ReleaseBrush();
    // The cast below holds only for the same class; a property of another class changes no field.
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    // A field whose bit is clear keeps its value, so a mask of MaskColor alone leaves the other
    // six as they were.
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
    // The cast below relies on this test to have refused null and other classes.
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODFillProperties*>(pProp);
    // Pictures compare by address: two SECDib objects with the same content make the fills
    // unequal.
    return m_crColor == other.m_crColor && m_bTransparent == other.m_bTransparent && m_nStyle == other.m_nStyle
        && m_nHatch == other.m_nHatch && m_nBackgroundMode == other.m_nBackgroundMode
        && m_crBackgroundColor == other.m_crBackgroundColor && m_pPatternPicture == other.m_pPatternPicture;
}

size_t CODFillProperties::GetHashKey() const
{
    size_t hash = CODProperty::GetHashKey();
    // Covers the fields IsEqual compares, with the picture by address here too, so equal fills get
    // equal keys. A field hashed but not compared there would break that.
    for (int value : { int(m_crColor), m_bTransparent, m_nStyle, m_nHatch, m_nBackgroundMode, int(m_crBackgroundColor) })
        hash = CombineHash(hash, std::hash<int>()(value));
    return CombineHash(hash, std::hash<const void*>()(m_pPatternPicture.get()));
}

int CODFillProperties::GetSubKind(int nSubId) const
{
    // Decides which pair of functions serves a number: the colours 1 and 6 go through the DWORD
    // pair, 2 to 5 through the int pair. Those functions do not test the number again, so callers
    // have to ask here first.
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
    // Meant for 5, but any number not listed above ends here as well.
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
    // Unlike SetSubInt this uses the setters, which accept any colour. Any number other than 1 is
    // taken as 6.
    if (nSubId == 1)
        SetColor(dwValue);
    else
        SetBackgroundColor(dwValue);
}
