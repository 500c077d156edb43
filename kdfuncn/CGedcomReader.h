#pragma once
#include "kdfuncn/CGedcomRecord.h"

#include <string_view>

// Cuts decoded GEDCOM text into level-0 records. Lines may end in CR, LF or CRLF and may be indented.
// A line without a level number, with a level above 99, without a tag, or deeper than one level
// below the line before it is skipped together with the lines under it, and counted.
class CGedcomReader {
public:
    explicit CGedcomReader(std::string_view text);

    // The next record; false at the end of the text.
    bool NextRecord(CGedcomRecord& record);
    size_t SkippedLines() const { return m_skipped; }

private:
    struct Line {
        int level = 0;
        std::string_view xref, tag, value;
    };
    bool NextLine(Line& line);
    size_t NextOf(char c, size_t& found) const;
    static bool ParseLine(std::string_view text, Line& line);
    static void AppendValue(std::string& out, std::string_view value);

    std::string_view m_text;
    size_t m_pos = 0;
    // Where the next LF and CR were found; a file with one kind of line end is searched for the other
    // kind only once.
    size_t m_nextLf = std::string_view::npos, m_nextCr = std::string_view::npos;
    size_t m_skipped = 0;
    Line m_pending;
    bool m_hasPending = false;
};
