#pragma once
#include "kdfuncn/CGedcomRecord.h"

#include <cstdint>
#include <string_view>

// Cuts decoded GEDCOM text into level-0 records. Lines may end in CR, LF or CRLF and may be indented.
// A line without a level number, with a level above 99, without a tag, or deeper than one level
// below the line before it is skipped together with the lines under them.
class CGedcomReader {
public:
    explicit CGedcomReader(std::string_view text);

    // Whether a record of one kind needs the lines under one of its level-1 lines.
    using Interest = bool (*)(std::string_view recordTag, std::string_view tag);

    // The next record; false at the end of the text. With an interest, the lines under a level-1 line
    // it does not want are passed over after their level number, and that line's value misses what
    // continuation lines would have added to it.
    bool NextRecord(CGedcomRecord& record, Interest interest = nullptr);
    // Where the text of the record NextRecord gave begins and ends: from its level-0 line to the next
    // one. Reading that part of the text alone gives the same record.
    size_t RecordBegin() const { return m_recordBegin; }
    size_t RecordEnd() const { return m_recordEnd; }

private:
    struct Line {
        size_t start = 0; // where the line begins in the text
        int level = 0;
        bool hasAt = false; // an '@' somewhere in the line
        std::string_view xref, tag, value;
    };
    bool NextLine(Line& line, bool deepLinesWanted = true);
    size_t LineEnd(size_t from);
    bool HasAt(size_t start, size_t end) const;
    size_t TagEnd(size_t from, size_t lineEnd) const;
    bool ParseLine(size_t start, size_t end, Line& line) const;
    bool IsDeep(size_t start, size_t end) const;
    void MarkChunk(size_t chunk);
    static void AppendValue(std::string& out, std::string_view value);

    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_recordBegin = 0, m_recordEnd = 0;
    Line m_pending;
    bool m_hasPending = false;
    // The line ends (CR, LF), blanks and '@' signs of the 64 bytes of text from m_chunk, a bit a byte.
    size_t m_chunk = static_cast<size_t>(-1);
    uint64_t m_ends = 0, m_blanks = 0, m_ats = 0;
};
