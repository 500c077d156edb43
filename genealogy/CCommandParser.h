#pragma once
// Reads and writes a command file, the INI file that describes one chart run. The file is read once, at
// the first read, and again at the first read after each of this parser's writes: a value just written
// is what the next read sees, and a run that reads hundreds of keys reads a large file once, not once
// a key.
#include "platform/base/CString.h"

#include <memory>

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
    // The leading decimal number (blanks and a sign allowed before it); 0 when there is none.
    int ReadInt(const char* section, const char* key) const;
    long ReadLong(const char* section, const char* key) const;
    // True when the value, upper-cased, contains "TRUE" anywhere: so "NOTTRUE" is true as well,
    // while "1", "YES" and a missing key are false.
    bool ReadBool(const char* section, const char* key) const;
    // "r g b" or "r,g,b" (any run of blanks and commas separates), each number modulo 256.
    // A missing or empty value, or one with fewer than three numbers, gives 0xFEFEFE, the colour that
    // stands for "not set".
    COLORREF ReadColor(const char* section, const char* key) const;
    // The colour, or the fallback when the key leaves it "not set" (missing, empty or unreadable).
    COLORREF ReadColor(const char* section, const char* key, COLORREF fallback) const;
    // A font size in points, at most the largest size the font pages offer: a size a command file
    // makes up (100000 points) would make pictures of gigabytes. Below 0 reads 0.
    int ReadFontSize(const char* section, const char* key) const;
    // Whether the file has the section (empty or not); false for a file that cannot be read.
    bool HasSection(const char* section) const;

    // Each returns FALSE when the file could not be written.
    BOOL WriteString(const char* section, const char* key, const char* value) const;
    BOOL WriteInt(const char* section, const char* key, int value) const;
    BOOL WriteColor(const char* section, const char* key, COLORREF color) const;
    BOOL WriteBool(const char* section, const char* key, bool value) const;

    static constexpr COLORREF noColor = RGB(254, 254, 254);
    static constexpr int largestFontSize = 48;

private:
    const CProfileFile& File() const;
    // Every later read goes to the file again.
    BOOL Written(BOOL bWritten) const;

    CString m_path;
    mutable std::unique_ptr<CProfileFile> m_pFile; // as read; null until the next read
};
