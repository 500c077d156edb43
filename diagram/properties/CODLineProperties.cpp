/*
 * Keeps the values of an outline and builds a GDI pen from them on demand. The setters,
 * assignment, loading and AssignFrom drop the cached pen, so GetPen can reuse what it still holds
 * after checking only a width that depends on the context. The width in points has no row in the
 * sub-property table, so AssignFrom, IsEqual and GetHashKey each treat it separately from the
 * values the table lists.
 */
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyUnits.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CPen.h"
#include <functional>

IMPLEMENT_SERIAL(CODLineProperties, CODProperty, VERSIONABLE_SCHEMA | 2)

namespace {
typedef CPropertyAccessor<CODLineProperties> Accessor;
typedef CODLineProperties Line;
}

// m_nWidth has no initialiser in the class; converting one point here makes it match the default
// of m_nWidthPoints.
CODLineProperties::CODLineProperties(int nId)
    : CODCompositeProperty(nId)
    , m_nWidth(ODPointsToLogical(1))
{
}

// The pen is not copied, since one object owns it: the copy starts without one and makes its own
// at its first GetPen.
CODLineProperties::CODLineProperties(const CODLineProperties& other)
    : CODCompositeProperty(other)
    , m_crColor(other.m_crColor)
    , m_bTransparent(other.m_bTransparent)
    , m_nWidthPoints(other.m_nWidthPoints)
    , m_nWidth(other.m_nWidth)
    , m_nStyle(other.m_nStyle)
{
}

CODLineProperties::~CODLineProperties() { ReleasePen(); }

CODLineProperties& CODLineProperties::operator=(const CODLineProperties& other)
{
    if (this == &other)
        return *this;
    CODCompositeProperty::operator=(other);
    ReleasePen();
    m_crColor = other.m_crColor;
    m_bTransparent = other.m_bTransparent;
    if (other.m_nWidth >= 0)
        SetLogicalWidth(other.m_nWidth);
    SetStyle(other.m_nStyle);
    // Comes after SetLogicalWidth, which has just overwritten the points with its own conversion
    // from logical units.
    m_nWidthPoints = other.m_nWidthPoints;
    return *this;
}

PropertyMap& CODLineProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// The cast in the width row picks the one-argument overload of SetLogicalWidth, as an accessor's
// setter takes a single int.
std::span<const CODLineProperties::SubProperty> CODLineProperties::SubProperties()
{
    // Typed writes store the logical width alone: the width in points stays as it was.
    static const SubProperty table[] = {
        { 1, 22192, 22193, Accessor(&Line::GetColor, &Line::SetColor), VT_UI4, OD_PROPFLAG_COLOR, &Line::m_crColor,
            MaskColor },
        { 2, 22194, 22195, Accessor(&Line::IsTransparent, &Line::SetTransparent), VT_I4, OD_PROPFLAG_CHOICE,
            &Line::m_bTransparent, MaskTransparent },
        { 3, 22196, 22197,
            Accessor(&Line::GetLogicalWidth, static_cast<void (Line::*)(int)>(&Line::SetLogicalWidth)), VT_INT,
            OD_PROPFLAG_VALUE, &Line::m_nWidth, MaskWidth },
        { 4, 22198, 22199, Accessor(&Line::GetStyle, &Line::SetStyle), VT_INT, OD_PROPFLAG_CHOICE, &Line::m_nStyle,
            MaskStyle },
    };
    return table;
}

void CODLineProperties::SetColor(COLORREF crColor)
{
    ReleasePen();
    m_crColor = crColor;
}

void CODLineProperties::SetTransparent(BOOL bTransparent)
{
    ReleasePen();
    m_bTransparent = bTransparent;
}

void CODLineProperties::SetWidth(int nPoints, CDC* pDC)
{
    ReleasePen();
    if (nPoints < 0)
        return;
    m_nWidthPoints = nPoints;
    m_nWidth = ODPointsToLogical(nPoints, pDC);
}

void CODLineProperties::SetLogicalWidth(int nLogical, CDC* pDC)
{
    ReleasePen();
    if (nLogical < 0)
        return;
    m_nWidth = nLogical;
    m_nWidthPoints = ODLogicalToPoints(nLogical, pDC);
}

void CODLineProperties::SetStyle(int nStyle)
{
    ReleasePen();
    // PS_NULL (5) lies outside the range and is ignored: an invisible line is set through
    // m_bTransparent, which leaves the style intact.
    if (nStyle >= PS_SOLID && nStyle <= PS_DASHDOTDOT)
        m_nStyle = nStyle;
}

void CODLineProperties::ReleasePen() { m_pPen.reset(); }

int CODLineProperties::PenWidth(CDC* pDC) const
{
    // -1 marks a width known only in points; the setters refuse it, but a loaded record can hold
    // it. A width of 20 is returned as 20 for any context, -1 with 3 points converts the 3 for
    // pDC, and -1 with 0 points gives 1.
    if (m_nWidth != -1)
        return m_nWidth;
    return m_nWidthPoints > 0 ? ODPointsToLogical(m_nWidthPoints, pDC) : 1;
}

CPen* CODLineProperties::CreatePen(CDC* pDC) const
{
    return new CPen(m_bTransparent ? PS_NULL : m_nStyle, PenWidth(pDC), m_crColor);
}

CPen* CODLineProperties::GetPen(CDC* pDC)
{
    if (m_pPen && m_nWidth == -1) {
        LOGPEN logPen {};
        // A pen whose description cannot be read counts as outdated too.
        if (!m_pPen->GetLogPen(&logPen) || logPen.lopnWidth.x != PenWidth(pDC))
            ReleasePen();
    }
    if (!m_pPen)
        m_pPen.reset(CreatePen(pDC));
    // The pointer lasts only until the pen is next dropped, so callers fetch it again after a
    // change and never delete it.
    return m_pPen.get();
}

void CODLineProperties::Serialize(CArchive& ar)
{
    // Writes or reads the id with a schema word of its own; the schema below belongs to this class
    // alone.
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(2) << m_crColor << m_bTransparent << m_nWidthPoints << m_nWidth << m_nStyle;
        return;
    }
    // A pen made from the values before would no longer match them.
    ReleasePen();
    DWORD schema = 0;
    ar >> schema >> m_crColor >> m_bTransparent >> m_nWidthPoints;
    // Records before schema 2 keep no logical width: derive it on the screen.
    if (schema >= 2)
        ar >> m_nWidth;
    else
        m_nWidth = ODPointsToLogical(m_nWidthPoints);
    ar >> m_nStyle;
}

void CODLineProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    if (!pProp)
        return;
    ReleasePen();
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODLineProperties*>(pProp);
    AssignSubValues(other, dwMask);
    // Without this a copied logical width would stand beside the old points.
    if (dwMask & MaskWidth)
        m_nWidthPoints = other.m_nWidthPoints;
}

BOOL CODLineProperties::IsEqual(const CODProperty* pProp) const
{
    // Also checks the class, which the cast below relies on.
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODLineProperties*>(pProp);
    return SubValuesEqual(other) && m_nWidthPoints == other.m_nWidthPoints;
}

size_t CODLineProperties::GetHashKey() const
{
    return CombineHash(HashSubValues(CODProperty::GetHashKey()), std::hash<int>()(m_nWidthPoints));
}
