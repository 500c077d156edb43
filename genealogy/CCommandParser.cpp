#include "genealogy/CCommandParser.h"
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "genealogy/DataBaseText.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/PrivateProfile.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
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
        m_bLoaded = m_pFile->Load();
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

CString CCommandParser::ReadPath(const char* section, const char* key) const
{
    std::string value;
    if (!File().Lookup(section, key, value))
        return CString();
    // As ReadString: a NUL byte in the file ends the value.
    CString path(value.c_str());
    path.Trim();
    path.Replace('\\', '/');
    return path;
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
    const CString value = ReadString(section, key);
    CString upper = value;
    upper.MakeUpper();
    const bool on = upper.Find("TRUE") >= 0;
    // Stored files rely on the rule, so it stands; but YES or 1 read as off would otherwise pass unseen.
    if (!value.IsEmpty() && upper != "TRUE" && upper != "FALSE") {
        CString name = CString(section) + "]" + key;
        name.MakeUpper();
        if (m_toldSwitches.insert(name.GetString()).second)
            std::fprintf(stderr, "[%s] %s=%s is read as %s: a switch is on when its value holds TRUE, else off.\n",
                section, key, value.GetString(), on ? "on" : "off");
    }
    return on;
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
    if (!m_bHolding)
        return Written(WritePrivateProfileString(section, key, value, m_path.GetString()));
    File();
    m_nWriteError = 0;
    if (!m_bLoaded || m_pFile->SetValue(section, key, value) == CProfileFile::EditResult::invalid)
        return FALSE;
    m_heldKeys.emplace_back(section, key);
    return TRUE;
}

void CCommandParser::HoldWrites() const
{
    // Read afresh: what is compared at the end is the file as it is now.
    m_pFile.reset();
    m_heldFrom = File().GetBytes();
    m_heldKeys.clear();
    m_bHolding = TRUE;
}

BOOL CCommandParser::WriteHeld() const
{
    if (!m_bHolding)
        return TRUE;
    m_bHolding = FALSE;
    m_nWriteError = 0;
    if (!m_bLoaded)
        return FALSE;
    // Compared value by value, as a reader sees them: a value changed and changed back is no change,
    // however its blanks were written.
    CProfileFile before(m_path.GetString());
    before.Parse(m_heldFrom);
    bool bChanged = false;
    for (const auto& [section, key] : m_heldKeys) {
        std::string was, is;
        const bool bWas = before.Lookup(section.c_str(), key.c_str(), was);
        const bool bIs = File().Lookup(section.c_str(), key.c_str(), is);
        bChanged = bChanged || bWas != bIs || was != is;
    }
    m_heldKeys.clear();
    if (!bChanged)
        return TRUE;
    m_nWriteError = m_pFile->Save();
    return Written(m_nWriteError == 0);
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
