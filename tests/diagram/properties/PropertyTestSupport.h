/*
 * Ties the lifetime of a VARIANT or BSTR to a scope, so a failed ASSERT that leaves a test early
 * still frees it. The static setters work on any VARIANT and clear its old contents first, so one
 * variable can serve several steps without losing a BSTR.
 */
#pragma once
// Helpers of the property tests: variants and BSTRs that free themselves, and archives in memory.
#include "tests/support/ArchiveBytes.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/Variant.h"
#include <functional>
#include <vector>

struct ScopedVariant : VARIANT {
    ScopedVariant() { VariantInit(this); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ~ScopedVariant() { VariantClear(this); }

    static void Int(VARIANT& v, VARTYPE vt, LONG value)
    {
        VariantClear(&v);
        v.vt = vt;
        v.lVal = value;
    }
    static void Bool(VARIANT& v, bool value)
    {
        VariantClear(&v);
        v.vt = VT_BOOL;
        v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    static void Text(VARIANT& v, const char* text)
    {
        VariantClear(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringFromUtf8(text);
    }
};

struct ScopedBstr {
    explicit ScopedBstr(const char* text = nullptr) : p(text ? SysAllocStringFromUtf8(text) : nullptr) { }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    ~ScopedBstr() { SysFreeString(p); }
    CString Utf8() const { return Utf8FromBstr(p); }
    // Open to callers so that a BSTR returned by a call can be stored here for the destructor to
    // free; assigning over one already held would lose it.
    BSTR p;
};

// Little-endian words as expected bytes.
inline Bytes Words(std::initializer_list<DWORD> words)
{
    Bytes bytes;
    for (DWORD w : words)
        PutU32(bytes, w);
    return bytes;
}
