#pragma once
// Numbers and texts as messages show them to a person.
#include "platform/base/CString.h"

// 1234567 as "1,234,567".
CString GroupedNumber(long long number);

// The text whole when it has at most `most` bytes; else its start and its end with "..." between them,
// at most `most` bytes in all and never cutting a UTF-8 sequence: a path of megabytes named in a
// message stays one that a person can read.
CString ShortenedText(const CString& text, int most = 120);
