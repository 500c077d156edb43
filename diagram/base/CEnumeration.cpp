/*
 * Keeps value and text pairs in which each entry owns its VARIANT and its string. Both are copied
 * on the way in and on the way out, so callers keep and free their own, and the destructor frees
 * what the list holds. CBoolEnumeration fills itself through the same Add.
 */
#include "diagram/base/CEnumeration.h"

namespace foundation {

CEnumeration::~CEnumeration()
{
    // Entry has no destructor, so the vector alone would release neither values nor strings.
    for (Entry& entry : m_entries) {
        VariantClear(&entry.value);
        SysFreeString(entry.text);
    }
}

BOOL CEnumeration::QueryGuid(REFGUID guid, void** ppvObj)
{
    // No reference is added to the pointer handed out.
    if (guid == IID_IEnumeration || guid == IID_IQueryGuid) {
        *ppvObj = static_cast<IEnumeration*>(this);
        return TRUE;
    }
    if (guid == IID_IRefCount) {
        *ppvObj = static_cast<IRefCount*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

BOOL CEnumeration::GetValue(int index, VARIANT* pValue) const
{
    if (!IsValidIndex(index) || !pValue)
        return FALSE;
    return SUCCEEDED(VariantCopy(pValue, &m_entries[size_t(index)].value));
}

BOOL CEnumeration::SetValue(int index, const VARIANT& value)
{
    if (!IsValidIndex(index))
        return FALSE;
    return SUCCEEDED(VariantCopy(&m_entries[size_t(index)].value, &value));
}

BOOL CEnumeration::GetText(int index, BSTR* pText) const
{
    if (!IsValidIndex(index) || !pText)
        return FALSE;
    BSTR text = m_entries[size_t(index)].text;
    *pText = text ? SysAllocString(text) : nullptr;
    return TRUE;
}

BOOL CEnumeration::SetText(int index, LPCOLESTR text)
{
    if (!IsValidIndex(index))
        return FALSE;
    BSTR& stored = m_entries[size_t(index)].text;
    SysFreeString(stored);
    stored = text ? SysAllocString(text) : nullptr;
    return TRUE;
}

void CEnumeration::Add(const VARIANT& value, LPCOLESTR text)
{
    Entry entry;
    // VariantCopy clears its target first, so the target must already be a valid VARIANT.
    VariantInit(&entry.value);
    VariantCopy(&entry.value, &value);
    entry.text = text ? SysAllocString(text) : nullptr;
    // The vector's plain copy takes over the value and the string; the local entry frees nothing.
    m_entries.push_back(entry);
}

CBoolEnumeration::CBoolEnumeration()
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    const struct {
        VARIANT_BOOL value;
        const char* text;
    } choices[] = { { VARIANT_TRUE, "True" }, { VARIANT_FALSE, "False" } };
    for (const auto& choice : choices) {
        value.boolVal = choice.value;
        BSTR text = SysAllocStringFromUtf8(choice.text);
        Add(value, text);
        SysFreeString(text);
    }
}

} // namespace foundation
