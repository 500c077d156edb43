#pragma once
// One profile (INI) file in memory, with the rules of the Windows profile functions: sections and keys
// compared without regard to case, the first section and the first key of a name win, values trimmed
// and one pair of surrounding quotes removed. Lines end at CR LF, LF or a lone CR alike. Every line
// keeps its bytes and its own line ending, so an edit changes only the lines it is about and the rest of
// the file is written back as it was read. A file saved as UTF-16 with its byte-order mark (what some
// editors call Unicode) is read as its text in UTF-8 and written back in UTF-16, byte for byte as it
// was but for the lines an edit changes.
#include "platform/base/CString.h"
#include <string>
#include <string_view>
#include <vector>

class CProfileFile {
public:
    enum class EditResult {
        invalid, // a name or value that would break the file's structure (line breaks, '=' in a key ...)
        unchanged,
        changed
    };

    // Backslashes in the path are taken as folder separators.
    explicit CProfileFile(const char* path);

    // Reads the file. A missing file reads as an empty one; FALSE when it exists but cannot be read
    // (not a regular file, no permission, too large), in which case it must not be written either.
    BOOL Load();
    // Replaces the contents by these bytes, as if they had been read from the file.
    void Parse(std::string_view bytes);
    // The bytes of the contents: every line as read, each with its own line ending, in the file's
    // encoding.
    std::string GetBytes() const;
    // Whether the file begins with a UTF-16 byte-order mark but what follows is no UTF-16 text (an odd
    // number of bytes, a surrogate without its pair): it is then taken as bytes, holds no setting, and
    // takes no edit.
    bool IsDamagedUtf16() const { return m_bDamagedUtf16; }

    // A line no lookup reads: one that is no section, key or comment ("OutPutBmp TRUE", without its
    // '='), or a key before the first section. Numbered from 1, with the section it stands in, and its
    // start as a note shows it.
    struct UnreadLine {
        size_t number;
        std::string section; // empty before the first section
        std::string text;
    };
    // The first of them, at most that many (a file of junk has millions), and how many there are.
    std::vector<UnreadLine> UnreadLines(size_t most, size_t& count) const;

    // The value of the key in the first section of that name; false when either is missing. Lookups
    // go through an index made in one pass at the first lookup after a change, so a reader asking for
    // many keys reads a large file once, not once per key.
    bool Lookup(const char* section, const char* key, std::string& value) const;
    bool HasSection(const char* section) const;
    // Replaces the key's value in its line, or adds the key (and the section) when missing.
    // A null value removes the key's line.
    EditResult SetValue(const char* section, const char* key, const char* value);
    // Removes the first section of that name with all its lines.
    EditResult RemoveSection(const char* section);

    // Writes the contents to a temporary file in the same folder and renames it over the file, so a
    // failure leaves the old file whole. 0, or the system's error number of what failed (FileWriteError.h
    // says it): a write-protected file or one that is no regular file is not replaced.
    int Save() const;

    const CString& GetPath() const { return m_path; }

    // Larger files are refused rather than read into memory.
    static constexpr size_t maxFileSize = 64 * 1024 * 1024;

private:
    struct Line {
        std::string text; // without its line ending
        std::string ending; // "\r\n", "\n", or "" for a last line without one
    };
    // blank: empty or a comment; other: none of the kinds, a line not read.
    enum class LineKind { other, blank, section, entry };
    struct ParsedLine {
        LineKind kind = LineKind::other;
        std::string_view body; // the line trimmed, without a byte-order mark
        std::string_view name; // section name or key, trimmed
        size_t valueStart = 0; // entries: the offset just after the '='
    };

    ParsedLine ParseLine(size_t index) const;
    int FindSection(const char* section) const;
    void BuildIndex() const;
    // The line of the key in the first section of that name; -1 when there is none.
    int IndexedLine(const char* section, const char* key) const;
    int SectionEnd(int header) const;
    int FindKey(int header, const char* key) const;
    std::string NewLineEnding() const;

    enum class Encoding { bytes, utf16LittleEndian, utf16BigEndian };

    CString m_path;
    std::vector<Line> m_lines; // in UTF-8 when the file is UTF-16
    Encoding m_encoding = Encoding::bytes;
    bool m_bDamagedUtf16 = false;
    // What a lookup can find: the header of the first section of each name (with an empty key) and the
    // keys within it, sorted by section and key without regard to case and, among equal names, by line.
    // The names are views of the lines: any change of the lines drops the index.
    struct IndexEntry {
        std::string_view section;
        std::string_view key;
        size_t line;
    };
    static bool IndexLess(const IndexEntry& a, const IndexEntry& b);
    mutable std::vector<IndexEntry> m_index;
    mutable bool m_bIndexed = false;
};
