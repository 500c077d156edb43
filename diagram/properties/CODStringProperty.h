#pragma once
// A text property: exchanged as VT_BSTR and as text; stored in the archive's string form.
#include "diagram/properties/CODProperty.h"

class CODStringProperty : public CODProperty {
    DECLARE_SERIAL(CODStringProperty)

public:
    explicit CODStringProperty(int nId = -1, LPCTSTR lpszValue = nullptr) : CODProperty(nId), m_strValue(lpszValue) { }
    CODStringProperty(const CODStringProperty&) = default;
    CODStringProperty& operator=(const CODStringProperty&) = default;
    // Compares the values only.
    bool operator==(const CODStringProperty& other) const { return m_strValue == other.m_strValue; }

    CString GetString() const { return m_strValue; }

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODStringProperty(*this); }
    // Takes the whole text of a string property; the id stays.
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    // Same id and the same text, compared byte for byte.
    BOOL TakesAllValues(DWORD) const override { return TRUE; }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

    // Raises, like the other classes, when pValue is not empty.
    void GetValue(VARIANT* pValue) const override;
    void SetValue(const VARIANT& value) override;
    void GetStringValue(CString& strValue) const override { strValue = m_strValue; }
    void SetStringValue(LPCTSTR lpszValue) override { m_strValue = lpszValue; }

private:
    CString m_strValue;
};
