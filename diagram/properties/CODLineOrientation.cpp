/*
 * Keeps three integers that place a label along a link and carries them through accessors, archive
 * and copies. Comparison and hashing go through the composite base helpers and the sub-property
 * table. Assignment bypasses the table: AssignFrom ends in operator=, which copies all three
 * values.
 */
#include "diagram/properties/CODLineOrientation.h"
#include "platform/base/CArchive.h"
#include <functional>

IMPLEMENT_SERIAL(CODLineOrientation, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODLineOrientation> Accessor;
typedef CODLineOrientation LineOrientation;
constexpr int kLastHandle = 8;
}

CODLineOrientation::CODLineOrientation(int nId) : CODCompositeProperty(nId) { }

CODLineOrientation::CODLineOrientation(const CODLineOrientation& other)
    : CODCompositeProperty(other)
    , m_nPercentAlong(other.m_nPercentAlong)
    , m_nAnchor(other.m_nAnchor)
    , m_nDistance(other.m_nDistance)
{
}

// The base assignment is deliberately absent from the steps here: calling it would take over the
// other's id as well. Self-assignment needs no test, as only plain integers are copied.
CODLineOrientation& CODLineOrientation::operator=(const CODLineOrientation& other)
{
    m_nPercentAlong = other.m_nPercentAlong;
    m_nAnchor = other.m_nAnchor;
    m_nDistance = other.m_nDistance;
    return *this;
}

PropertyMap& CODLineOrientation::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// A further value also has to be added to the copy constructor, operator= and Serialize, which
// name the members themselves.
std::span<const CODLineOrientation::SubProperty> CODLineOrientation::SubProperties()
{
    // AssignFrom takes all three whatever the mask, so the rows have no mask bits.
    static const SubProperty table[] = {
        { 1, 22180, 22181, Accessor(&LineOrientation::GetPercentAlong, &LineOrientation::SetPercentAlong), VT_INT,
            OD_PROPFLAG_VALUE, &LineOrientation::m_nPercentAlong, 0 },
        { 2, 22182, 22183, Accessor(&LineOrientation::GetAnchor, &LineOrientation::SetAnchor), VT_INT,
            OD_PROPFLAG_VALUE, SubMember(&LineOrientation::m_nAnchor, SubUntyped), 0 },
        { 3, 22184, 22185, Accessor(&LineOrientation::GetDistance, &LineOrientation::SetDistance), VT_INT,
            OD_PROPFLAG_VALUE, &LineOrientation::m_nDistance, 0 },
    };
    return table;
}

// 8 is accepted and 9 leaves the anchor unchanged. Loading does not pass through this test.
void CODLineOrientation::SetAnchor(int nAnchor)
{
    if (nAnchor >= 0 && nAnchor <= kLastHandle)
        m_nAnchor = nAnchor;
}

void CODLineOrientation::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(1) << m_nPercentAlong << m_nAnchor << m_nDistance;
        return;
    }
    // The schema number is read to step past it; the reads must keep the order of the writes.
    DWORD schema = 0;
    ar >> schema >> m_nPercentAlong >> m_nAnchor >> m_nDistance;
}

void CODLineOrientation::AssignFrom(const CODProperty* pProp, DWORD)
{
    if (!IsSameClass(pProp))
        return;
    *this = *static_cast<const CODLineOrientation*>(pProp);
}

// The base test guards the cast, so it has to stay on the left of the &&.
BOOL CODLineOrientation::IsEqual(const CODProperty* pProp) const
{
    return CODProperty::IsEqual(pProp) && SubValuesEqual(*static_cast<const CODLineOrientation*>(pProp));
}

size_t CODLineOrientation::GetHashKey() const { return HashSubValues(CODProperty::GetHashKey()); }
