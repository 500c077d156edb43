#include "diagram/properties/CODLineOrientation.h"
#include "platform/base/CArchive.h"
#include <functional>

IMPLEMENT_SERIAL(CODLineOrientation, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODLineOrientation> Accessor;
typedef CODLineOrientation LineOrientation;
constexpr int kLastHandle = 8;
}

CODLineOrientation::CODLineOrientation(int nId) : CODCompositeProperty(nId) { RegisterProperties(); }

CODLineOrientation::CODLineOrientation(const CODLineOrientation& other)
    : CODCompositeProperty(other)
    , m_nPercentAlong(other.m_nPercentAlong)
    , m_nAnchor(other.m_nAnchor)
    , m_nDistance(other.m_nDistance)
{
    RegisterProperties();
}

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

void CODLineOrientation::RegisterProperties()
{
    static bool s_bRegistered = false;
    RegisterOnce(s_bRegistered, [this] {
        return RegisterProperty(1, 22180, 22181,
                   std::make_shared<Accessor>(&LineOrientation::GetPercentAlong, &LineOrientation::SetPercentAlong),
                   VT_INT, OD_PROPFLAG_VALUE)
            && RegisterProperty(2, 22182, 22183,
                std::make_shared<Accessor>(&LineOrientation::GetAnchor, &LineOrientation::SetAnchor), VT_INT,
                OD_PROPFLAG_VALUE)
            && RegisterProperty(3, 22184, 22185,
                std::make_shared<Accessor>(&LineOrientation::GetDistance, &LineOrientation::SetDistance), VT_INT,
                OD_PROPFLAG_VALUE);
    });
}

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
    DWORD schema = 0;
    ar >> schema >> m_nPercentAlong >> m_nAnchor >> m_nDistance;
}

void CODLineOrientation::AssignFrom(const CODProperty* pProp, DWORD)
{
    if (!IsSameClass(pProp))
        return;
    *this = *static_cast<const CODLineOrientation*>(pProp);
}

BOOL CODLineOrientation::IsEqual(const CODProperty* pProp) const
{
    if (!CODProperty::IsEqual(pProp))
        return FALSE;
    const auto& other = *static_cast<const CODLineOrientation*>(pProp);
    return m_nPercentAlong == other.m_nPercentAlong && m_nAnchor == other.m_nAnchor
        && m_nDistance == other.m_nDistance;
}

size_t CODLineOrientation::GetHashKey() const
{
    size_t hash = CODProperty::GetHashKey();
    for (int value : { m_nPercentAlong, m_nAnchor, m_nDistance })
        hash = CombineHash(hash, std::hash<int>()(value));
    return hash;
}

int CODLineOrientation::GetSubKind(int nSubId) const
{
    switch (nSubId) {
    case 2:
        return SubUntyped;
    case 1:
    case 3:
        return SubInt;
    default:
        return SubNone;
    }
}
