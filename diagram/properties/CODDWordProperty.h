#pragma once
// A DWORD property (a colour, for one): exchanged as VT_I4 (not VT_UI4) and as signed decimal text.
#include "diagram/properties/CODIntValueProperty.h"

class CODDWordProperty : public CODIntValueProperty {
    DECLARE_SERIAL(CODDWordProperty)

public:
    explicit CODDWordProperty(int nId = -1, DWORD dwValue = 0) : CODIntValueProperty(nId, int(dwValue)) { }
    CODDWordProperty(const CODDWordProperty&) = default;
    CODDWordProperty& operator=(const CODDWordProperty&) = default;
    // Compares the values only.
    bool operator==(const CODDWordProperty& other) const { return m_nValue == other.m_nValue; }

    CODProperty* Clone() const override { return new CODDWordProperty(*this); }
    void GetValue(VARIANT* pValue) const override;
    // Unsigned variants are taken bit for bit, so 0xFFFFFFFF fits.
    void SetValue(const VARIANT& value) override;
    void GetDWordValue(DWORD& dwValue) const override { dwValue = DWORD(m_nValue); }
    void SetDWordValue(DWORD dwValue) override { m_nValue = int(dwValue); }
    void GetStringValue(CString& strValue) const override;
    void SetStringValue(LPCTSTR lpszValue) override;
};
