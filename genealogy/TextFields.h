#pragma once
// Splitting the texts the database library returns into their fields and tokens.
#include "platform/base/CString.h"
#include <string_view>
#include <vector>

// Field n (from 0) of the text cut at every delimiter character, empty fields counted:
// "a||b" at '|' gives "a", "", "b", then "".
CString GetDelimitedField(const CString& text, int n, char delimiter);

// Every field of the text, numbered as GetDelimitedField numbers them, for a reader of many fields of
// one text (each GetDelimitedField walks the text from its start). The views point into the text.
std::vector<std::string_view> SplitDelimitedFields(const CString& text, char delimiter);
// Field n of split fields: "" past the last, as GetDelimitedField answers.
CString FieldAt(const std::vector<std::string_view>& fields, int n);

// Token n (from 0) of the text cut at any of the delimiter characters, where delimiters at the start
// are skipped and a run of them counts as one: "  1 0   B" at " " gives "1", "0", "B", then "".
CString GetToken(const CString& text, int n, const char* delimiters);

// Token n (from 0) of the text cut at each occurrence of the delimiter text; delimiters at the start
// of the rest are skipped, so a run of them counts as one: "a||||b" at "||" gives "a", "b", then "".
CString GetStringToken(const CString& text, int n, const char* delimiter);
