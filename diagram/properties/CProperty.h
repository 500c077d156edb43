#pragma once
// The descriptor of one property (IProperty) with its own reference count. The texts are kept in
// UTF-8 and handed out as new BSTRs.
#include "diagram/base/CRefCountImpl.h"
#include "diagram/properties/IProperty.h"
#include "diagram/base/SmartPtr.h"

namespace foundation {

class CProperty : public CRefCountImpl<IProperty> {
public:
    // Type and flags start at 0, the enumeration at none.
    CProperty(int id, LPCTSTR name, LPCTSTR description, int tag = -1);
    CProperty(const CProperty&) = delete;
    CProperty& operator=(const CProperty&) = delete;

    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    int GetId() const override { return m_nId; }
    VARTYPE GetType() const override { return m_vt; }
    DWORD GetFlags() const override { return m_dwFlags; }
    BSTR GetName() const override;
    BSTR GetDescription() const override;
    int GetTag() const override { return m_nTag; }
    IEnumeration* GetEnumeration() const override;
    void SetType(VARTYPE vt) override { m_vt = vt; }

    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    // Takes one reference on the enumeration (null allowed).
    void SetEnumeration(IEnumeration* pEnum) { m_pEnum = pEnum; }
    // The name and the enumeration without copies, for the lookups of the property containers.
    const CString& GetNameText() const { return m_strName; }
    IEnumeration* PeekEnumeration() const { return m_pEnum; }

private:
    DWORD m_dwFlags = 0;
    int m_nId;
    VARTYPE m_vt = VT_EMPTY;
    CString m_strName;
    CString m_strDescription;
    SmartPtr<IEnumeration> m_pEnum;
    int m_nTag;
};

} // namespace foundation
