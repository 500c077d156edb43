/*
 * Implements a set of nine flags that is also a container of nine sub-properties. The first object
 * constructed fills a property map shared by the whole class, whose accessors reach the flags
 * through the named getters and setters. Storing, copying, comparing and hashing walk the flag
 * array directly. Array index i therefore ties together sub-id i + 1, mask bit 1 << i and the
 * position in the archive, and these must change together.
 */
#include "diagram/properties/CODEditProperties.h"
#include "diagram/base/CEnumeration.h"
#include "platform/base/CArchive.h"
#include <algorithm>
#include <functional>

IMPLEMENT_SERIAL(CODEditProperties, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CPropertyAccessor<CODEditProperties> Accessor;
typedef CODEditProperties Edit;
}

// The class has no SubProperties table, so the base constructor registers no rows and the class
// has to register its own.
CODEditProperties::CODEditProperties(int nId) : CODCompositeProperty(nId) { RegisterProperties(); }

CODEditProperties::CODEditProperties(const CODEditProperties& other) : CODCompositeProperty(other)
{
    std::copy(std::begin(other.m_flags), std::end(other.m_flags), m_flags);
    RegisterProperties();
}

CODEditProperties& CODEditProperties::operator=(const CODEditProperties& other)
{
    CODCompositeProperty::operator=(other);
    std::copy(std::begin(other.m_flags), std::end(other.m_flags), m_flags);
    return *this;
}

// A function-local static, so the map exists by the time the first constructor needs it, whatever
// the order of static initialisation.
PropertyMap& CODEditProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODEditProperties::RegisterProperties()
{
    static bool s_bRegistered = false;
    // The flag is set only when the lambda returns true, so a return of false part way leaves no
    // half-filled map behind.
    RegisterOnce(s_bRegistered, [this] {
        // Row i serves sub-id i + 1, so the rows must keep the order of m_flags.
        static const struct {
            Accessor::IntGetter get;
            Accessor::IntSetter set;
        } members[kSubCount] = {
            { &Edit::GetEditReadOnly, &Edit::SetEditReadOnly },
            { &Edit::GetCanSelect, &Edit::SetCanSelect },
            { &Edit::GetCanMove, &Edit::SetCanMove },
            { &Edit::GetCanRotate, &Edit::SetCanRotate },
            { &Edit::GetCanScale, &Edit::SetCanScale },
            { &Edit::GetCanStretch, &Edit::SetCanStretch },
            { &Edit::GetCanEditProps, &Edit::SetCanEditProps },
            { &Edit::GetCanContain, &Edit::SetCanContain },
            { &Edit::GetCanEditVertices, &Edit::SetCanEditVertices },
        };
        // One enumeration for all nine; the descriptors hold it, the attempt's own reference goes
        // with this pointer whatever the outcome.
        SmartPtr<foundation::CBoolEnumeration> pBools = new foundation::CBoolEnumeration;
        // Each sub-property takes two string ids: i = 0 registers sub-id 1 with 22156 and 22157, i
        // = 8 registers sub-id 9 with 22172 and 22173.
        for (int i = 0; i < kSubCount; ++i) {
            UINT nNameId = UINT(22156 + 2 * i);
            if (!RegisterProperty(i + 1, nNameId, nNameId + 1,
                    std::make_shared<Accessor>(members[i].get, members[i].set), VT_BOOL, OD_PROPFLAG_CHOICE,
                    pBools))
                return false;
        }
        return true;
    });
}

void CODEditProperties::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        // The schema number goes ahead of the flags, and no flag count is stored, so changing
        // kSubCount or the flag order changes the archive layout.
        ar << DWORD(1);
        for (BOOL flag : m_flags)
            ar << flag;
        return;
    }
    // Read to move the archive past the number; the flags are read the same way whatever its
    // value.
    DWORD schema = 0;
    ar >> schema;
    for (BOOL& flag : m_flags)
        ar >> flag;
}

void CODEditProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    // This test must come before the cast below; an object of another class is ignored without an
    // error.
    if (!IsSameClass(pProp))
        return;
    const auto& other = *static_cast<const CODEditProperties*>(pProp);
    for (int i = 0; i < kSubCount; ++i) {
        // A mask of 0x5 copies m_flags[0] and m_flags[2] and leaves the other seven alone; the
        // default 0xFFFF copies all nine.
        if (dwMask & (1u << i))
            m_flags[i] = other.m_flags[i];
    }
}

BOOL CODEditProperties::IsEqual(const CODProperty* pProp) const
{
    // The base comparison runs first, and the short circuit keeps the cast from being reached when
    // it fails.
    return CODProperty::IsEqual(pProp)
        && std::equal(std::begin(m_flags), std::end(m_flags), static_cast<const CODEditProperties*>(pProp)->m_flags);
}

// Hashes the same raw flag values that IsEqual compares, so equal flags add the same contribution.
size_t CODEditProperties::GetHashKey() const
{
    size_t hash = CODProperty::GetHashKey();
    for (BOOL flag : m_flags)
        hash = CombineHash(hash, std::hash<int>()(flag));
    return hash;
}
