#include "genealogy/CCommandParser.h"
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "genealogy/DataBaseText.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/PrivateProfile.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

using DataBaseText::LeadingNumber;

CCommandParser::CCommandParser(const char* path)
    : m_path(path)
{
}

CCommandParser::~CCommandParser() = default;

const CProfileFile& CCommandParser::File() const
{
    if (!m_pFile) {
        m_pFile = std::make_unique<CProfileFile>(m_path.GetString());
        // A file that cannot be read reads as one without sections.
        m_pFile->Load();
    }
    return *m_pFile;
}

BOOL CCommandParser::Written(BOOL bWritten) const
{
    m_pFile.reset();
    return bWritten;
}

bool CCommandParser::HasSection(const char* section) const { return File().HasSection(section); }

CString CCommandParser::ReadString(const char* section, const char* key) const
{
    char buffer[255];
    GetProfileFileString(File(), section, key, "", buffer, sizeof buffer);
    CString value(buffer);
    // Blanks inside the quotes that the profile reader removed go as well.
    value.Trim();
    return value;
}

int CCommandParser::ReadInt(const char* section, const char* key) const
{
    return LeadingNumber(ReadString(section, key).GetString());
}

long CCommandParser::ReadLong(const char* section, const char* key) const
{
    // A long holds 32 bits in the files' home system, so the same conversion serves.
    return ReadInt(section, key);
}

bool CCommandParser::ReadBool(const char* section, const char* key) const
{
    CString value = ReadString(section, key);
    value.MakeUpper();
    return value.Find("TRUE") >= 0;
}

COLORREF CCommandParser::ReadColor(const char* section, const char* key) const
{
    CString value = ReadString(section, key);
    int parts[3];
    int start = 0;
    for (int& part : parts) {
        CString token = value.Tokenize(" ,\t", start);
        if (start < 0)
            return noColor;
        part = LeadingNumber(token.GetString()) & 0xFF;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

COLORREF CCommandParser::ReadColor(const char* section, const char* key, COLORREF fallback) const
{
    COLORREF color = ReadColor(section, key);
    return color == noColor ? fallback : color;
}

static_assert(CCommandParser::largestFontSize == std::end(CODFontCompPP::kStandardSizes)[-1],
    "a command file's font sizes go as far as the font page's list");

int CCommandParser::ReadFontSize(const char* section, const char* key) const
{
    return std::clamp(ReadInt(section, key), 0, largestFontSize);
}

BOOL CCommandParser::WriteString(const char* section, const char* key, const char* value) const
{
    return Written(WritePrivateProfileString(section, key, value, m_path.GetString()));
}

BOOL CCommandParser::WriteInt(const char* section, const char* key, int value) const
{
    char text[16];
    std::snprintf(text, sizeof text, " %d ", value);
    return WriteString(section, key, text);
}

BOOL CCommandParser::WriteColor(const char* section, const char* key, COLORREF color) const
{
    char text[16];
    std::snprintf(text, sizeof text, " %d %d %d ", GetRValue(color), GetGValue(color), GetBValue(color));
    return WriteString(section, key, text);
}

BOOL CCommandParser::WriteBool(const char* section, const char* key, bool value) const
{
    return WriteString(section, key, value ? "TRUE" : "FALSE");
}
