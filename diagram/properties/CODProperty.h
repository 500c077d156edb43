#pragma once
// The base of every property object: a value (or a group of values) that answers to a property id.
// Property objects are counted: a new one starts at 0 and the Release that brings the count back to
// 0 deletes it. Shared objects (see CODPropertyCache) are never changed in place: a holder clones,
// changes the clone and shares the clone anew.
//
// Typed access that does not fit the class raises CODPropertyConversionException; the object is
// then unchanged.
#include "diagram/base/CODException.h"
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/CObject.h"
#include "platform/base/Variant.h"
#include <cstdint>

class CODPropertyCache;

class CODProperty : public CObject, public IQueryGuid, public IRefCount {
    DECLARE_SERIAL(CODProperty)
    friend class CODPropertyCache;

public:
    explicit CODProperty(int nId = -1) : m_nId(nId) { }
    CODProperty(const CODProperty& other)
        : CObject()
        , IQueryGuid()
        , IRefCount()
        , m_nId(other.m_nId)
        , m_nSubCount(other.m_nSubCount)
    {
    }
    ~CODProperty() override = default;

    // Assignment copies the id; the reference count and the cache mark stay the object's own.
    CODProperty& operator=(const CODProperty& other)
    {
        m_nId = other.m_nId;
        return *this;
    }

    // IQueryGuid answers IQueryGuid and IRefCount (composites answer their containers too).
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return ULONG(++m_nRefCount); }
    ULONG Release() override;

    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }

    // The record: a 32-bit schema word (1 on storing, ignored on loading) and the 32-bit id.
    void Serialize(CArchive& ar) override;

    // TRUE for the ids the object answers to: its own (a composite also its sub-ids). Not virtual:
    // every property lookup asks it of the objects it passes.
    BOOL HasId(int nId) const
    {
        const long long nPast = static_cast<long long>(nId) - m_nId;
        return nPast >= 0 && nPast <= m_nSubCount;
    }
    // One of 64 bits for an id, spread by its hash: the ids of the system are round numbers.
    static std::uint64_t IdBit(int nId) { return BitOf(std::uint32_t(nId)); }
    // The bits of every id the object answers to.
    std::uint64_t IdBits() const
    {
        if (m_nSubCount < 0 || m_nSubCount >= 64)
            return ~std::uint64_t(0);
        std::uint64_t bits = 0;
        for (int i = 0; i <= m_nSubCount; ++i)
            bits |= BitOf(std::uint32_t(m_nId) + std::uint32_t(i));
        return bits;
    }
    // A new object of the same class with the same id and values, count 0.
    virtual CODProperty* Clone() const;
    // Takes over values of another object of the same class, chosen by the mask bits of the class;
    // an object of another class is ignored. The base takes the id.
    virtual void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF);
    // TRUE when AssignFrom(pProp, dwMask), from an object pProp of this class and id, leaves this
    // object equal to pProp: a holder changing its object can then share pProp's values without
    // copying its own object first. FALSE (always safe) unless the class says otherwise.
    virtual BOOL TakesAllValues(DWORD dwMask) const;
    // TRUE for an object of the same class with the same id and values.
    virtual BOOL IsEqual(const CODProperty* pProp) const;
    // A hash of the class, the id and the values: objects that are IsEqual hash alike.
    virtual size_t GetHashKey() const;

    void GetText(CString& strValue) const { GetStringValue(strValue); }
    void SetText(LPCTSTR lpszValue) { SetStringValue(lpszValue); }

    // pValue must be empty (VT_EMPTY).
    virtual void GetValue(VARIANT* pValue) const;
    virtual void GetDWordValue(DWORD& dwValue) const;
    virtual void GetLongValue(LONG& lValue) const;
    virtual void GetIntValue(int& nValue) const;
    virtual void GetStringValue(CString& strValue) const;
    virtual void SetValue(const VARIANT& value);
    virtual void SetDWordValue(DWORD dwValue);
    virtual void SetLongValue(LONG lValue);
    virtual void SetIntValue(int nValue);
    virtual void SetStringValue(LPCTSTR lpszValue);

protected:
    // For a composite: the object answers to the nSubCount ids after its own as well.
    void SetSubCount(int nSubCount) { m_nSubCount = nSubCount; }
    // TRUE when the other object is of exactly this object's class.
    BOOL IsSameClass(const CODProperty* pProp) const
    {
        return pProp && pProp->GetRuntimeClass() == GetRuntimeClass();
    }
    static size_t CombineHash(size_t seed, size_t value)
    {
        return seed ^ (value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
    }

private:
    static std::uint64_t BitOf(std::uint32_t nId) { return std::uint64_t(1) << ((nId * 0x9E3779B1u) >> 26); }

    int m_nId;
    int m_nSubCount = 0;
    LONG m_nRefCount = 0;
    // The stamp of the cache that shares this object, or 0: a copy is never the cache's own.
    unsigned m_nCacheStamp = 0;
};
