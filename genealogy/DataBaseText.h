#pragma once
// Small text rules shared by the readers of the database layer.
#include "platform/base/CString.h"

namespace DataBaseText {

// The no-break space (code 160 in the database's home code page), in UTF-8.
inline constexpr const char* noBreakSpace = "\xC2\xA0";

// A library mark is true when it is exactly "T", "Y" or "1".
bool IsTrueMark(const CString& mark);

// The decimal number at the start of the text (blanks and a sign allowed before it), held within
// 0..limit for a count or size read from a file: no overflow whatever the digits.
int BoundedNumber(const char* text, int limit);
// The same for a number that may be negative, held within int.
int LeadingNumber(const char* text);

// White space (and no-break spaces) trimmed from both ends.
CString TrimWhite(const CString& text);
CString TrimWhiteRight(const CString& text);
// Trailing commas and the white space around them removed.
CString TrimTrailingCommas(const CString& text);

// At most the given number of bytes from the start, never cutting a UTF-8 sequence.
CString Utf8Left(const CString& text, int bytes);

// The library's codes turned back into the characters of the database text they stand for: 1 '~',
// 2 '|', 3 '<', 4 '>'. A text is turned back only where it is shown, after every split at '~' or '|'
// and every template scan, so that no character of a value is taken for a separator or a group mark.
CString Unescape(const CString& text);

} // namespace DataBaseText

namespace DataBaseText {

// In capitals, every letter (not only ASCII ones): names and month names are UTF-8.
CString Upper(const CString& text);

// The byte length of the UTF-8 character at the start of the text (1 for a byte that starts none).
int FirstCharacterLength(const CString& text);

} // namespace DataBaseText
