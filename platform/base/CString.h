/*
 * Wraps one std::string and gives it an interface of int indexes and const char* arguments. The
 * text moves freely in and out through implicit constructors and the conversion to const char*.
 * Searches report -1 when nothing is found. Writing straight into the storage follows a fixed
 * order: GetBuffer or GetBufferSetLength, then the write, then ReleaseBuffer to settle the length.
 */
#pragma once
// The class library's string: 8-bit text, always UTF-8 here. Indexes and lengths count bytes.
#include "platform/base/WinTypes.h"
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") { }
    // Takes length bytes without looking for a terminator, so zero bytes inside are kept; null
    // text or a length of zero or less gives an empty string.
    CString(const char* text, int length) : m_text(text ? text : "", text && length > 0 ? size_t(length) : 0) { }
    CString(char ch, int repeat = 1) : m_text(repeat > 0 ? size_t(repeat) : 0, ch) { }
    CString(const std::string& text) : m_text(text) { }
    CString(std::string&& text) : m_text(std::move(text)) { }
    CString(std::string_view text) : m_text(text) { }

    int GetLength() const { return int(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    // Returns a copy of the byte, checked by GetAt; changes go through SetAt.
    char operator[](int index) const { return GetAt(index); }
    const char* GetString() const { return m_text.c_str(); }
    // The pointer belongs to this string and may dangle once the string is changed or destroyed.
    operator const char*() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    void Append(const char* text, int length);
    void AppendChar(char ch) { m_text.push_back(ch); }

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    // Plain byte order, with no locale rules.
    int Collate(const char* other) const { return Compare(other); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString Tokenize(const char* delimiters, int& start) const;

    // The hidden this is argument 1, hence format is 2 and the values start at 3. A CString among
    // the values is not converted to const char*; pass GetString().
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Uses up args: the caller still calls va_end, and must not read further values from the list.
    void FormatV(const char* format, va_list args);
    // The text of a string-table entry (platform/sys/CStringTable.cpp); FALSE, leaving the string
    // unchanged, when no layer registered the id.
    BOOL LoadString(UINT id);

    // Gives a writable buffer of at least minLength bytes; ReleaseBuffer takes the text back.
    char* GetBuffer(int minLength = 0);
    // Sets the length exactly, cutting or zero-filling, so ReleaseBuffer is needed only if the
    // text written is shorter.
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // Null equals the empty string. This overload and its mirror below compare text directly,
    // without building a temporary CString.
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_text != b.m_text; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_text > b.m_text; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_text <= b.m_text; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_text >= b.m_text; }

private:
    std::string m_text;
};

// Lets CString be a key in the standard unordered containers. It hashes the same bytes that
// operator== compares, so equal strings get equal hashes.
template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.Str()); }
};
