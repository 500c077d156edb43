#pragma once
// The common base of the bool, int and DWORD properties: one 32-bit value word, read by GetInt
// whatever the class, exchanged through the long and int typed accessors unchanged and stored as
// one 32-bit word after the property record.
#include "diagram/properties/CODProperty.h"

class CODIntValueProperty : public CODProperty {
public:
    int GetInt() const { return m_nValue; }

    void Serialize(CArchive& ar) override;
    // Takes the value of a property of the same class through SetIntValue; the id stays, the
    // mask is ignored.
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    BOOL TakesAllValues(DWORD) const override { return TRUE; }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

    void GetLongValue(LONG& lValue) const override { lValue = m_nValue; }
    void GetIntValue(int& nValue) const override { nValue = m_nValue; }
    void SetLongValue(LONG lValue) override { m_nValue = lValue; }
    void SetIntValue(int nValue) override { m_nValue = nValue; }

protected:
    CODIntValueProperty(int nId, int nValue) : CODProperty(nId), m_nValue(nValue) { }
    CODIntValueProperty(const CODIntValueProperty&) = default;
    CODIntValueProperty& operator=(const CODIntValueProperty&) = default;
    // pValue must be empty; raises otherwise.
    static void CheckEmpty(const VARIANT* pValue);

    int m_nValue;
};
