#pragma once
// A BOOL property: exchanged as VT_BOOL and as the texts "TRUE" and "FALSE". The variant and text
// setters store 1 or 0; the typed setters store the integer unchanged.
#include "diagram/properties/CODIntValueProperty.h"

class CODBoolProperty : public CODIntValueProperty {
    DECLARE_SERIAL(CODBoolProperty)

public:
    explicit CODBoolProperty(int nId = -1, BOOL bValue = FALSE) : CODIntValueProperty(nId, bValue) { }
    CODBoolProperty(const CODBoolProperty&) = default;
    CODBoolProperty& operator=(const CODBoolProperty&) = default;
    // Compares the values only.
    bool operator==(const CODBoolProperty& other) const { return m_nValue == other.m_nValue; }

    CODProperty* Clone() const override { return new CODBoolProperty(*this); }
    void GetValue(VARIANT* pValue) const override;
    void SetValue(const VARIANT& value) override;
    void GetStringValue(CString& strValue) const override;
    // TRUE for "TRUE" or "YES" in any case, or exactly "1"; FALSE for anything else.
    void SetStringValue(LPCTSTR lpszValue) override;
};
