/*
 * Reads text in one forward pass: LineEnd finds where a line stops, ParseLine cuts it into level,
 * reference, tag and value, and NextRecord gathers lines into a record until the next level-0
 * line, which it holds back for the following call. LineEnd loads the bit masks of one 64-byte
 * chunk at a time, and HasAt and TagEnd reuse them, so they must run after LineEnd for the same
 * line. Tags and unjoined values are views into the text, which must outlive the records.
 */
#include "kdfuncn/CGedcomReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A file holds millions of lines: the steps of reading one are kept in one loop.
#define KD_HOT [[gnu::always_inline]] inline

namespace {

constexpr size_t kChunk = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsContinuation(std::string_view tag, bool& conc)
{
    if (tag.size() != 4 || tag[0] != 'C' || tag[1] != 'O' || tag[2] != 'N')
        return false;
    // Both tags continue a value; conc tells the caller to add no line break before the text.
    conc = tag[3] == 'C';
    return conc || tag[3] == 'T';
}

} // namespace

CGedcomReader::CGedcomReader(std::string_view text)
    : m_text(text)
{
}

// Bit i of each mask stands for byte chunk + i. A last chunk shorter than 64 bytes takes the byte
// loop, which keeps reads inside the text and leaves the bits past its end at 0.
void CGedcomReader::MarkChunk(size_t chunk)
{
    const char* const text = m_text.data() + chunk;
    const size_t size = std::min(kChunk, m_text.size() - chunk);
    uint64_t ends = 0, blanks = 0, ats = 0;
#if defined(__SSE2__)
    if (size == kChunk) {
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), blank = _mm_set1_epi8(' '),
                      at = _mm_set1_epi8('@');
        for (size_t i = 0; i < kChunk; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr));
            // Each 16-byte block gives 16 bits, widened to 64 before the shift because i reaches
            // 48.
            ends |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(end))) << i;
            blanks |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, blank)))) << i;
            ats |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, at)))) << i;
        }
    } else
#endif
    {
        for (size_t i = 0; i < size; ++i) {
            ends |= uint64_t(text[i] == '\n' || text[i] == '\r') << i;
            blanks |= uint64_t(text[i] == ' ') << i;
            ats |= uint64_t(text[i] == '@') << i;
        }
    }
    m_chunk = chunk;
    m_ends = ends;
    m_blanks = blanks;
    m_ats = ats;
}

KD_HOT size_t CGedcomReader::LineEnd(size_t from)
{
    // Lines are short: the line ends of 64 bytes at a time are marked in a mask, and a line's end is
    // the next mark after its start.
    size_t chunk = from & ~(kChunk - 1);
    // Clears the marks before the start: from 70 lies in chunk 64, so bits 0 to 5 are dropped.
    // Later chunks are searched whole.
    uint64_t after = ~uint64_t(0) << (from - chunk);
    while (chunk < m_text.size()) {
        if (chunk != m_chunk)
            MarkChunk(chunk);
        if (const uint64_t ends = m_ends & after)
            return chunk + static_cast<unsigned>(__builtin_ctzll(ends));
        chunk += kChunk;
        after = ~uint64_t(0);
    }
    return m_text.size();
}

KD_HOT bool CGedcomReader::HasAt(size_t start, size_t end) const
{
    // The marks cover a line that lies in the chunk of its end.
    if (start >= m_chunk && end < m_chunk + kChunk) {
        // The end is at most 63 bytes into the chunk, so the shift stays defined. A line that
        // began in an earlier chunk, or a last line ending exactly on a chunk border, is searched
        // by memchr instead.
        const uint64_t before = (uint64_t(1) << (end - m_chunk)) - 1;
        return (m_ats & before & (~uint64_t(0) << (start - m_chunk))) != 0;
    }
    return std::memchr(m_text.data() + start, '@', end - start) != nullptr;
}

KD_HOT size_t CGedcomReader::TagEnd(size_t from, size_t lineEnd) const
{
    // The marks of the chunk that holds the line end mostly cover the tag too.
    if (from >= m_chunk && from < m_chunk + kChunk) {
        const uint64_t stops = (m_blanks | m_ends) & (~uint64_t(0) << (from - m_chunk));
        if (stops != 0)
            return std::min(m_chunk + static_cast<unsigned>(__builtin_ctzll(stops)), lineEnd);
    }
    // Reached when the tag starts in an earlier chunk than the line end, or when no mark follows
    // it, as on a last line without a line break.
    while (from < lineEnd && m_text[from] != ' ')
        ++from;
    return from;
}

KD_HOT bool CGedcomReader::ParseLine(size_t start, size_t end, Line& line) const
{
    const char* const text = m_text.data();
    size_t i = start;
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == end || !IsDigit(text[i]))
        return false;
    int level = text[i++] - '0';
    if (i < end && IsDigit(text[i])) {
        level = level * 10 + (text[i++] - '0');
        // A third digit would mean a level above 99, beyond what NextRecord's table of levels can
        // hold.
        if (i < end && IsDigit(text[i]))
            return false;
    }
    if (i == end || text[i] != ' ')
        return false;
    while (i < end && text[i] == ' ')
        ++i;
    line.level = level;
    line.xref = {};
    if (i < end && text[i] == '@') {
        // "0 @I1@ INDI" gives the reference I1 and the tag INDI. An unclosed or empty reference
        // refuses the whole line.
        const auto* close = static_cast<const char*>(std::memchr(text + i + 1, '@', end - i - 1));
        if (!close || close == text + i + 1)
            return false;
        const size_t closeAt = static_cast<size_t>(close - text);
        line.xref = m_text.substr(i + 1, closeAt - i - 1);
        i = closeAt + 1;
        if (i == end || text[i] != ' ')
            return false;
        while (i < end && text[i] == ' ')
            ++i;
    }
    const size_t tagEnd = TagEnd(i, end);
    if (tagEnd == i)
        return false;
    line.tag = std::string_view(text + i, tagEnd - i);
    // Only the one blank after the tag is dropped; further blanks belong to the value, which
    // matters when a continuation line resumes between words.
    line.value = tagEnd < end ? std::string_view(text + tagEnd + 1, end - tagEnd - 1) : std::string_view();
    return true;
}

