#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// One record of the library's answers: fields separated by '|'. Text from the database is escaped so
// that it cannot break a record or be read as template markup by the caller: '~' becomes the code 1,
// '|' the code 2, '<' the code 3 and '>' the code 4 (in a memo a line break becomes two codes 2, the
// memo's part separator; elsewhere a blank). A field of database text keeps at
// most kFieldLimit bytes; a memo at most the memo limit. Every cut falls on a UTF-8 character boundary.
class CKdRecord {
public:
    static constexpr size_t kFieldLimit = 2000;

    // Room for a usual record from the start, so that it is not grown field by field.
    CKdRecord() { m_text.reserve(256); }

    CKdRecord& Text(std::string_view text);       // database text, escaped
    CKdRecord& Own(std::string_view text);        // the library's own text (numbers, marks, pieces)
    CKdRecord& Number(long long number);
    CKdRecord& Char(char c);                       // one character, or an empty field for 0
    // The memo field; it is also the first to be shortened when the record would not fit a buffer.
    CKdRecord& Memo(std::string_view text, size_t limit);

    // Writes the record, terminated, into a buffer of the given size (at least 1), cutting it if needed.
    void WriteTo(char* buffer, size_t size) const;
    const std::string& Str() const { return m_text; }

    // Appends text with the escapes above; at most limit bytes.
    static void AppendEscaped(std::string& out, std::string_view text, size_t limit, bool memo);
    // The largest length not above max that ends on a UTF-8 character boundary of text.
    static size_t Utf8Cut(std::string_view text, size_t max);
    // Copies text, terminated and cut at a character boundary, into a buffer of the given size.
    static void Copy(char* buffer, size_t size, std::string_view text);

private:
    void Separator();

    std::string m_text;
    bool m_first = true;
    size_t m_memoBegin = std::string::npos, m_memoEnd = 0;
};
