/*
 * Converts ids to and from their 38-character braced text. Writing is one formatted print; reading
 * walks a pattern in step with the text, gathers 32 hexadecimal digits into 16 bytes, and
 * assembles the fields from them once the whole text has passed.
 */
#include "platform/base/Guid.h"
#include <cstdio>
#include <cstring>

CString GuidToString(REFGUID g)
{
    // 38 characters and the terminating zero take 39 of the 40 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
        unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
        g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

BOOL GuidFromString(const char* text, GUID& guid)
{
    // Every character of the braced form: 'x' a hexadecimal digit, anything else itself.
    static const char pattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (text == nullptr || std::strlen(text) != sizeof pattern - 1)
        return FALSE;
    BYTE bytes[16];
    int nibbles = 0;
    for (size_t i = 0; pattern[i]; ++i) {
        char c = text[i];
        if (pattern[i] != 'x') {
            if (c != pattern[i])
                return FALSE;
            continue;
        }
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return FALSE;
        // The first digit of a pair assigns the byte, replacing what the uninitialised array held,
        // and the second fills the low half: "A3" gives 0xA0, then 0xA3.
        if (nibbles % 2 == 0)
            bytes[nibbles / 2] = BYTE(value << 4);
        else
            bytes[nibbles / 2] |= BYTE(value);
        ++nibbles;
    }
    // The groups read as big-endian numbers, the way they are written.
    guid.Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    guid.Data2 = WORD(bytes[4] << 8 | bytes[5]);
    guid.Data3 = WORD(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return TRUE;
}
