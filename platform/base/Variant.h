#pragma once
// OLE Automation variants and strings as the property code uses them. BSTR is UTF-16 with a
// 32-bit byte-length prefix in front of the characters and a terminating zero after them.
// VariantChangeType converts in the C locale (a '.' decimal point, whatever LC_NUMERIC says).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
};

// Flags of VariantChangeType: VARIANT_ALPHABOOL makes a boolean convert to the text "True" or
// "False" instead of "-1" or "0".
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02

#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
    };
};
typedef VARIANT VARIANTARG;

#define V_VT(v) ((v)->vt)
#define V_I4(v) ((v)->lVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_BSTR(v) ((v)->bstrVal)

BSTR SysAllocString(const OLECHAR* text);
// Copies length characters (zeros when text is null); the result is terminated.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// The borders between our UTF-8 text and BSTR: invalid UTF-8 and unpaired surrogates become U+FFFD.
// Utf8FromBstr reads up to the first zero character.
BSTR SysAllocStringFromUtf8(const char* text);
CString Utf8FromBstr(const OLECHAR* text);

void VariantInit(VARIANT* var);
// Frees what the variant owns and leaves it VT_EMPTY. E_INVALIDARG for a null pointer.
HRESULT VariantClear(VARIANT* var);
// dest becomes a deep copy of src (dest cleared first). src and dest may be the same.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Converts src into type vt and stores the result in dest (which may be src). On failure dest is
// unchanged: DISP_E_OVERFLOW when the value does not fit, DISP_E_TYPEMISMATCH when text is not a
// number (or a boolean word), DISP_E_BADVARTYPE for a type this program has no use for.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);
