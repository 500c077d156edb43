#pragma once
// Reads and writes a command file, the INI file that describes one chart run. The file is read once, at
// the first read, and again at the first read after each of this parser's writes: a value just written
// is what the next read sees, and a run that reads hundreds of keys reads a large file once, not once
// a key.
#include "platform/base/CString.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CProfileFile;

class CCommandParser {
public:
    // A path without a folder is taken relative to the current folder.
    explicit CCommandParser(const char* path);
    virtual ~CCommandParser();
    CCommandParser(const CCommandParser&) = delete;
    CCommandParser& operator=(const CCommandParser&) = delete;

    const CString& GetPath() const { return m_path; }

    // At most 254 bytes of the value, trimmed; "" when the key or the file is missing.
    CString ReadString(const char* section, const char* key) const;
    // A path (of a file to read or to write): the whole value, trimmed, however long. Cut at 254 bytes
    // it would name another file. Command files may separate its names with '\' or '/': every '\'
    // reads as '/'.
    CString ReadPath(const char* section, const char* key) const;
    // The leading decimal number (blanks and a sign allowed before it); 0 when there is none. A value
    // that is not one whole number as written (letters or a fraction after the digits, no digits at all,
    // beyond the int range) is noted with how it was read.
    int ReadInt(const char* section, const char* key) const;
    long ReadLong(const char* section, const char* key) const;
    // True when the value, upper-cased, contains "TRUE" anywhere: so "NOTTRUE" is true as well,
    // while "1", "YES" and a missing key are false. A value that is neither TRUE nor FALSE (in any case)
    // is noted with how it was read.
    bool ReadBool(const char* section, const char* key) const;
    // "r g b" or "r,g,b" (any run of blanks and commas separates), each number modulo 256.
    // A missing or empty value, or one with fewer than three numbers, gives 0xFEFEFE, the colour that
    // stands for "not set". A value that is not three whole numbers from 0 to 255 is noted with how it
    // was read.
    COLORREF ReadColor(const char* section, const char* key) const;
    // The colour, or the fallback when the key leaves it "not set" (missing, empty or unreadable).
    COLORREF ReadColor(const char* section, const char* key, COLORREF fallback) const;
    // A font size in points, at most the largest size the font pages offer: a size a command file
    // makes up (100000 points) would make pictures of gigabytes. Below 0 reads 0.
    int ReadFontSize(const char* section, const char* key) const;
    // Whether the file has the section (empty or not); false for a file that cannot be read.
    bool HasSection(const char* section) const;
    // Whether the section has the key, with a value or an empty one.
    bool HasKey(const char* section, const char* key) const;
    // Whether the file begins with the UTF-16 byte-order mark but is no UTF-16 text (CProfileFile).
    bool IsDamagedUtf16() const;
    // Whether the text is one whole number as a number key is written: a sign and digits, within the
    // int range.
    static bool IsWholeNumber(const CString& text);

    // What the file holds that is not read as written: lines that are no section, key or comment, and
    // values read otherwise than they say. Each is noted once, as it is first read, and kept until told:
    // a run tells them when it knows whether it shows windows, one line each on standard error in a run
    // without (CMessageBoxSink::ShowNotes).
    void TellNotes() const;

    // Each returns FALSE when the file could not be written.
    BOOL WriteString(const char* section, const char* key, const char* value) const;
    BOOL WriteInt(const char* section, const char* key, int value) const;
    BOOL WriteColor(const char* section, const char* key, COLORREF color) const;
    BOOL WriteBool(const char* section, const char* key, bool value) const;
    // From HoldWrites on, a write changes what this parser reads but not yet the file (FALSE when the
    // file cannot be read, so could not be written either); WriteHeld then writes the file once, and
    // only when what it holds has changed. So a run whose settings are already in the file leaves it
    // alone (a read-only file runs), and a run killed half way never leaves half its values in it.
    // WriteHeld answers FALSE when the file had to be written and could not be.
    void HoldWrites() const;
    BOOL WriteHeld() const;
    // Why the last held write or WriteHeld failed: the system's error number (FileWriteError.h says it),
    // or 0 when the file could not be read (then it is not written either).
    int GetWriteError() const { return m_nWriteError; }

    static constexpr COLORREF noColor = RGB(254, 254, 254);
    static constexpr int largestFontSize = 48;

private:
    const CProfileFile& File() const;
    // Every later read goes to the file again.
    BOOL Written(BOOL bWritten) const;
    // Notes the text once for the key, however often it is read.
    void Note(const char* section, const char* key, const CString& text) const;
    void NoteUnreadLines() const;

    CString m_path;
    mutable std::unique_ptr<CProfileFile> m_pFile; // as read; null until the next read
    mutable BOOL m_bLoaded = FALSE; // m_pFile holds the file as it is on the disk (or a missing one)
    mutable BOOL m_bHolding = FALSE;
    mutable std::string m_heldFrom; // the file's bytes when the writes began to be held
    mutable std::vector<std::pair<std::string, std::string>> m_heldKeys; // section and key of each held write
    mutable std::set<std::string> m_notedKeys; // "SECTION]KEY" of each value noted
    mutable std::vector<CString> m_notes; // not yet told
    mutable BOOL m_bLinesNoted = FALSE;
    mutable int m_nWriteError = 0;
};
