#pragma once
// Reads and writes a command file, the INI file that describes one chart run. It keeps nothing but the
// path: every read goes to the file, so a value just written is what the next read sees.
#include "platform/base/CString.h"

class CCommandParser {
public:
    // A path without a folder is taken relative to the current folder.
    explicit CCommandParser(const char* path);
    virtual ~CCommandParser() = default;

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

    // Each returns FALSE when the file could not be written.
    BOOL WriteString(const char* section, const char* key, const char* value) const;
    BOOL WriteInt(const char* section, const char* key, int value) const;
    BOOL WriteColor(const char* section, const char* key, COLORREF color) const;
    BOOL WriteBool(const char* section, const char* key, bool value) const;

    static constexpr COLORREF noColor = RGB(254, 254, 254);

private:
    CString m_path;
};
