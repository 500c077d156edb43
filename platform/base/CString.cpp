/*
 * The out-of-line part of CString, working on the single std::string member m_text. Null text
 * arguments are mostly taken as empty text, and the extracting methods clamp positions and counts
 * into range, while GetAt and SetAt refuse a bad index. Editing methods change m_text in place and
 * return either the string itself, for chaining, or a count or length. Formatting goes through
 * FormatV, which measures the result before writing it.
 */
#include "platform/base/CString.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// A fixed ASCII list rather than isspace, whose answer depends on the locale and which is
// undefined for negative char values, such as UTF-8 bytes where char is signed.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

// low wins when high is below it.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

} // namespace

char CString::GetAt(int index) const
{
    // The position just past the end is refused as well, so the terminating zero cannot be read or
    // overwritten through an index.
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_text[size_t(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_text[size_t(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text.push_back(ch);
    return *this;
}

void CString::Append(const char* text, int length)
{
    // Copies exactly length bytes, zero bytes included, so the caller must supply at least that
    // many.
    if (text && length > 0)
        m_text.append(text, size_t(length));
}

int CString::Compare(const char* other) const
{
    // strcmp promises only a sign, so the result is reduced to -1, 0 or 1. It stops at the first
    // zero byte, whereas operator== between two CStrings compares the full length.
    int result = std::strcmp(m_text.c_str(), other ? other : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const
{
    int result = strcasecmp(m_text.c_str(), other ? other : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // first is clamped before count, because the room left depends on it. On "abcdef", Mid(4, 5)
    // gives "ef" and Mid(-2, 3) gives "abc": a negative start becomes 0 without shortening the
    // count.
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    // Must be clamped before the subtraction: otherwise a count above the length would give a
    // negative start, and a negative count a start past the end.
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const
{
    // When every byte is in the set, n is npos and substr takes the whole text. An empty or null
    // set gives an empty result here, but the whole text in SpanExcluding.
    size_t n = m_text.find_first_not_of(set ? set : "");
    return CString(m_text.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = m_text.find_first_of(set ? set : "");
    return CString(m_text.substr(0, n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(ch, size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int CString::Find(const char* sub, int start) const
{
    // start may equal the length, unlike in the char overload, so an empty sub is still found at
    // the very end.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(sub, size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : int(at);
}

int CString::FindOneOf(const char* set) const
{
    size_t at = m_text.find_first_of(set ? set : "");
    return at == std::string::npos ? -1 : int(at);
}

// Case changes touch ASCII letters only, so UTF-8 sequences are never broken.
CString& CString::MakeUpper()
{
    for (char& ch : m_text)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower()
{
    for (char& ch : m_text)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

// Cutting the tail first leaves fewer bytes for TrimLeft to move down.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_text.size() && IsBlank(m_text[n]))
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    size_t n = m_text.find_first_not_of(ch);
    m_text.erase(0, n == std::string::npos ? m_text.size() : n);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    // npos means that the text consists only of bytes in the set, so all of it goes. An empty set
    // removes nothing.
    size_t n = m_text.find_first_not_of(set ? set : "");
    m_text.erase(0, n == std::string::npos ? m_text.size() : n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && IsBlank(m_text.back()))
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch)
{
    while (!m_text.empty() && m_text.back() == ch)
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t n = m_text.find_last_not_of(set ? set : "");
    m_text.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& ch : m_text)
        if (ch == from) {
            ch = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty needle matches at every position, so the loop below would not end.
    if (!from || !*from)
        return 0;
    // Copied before the text changes, so from and to may point into this very string.
    std::string needle(from), replacement(to ? to : "");
    int count = 0;
    for (size_t at = m_text.find(needle); at != std::string::npos; at = m_text.find(needle, at)) {
        m_text.replace(at, needle.size(), replacement);
        // Resumes after the inserted text, so a replacement that contains the needle is not
        // replaced again: "a" to "aa" on "aba" gives "aabaa" and a count of 2.
        at += replacement.size();
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return int(before - m_text.size());
}

int CString::Insert(int index, char ch)
{
    index = Clamp(index, 0, GetLength());
    m_text.insert(size_t(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = Clamp(index, 0, GetLength());
    m_text.insert(size_t(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // count is cut to what remains after index; a zero or negative count deletes nothing.
    if (index < GetLength() && count > 0)
        m_text.erase(size_t(index), size_t(std::min(count, GetLength() - index)));
    return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    // start is both cursor and end signal. Callers loop until it is -1; -1 passed back in ends at
    // once again.
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    std::string set(delimiters ? delimiters : "");
    size_t from = m_text.find_first_not_of(set, size_t(start));
    if (from == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_text.find_first_of(set, from);
    if (to == std::string::npos)
        to = m_text.size();
    // Steps past the delimiter. On "a,b" with ",", the calls return "a" with start 2, then "b"
    // with start 4, then an empty string with start -1. Since leading delimiters are skipped,
    // "a,,b" yields no empty token.
    start = int(to) + 1;
    return CString(m_text.substr(from, to - from));
}

void CString::FormatV(const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and args stays fresh for the real
    // write.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error leaves the string empty.
    if (needed < 0) {
        m_text.clear();
        return;
    }
    // One byte more for the terminating zero, which is not stored in m_text. Writing to a separate
    // buffer lets an argument point into this string's own text.
    std::vector<char> buffer(size_t(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text.assign(buffer.data(), size_t(needed));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // FormatV replaces its target, so the new text is built apart and then added; if formatting
    // fails, nothing is appended.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

char* CString::GetBuffer(int minLength)
{
    // Grows only, filling with zero bytes. GetLength counts that padding until ReleaseBuffer cuts
    // it off.
    if (minLength > GetLength())
        m_text.resize(size_t(minLength));
    return m_text.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize(size_t(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // Without a length the text ends at the first zero byte. An explicit length can shorten the
    // text but not extend it beyond the buffer.
    if (newLength < 0)
        newLength = int(std::strlen(m_text.c_str()));
    m_text.resize(size_t(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
CString operator+(const CString& a, char b) { return CString(a.m_text + b); }
CString operator+(char a, const CString& b) { return CString(a + b.m_text); }
