#pragma once
// Text as an editor saves it as "Unicode": UTF-16 after its byte-order mark.
#include <string>

// The text's UTF-16 units after the byte-order mark, little-endian unless asked otherwise.
std::string Utf16Bytes(const std::u16string& text, bool bBigEndian = false);
