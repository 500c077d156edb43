#pragma once
// The reference count of an interface implementation: CRefCountImpl<IFoo> is an IFoo whose
// AddRef and Release count on one signed 32-bit count and delete the object (through its virtual
// destructor) when the count returns to 0. When IFoo has no IRefCount face of its own, one is added.
#include "diagram/base/IRefCount.h"
#include <type_traits>

template <class BASE, bool = std::is_base_of_v<IRefCount, BASE>>
class CRefCountImpl;

template <class BASE>
class CRefCountImpl<BASE, true> : public BASE {
public:
    using BASE::BASE;
    ULONG AddRef() override { return ULONG(++m_nRefCount); }
    ULONG Release() override
    {
        LONG count = --m_nRefCount;
        if (count == 0)
            delete this;
        return ULONG(count);
    }

protected:
    LONG m_nRefCount = 0;
};

template <class BASE>
class CRefCountImpl<BASE, false> : public BASE, public IRefCount {
public:
    using BASE::BASE;
    ULONG AddRef() override { return ULONG(++m_nRefCount); }
    ULONG Release() override
    {
        LONG count = --m_nRefCount;
        if (count == 0)
            delete this;
        return ULONG(count);
    }

protected:
    LONG m_nRefCount = 0;
};
