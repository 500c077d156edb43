/*
 * Builds a record in one growing string and copies it, cut if need be, into a caller's fixed
 * buffer. Each field method calls Separator first and then appends: database text goes through
 * AppendEscaped, the rest goes in as it stands. Memo also notes where its bytes lie, so that
 * WriteTo can shorten that field alone. Every cut is made by Utf8Cut.
 */
#include "kdfuncn/CKdRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// A flag, not an empty m_text, marks the first field, because that field may itself be empty:
// Own("").Own("x") must give "|x".
void CKdRecord::Separator()
{
    if (!m_first)
        m_text += '|';
    m_first = false;
}

// Steps back while the byte at the cut continues a character (bits 10xxxxxx). For a two-byte
// letter and max 1 the answer is 0.
size_t CKdRecord::Utf8Cut(std::string_view text, size_t max)
{
    if (max >= text.size())
        return text.size();
    while (max > 0 && (static_cast<unsigned char>(text[max]) & 0xC0) == 0x80)
        --max;
    return max;
}

namespace {

bool NeedsEscape(char c) { return c == '~' || c == '|' || c == '<' || c == '>' || c == '\n'; }

} // namespace

void CKdRecord::AppendEscaped(std::string& out, std::string_view text, size_t limit, bool memo)
{
    const size_t start = out.size();
    // Appending stops a few bytes past the limit: the cut below looks only at the bytes up to it.
    const size_t enough = limit > SIZE_MAX - 4 ? SIZE_MAX : limit + 4;
    size_t at = 0;
    while (at < text.size() && out.size() - start < enough) {
        // A run without escapes goes in whole.
        size_t end = at;
        while (end < text.size() && !NeedsEscape(text[end]))
            ++end;
        out.append(text.substr(at, std::min(end - at, enough - (out.size() - start))));
        if (end == text.size() || out.size() - start >= enough)
            break;
        switch (text[end]) {
        case '~': out += '\x01'; break;
        case '|': out += '\x02'; break;
        case '<': out += '\x03'; break;
        case '>': out += '\x04'; break;
        default: out += memo ? "\x02\x02" : " "; break;
        }
        at = end + 1;
    }
    // The limit counts only what this call appended; what out held before is left alone.
    if (out.size() - start > limit)
        out.resize(start + Utf8Cut(std::string_view(out).substr(start), limit));
}

CKdRecord& CKdRecord::Text(std::string_view text)
{
    Separator();
    AppendEscaped(m_text, text, kFieldLimit, false);
    return *this;
}

CKdRecord& CKdRecord::Own(std::string_view text)
{
    Separator();
    m_text += text;
    return *this;
}

CKdRecord& CKdRecord::Number(long long number)
{
    Separator();
    m_text += std::to_string(number);
    return *this;
}

CKdRecord& CKdRecord::Char(char c)
{
    Separator();
    if (c)
        m_text += c;
    return *this;
}

CKdRecord& CKdRecord::Memo(std::string_view text, size_t limit)
{
    Separator();
    m_memoBegin = m_text.size();
    AppendEscaped(m_text, text, limit, true);
    m_memoEnd = m_text.size();
    return *this;
}

void CKdRecord::Copy(char* buffer, size_t size, std::string_view text)
{
    if (!buffer || size == 0)
        return;
    const size_t n = Utf8Cut(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void CKdRecord::WriteTo(char* buffer, size_t size) const
{
    if (!buffer || size == 0)
        return;
    if (m_text.size() < size || m_memoBegin == std::string::npos) {
        Copy(buffer, size, m_text);
        return;
    }
    // Too long: the memo gives way first, so that the fields after it survive.
    const size_t over = m_text.size() + 1 - size;
    const std::string_view memo = std::string_view(m_text).substr(m_memoBegin, m_memoEnd - m_memoBegin);
    // With 120 bytes for a buffer of 100, over is 21 (the terminator counts), so a memo of 50
    // keeps at most 29. A memo no longer than over goes entirely, and Copy cuts the rest at its
    // end.
    const size_t keep = memo.size() > over ? Utf8Cut(memo, memo.size() - over) : 0;
    std::string shorter = m_text.substr(0, m_memoBegin);
    shorter.append(memo.substr(0, keep));
    shorter.append(m_text, m_memoEnd, std::string::npos);
    Copy(buffer, size, shorter);
}
