#pragma once
// An int property: exchanged as VT_I4 and as decimal text.
#include "diagram/properties/CODIntValueProperty.h"

class CODIntProperty : public CODIntValueProperty {
    DECLARE_SERIAL(CODIntProperty)

public:
    explicit CODIntProperty(int nId = -1, int nValue = 0) : CODIntValueProperty(nId, nValue) { }
    CODIntProperty(const CODIntProperty&) = default;
    CODIntProperty& operator=(const CODIntProperty&) = default;
    // Compares the values only.
    bool operator==(const CODIntProperty& other) const { return m_nValue == other.m_nValue; }

    CODProperty* Clone() const override { return new CODIntProperty(*this); }
    void GetValue(VARIANT* pValue) const override;
    void SetValue(const VARIANT& value) override;
    void GetStringValue(CString& strValue) const override;
    // The leading decimal integer of the text, 0 when there is none.
    void SetStringValue(LPCTSTR lpszValue) override;

    // The leading decimal integer of a text (optional blanks and sign), clamped to the int range;
    // 0 when there is none. Shared with the DWORD property.
    static int ParseLeadingInt(LPCTSTR lpszValue);
};