KD_HOT bool CGedcomReader::IsDeep(size_t start, size_t end) const
{
    // Whether ParseLine would find no level 0 or 1 in the line: most lines begin with their level.
    const char* const text = m_text.data();
    size_t i = start;
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == end || (text[i] != '0' && text[i] != '1'))
        return true;
    // A leading zero is allowed for: "01" is level 1 and passes, while "02" and "10" are deep.
    return i + 1 < end && (IsDigit(text[i + 1]) && (text[i] == '1' || text[i + 1] > '1'));
}

KD_HOT bool CGedcomReader::NextLine(Line& line, bool deepLinesWanted)
{
    const char* const text = m_text.data();
    while (m_pos < m_text.size()) {
        const size_t start = m_pos;
        const size_t end = LineEnd(start);
        m_pos = end;
        // CR and LF are each optional, in this order, so CRLF counts as one line end. Empty lines
        // then fail to parse and are passed over.
        if (m_pos < m_text.size() && text[m_pos] == '\r')
            ++m_pos;
        if (m_pos < m_text.size() && text[m_pos] == '\n')
            ++m_pos;
        // Level 0 and 1 lines still come through, since they end the unwanted stretch.
        if (!deepLinesWanted && IsDeep(start, end))
            continue;
        if (ParseLine(start, end, line)) {
            line.start = start;
            line.hasAt = HasAt(start, end);
            return true;
        }
    }
    return false;
}

void CGedcomReader::AppendValue(std::string& out, std::string_view value)
{
    // '@@' stands for one '@' in a value.
    size_t from = 0;
    for (size_t twice = value.find("@@"); twice != std::string_view::npos; twice = value.find("@@", from)) {
        // Copies up to and including the first '@' of the pair and skips the second: "a@@b"
        // becomes "a@b", and "@@@@" becomes "@@".
        out.append(value.substr(from, twice + 1 - from));
        from = twice + 2;
    }
    out.append(value.substr(from));
}

bool CGedcomReader::NextRecord(CGedcomRecord& record, Interest interest)
{
    record.Clear();
    Line line;
    // Lines before the first level-0 line belong to no record.
    do {
        // The held-back line has already been consumed from the text, so it must be used before
        // another is read.
        if (m_hasPending) {
            line = m_pending;
            m_hasPending = false;
        } else if (!NextLine(line)) {
            return false;
        }
    } while (line.level != 0);
    m_recordBegin = line.start;
    // Stands for the last record; any other gets its end when the next level-0 line is met.
    m_recordEnd = m_text.size();

    // The last node at each level up to lastLevel, where continuation lines go.
    std::array<uint32_t, 100> lastAtLevel;
    int lastLevel = 0;
    bool root = true;
    bool deepLinesWanted = true; // the lines under the last level-1 line
    do {
        if (!root) {
            if (line.level == 0) {
                m_pending = line;
                m_hasPending = true;
                m_recordEnd = line.start;
                break;
            }
            // lastLevel stays as it was, so lines below the skipped one go too: after a level 1
            // line, a level 3 line and a level 4 line under it are both passed over.
            if (line.level > lastLevel + 1)
                continue;
            bool conc = false;
            // The level-1 line itself is kept either way; the answer governs the deeper lines
            // until the next level-1 line.
            if (line.level == 1 && interest)
                deepLinesWanted = interest(record.Root().tag, line.tag);
            if (IsContinuation(line.tag, conc)) {
                CGedcomNode& target = record.Node(lastAtLevel[line.level - 1]);
                // A value that held '@@' is already in joined, so copying raw again would lose
                // that change.
                if (!target.useJoined) {
                    target.joined.assign(target.raw.data(), target.raw.size());
                    target.useJoined = true;
                }
                if (!conc)
                    target.joined += '\n';
                AppendValue(target.joined, line.value);
                // The continued node becomes the deepest open one again. After "1 NOTE" and "2
                // CONT", a level 3 line is skipped, while a level 2 line becomes a child of NOTE.
                lastLevel = line.level - 1;
                continue;
            }
        }
        root = false;
        CGedcomNode& node = record.Append();
        node.level = line.level;
        node.xref = line.xref;
        node.tag = line.tag;
        node.raw = line.value;
        // hasAt spares the search for '@@' on lines without any '@'.
        if (line.hasAt && line.value.find("@@") != std::string_view::npos) {
            node.joined.clear();
            AppendValue(node.joined, line.value);
            node.useJoined = true;
        }
        lastAtLevel[line.level] = static_cast<uint32_t>(record.Count() - 1);
        lastLevel = line.level;
    } while (NextLine(line, deepLinesWanted));
    return true;
}
