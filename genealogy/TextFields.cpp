/*
 * Cuts database texts into numbered pieces in two ways. The field functions count every delimiter,
 * so empty fields keep their numbers, while the token functions skip runs of delimiters and never
 * return an empty token from between them. A number out of range gives an empty string throughout,
 * so a caller cannot tell a missing piece from an empty field.
 */
#include "genealogy/TextFields.h"
#include <algorithm>
#include <cstring>
#include <string>

CString GetDelimitedField(const CString& text, int n, char delimiter)
{
    if (n < 0)
        return CString();
    const std::string& s = text.Str();
    size_t start = 0;
    for (int field = 0; field < n; ++field) {
        size_t next = s.find(delimiter, start);
        if (next == std::string::npos)
            return CString();
        start = next + 1;
    }
    size_t end = s.find(delimiter, start);
    return CString(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::vector<std::string_view> SplitDelimitedFields(const CString& text, char delimiter)
{
    // The views stay valid only while the caller's text lives unchanged.
    const std::string_view s = text.Str();
    std::vector<std::string_view> fields;
    // One field more than there are delimiters: "a|b|" gives "a", "b" and "", and an empty text
    // gives one empty field.
    fields.reserve(size_t(std::count(s.begin(), s.end(), delimiter)) + 1);
    for (size_t start = 0;;) {
        const size_t end = s.find(delimiter, start);
        fields.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

CString FieldAt(const std::vector<std::string_view>& fields, int n)
{
    return n >= 0 && size_t(n) < fields.size() ? CString(fields[size_t(n)]) : CString();
}

CString GetToken(const CString& text, int n, const char* delimiters)
{
    if (n < 0)
        return CString();
    const std::string& s = text.Str();
    // With no delimiters the set is empty, and token 0 is the whole text.
    std::string set = delimiters ? delimiters : "";
    size_t start = 0;
    for (int token = 0;; ++token) {
        start = s.find_first_not_of(set, start);
        if (start == std::string::npos)
            return CString();
        size_t end = s.find_first_of(set, start);
        if (token == n)
            return CString(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return CString();
        // The next token search starts on the delimiter itself, and the skip at the top of the
        // loop passes the whole run.
        start = end;
    }
}

CString GetStringToken(const CString& text, int n, const char* delimiter)
{
    if (n < 0)
        return CString();
    std::string_view rest = text.Str();
    std::string_view cut = delimiter ? delimiter : "";
    // An empty delimiter must leave here: it would match at the front forever in the skipping loop
    // below.
    if (cut.empty())
        return n == 0 ? text : CString();
    for (int token = 0;; ++token) {
        // Skip whole delimiters: skipping a single character would leave the tail of a longer
        // delimiter (the '|' of "||") at the front of the next token.
        while (rest.substr(0, cut.size()) == cut)
            rest.remove_prefix(cut.size());
        if (rest.empty())
            return CString();
        // The search goes from the left, so "a|||b" at "||" gives "a" and then "|b".
        size_t end = rest.find(cut);
        if (token == n)
            return CString(rest.substr(0, end));
        if (end == std::string_view::npos)
            return CString();
        rest.remove_prefix(end + cut.size());
    }
}
