#pragma once
#include "kdfuncn/CKdLargeAllocator.h"

#include <string>
#include <string_view>

// Turns the bytes of a GEDCOM file into UTF-8 text. The encoding comes from a byte-order mark, the
// zero bytes of UTF-16 without one, or else the header's CHAR line; an 8-bit file labelled ASCII,
// ANSI or Latin-1 that is in fact valid UTF-8 is read as UTF-8. Control characters other than CR and
// LF become blanks, so the text never holds the codes the records use as escapes; zero bytes (the
// padding of a damaged file) are passed over.
class CKdTextDecoder {
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE, Ansel, Windows1252, Ibm437 };

    static Encoding Detect(std::string_view bytes);
    // Whether the file's first bytes show UTF-16, whose text holds zero bytes.
    static bool StartsAsUtf16(std::string_view bytes);
    // Takes the file image; text that needs no change (clean UTF-8, plain ASCII) is handed back without a copy.
    static CKdLargeText Decode(CKdLargeText&& bytes);
    static CKdLargeText Decode(std::string_view bytes, Encoding encoding);

private:
    static std::string HeaderCharset(std::string_view bytes);
    static bool IsUtf8WithMultibyte(std::string_view bytes);
    static bool IsCleanUtf8(std::string_view bytes);
};
