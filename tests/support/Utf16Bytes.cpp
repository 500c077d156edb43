/*
 * Splits each UTF-16 unit by shifting, so the host's byte order never matters.
 */
#include "tests/support/Utf16Bytes.h"

std::string Utf16Bytes(const std::u16string& text, bool bBigEndian)
{
    std::string bytes = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        // 0x20AC becomes 20 AC big-endian, AC 20 little-endian.
        bytes += bBigEndian ? high : low;
        bytes += bBigEndian ? low : high;
    }
    return bytes;
}
