#pragma once
// 128-bit interface and class ids with the Windows layout, written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (Data4 holds the last two groups byte by byte).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

constexpr bool IsEqualGUID(REFGUID a, REFGUID b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
constexpr bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL = { 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };

// Defines a constant, one per program (an inline variable), from the id's groups:
// DEFINE_GUID(IID_IFoo, 0x0BC88DA1, 0x295D, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59)
// for {0BC88DA1-295D-11D2-B329-006008AFE059}.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = { l, w1, w2, { b1, b2, b3, b4, b5, b6, b7, b8 } }

// Upper-case hexadecimal with braces.
CString GuidToString(REFGUID guid);
// Reads the braced form (hexadecimal digits of either case); FALSE, with guid unchanged, for
// anything else.
BOOL GuidFromString(const char* text, GUID& guid);
