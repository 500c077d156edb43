#include "genealogy/CCommandParser.h"
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "genealogy/DataBaseText.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/PrivateProfile.h"
#include "platform/ui/CMessageBoxSink.h"
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>

using DataBaseText::LeadingNumber;

CCommandParser::CCommandParser(const char* path)
    : m_path(path)
{
}

CCommandParser::~CCommandParser() = default;

namespace {

// Unread lines named one by one; a file of many (one that is no command file) gets a count of the rest.
constexpr size_t kLinesNamed = 10;

CString Quoted(const char* section, const char* key, const CString& value)
{
    CString text;
    text.Format("[%s] %s=%s", section, key, value.GetString());
    return text;
}

// Whether the text is one whole number from 0 to 255, as a colour's part is written.
bool IsColorPart(const CString& text)
{
    if (!CCommandParser::IsWholeNumber(text))
        return false;
    const int value = LeadingNumber(text.GetString());
    return value >= 0 && value <= 255;
}

} // namespace

const CProfileFile& CCommandParser::File() const
{
    if (!m_pFile) {
        m_pFile = std::make_unique<CProfileFile>(m_path.GetString());
        // A file that cannot be read reads as one without sections.
        m_bLoaded = m_pFile->Load();
        NoteUnreadLines();
    }
    return *m_pFile;
}

void CCommandParser::NoteUnreadLines() const
{
    // The lines are the file's: noted at the first read, not again after this parser's own writes.
    if (m_bLinesNoted)
        return;
    m_bLinesNoted = TRUE;
    size_t count = 0;
    for (const CProfileFile::UnreadLine& line : m_pFile->UnreadLines(kLinesNamed, count)) {
        CString text;
        if (line.section.empty())
            text.Format("Line %zu, \"%s\", is not read: it stands before the first [section].", line.number,
                line.text.c_str());
        else
            text.Format("Line %zu, \"%s\" in [%s], is not read: a setting is a key, an equals sign and its "
                        "value, such as OutPutBmp=TRUE.",
                line.number, line.text.c_str(), line.section.c_str());
        m_notes.push_back(text);
    }
    if (count > kLinesNamed) {
        CString more;
        more.Format("... and %zu more lines that are not read.", count - kLinesNamed);
        m_notes.push_back(more);
    }
}

void CCommandParser::Note(const char* section, const char* key, const CString& text) const
{
    CString name = CString(section) + "]" + key;
    name.MakeUpper();
    if (m_notedKeys.insert(name.GetString()).second)
        m_notes.push_back(text);
}

void CCommandParser::TellNotes() const
{
    std::vector<CString> notes;
    notes.swap(m_notes);
    CMessageBoxSink::ShowNotes(notes, "The command file " + m_path + " holds what is not read as written:");
}

bool CCommandParser::IsWholeNumber(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    // from_chars takes a minus sign but no plus sign.
    if (*first == '+' && first[1] != '-')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

bool CCommandParser::HasKey(const char* section, const char* key) const
{
    std::string value;
    return File().Lookup(section, key, value);
}

bool CCommandParser::IsDamagedUtf16() const { return File().IsDamagedUtf16(); }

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
    const CString value = ReadString(section, key);
    const int number = LeadingNumber(value.GetString());
    // Stored files rely on the leading number, so it stands; but 4.5 read as 4, or 0x10 as 0, would
    // otherwise pass unseen.
    if (!value.IsEmpty() && !IsWholeNumber(value)) {
        CString text;
        text.Format("%s is read as %d: a number in a command file is a whole number, such as 12.",
            Quoted(section, key, value).GetString(), number);
        Note(section, key, text);
    }
    return number;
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
    if (!value.IsEmpty() && upper != "TRUE" && upper != "FALSE")
        Note(section, key,
            Quoted(section, key, value) + " is read as " + (on ? "on" : "off")
                + ": a switch is on when its value holds TRUE, else off.");
    return on;
}

COLORREF CCommandParser::ReadColor(const char* section, const char* key) const
{
    const CString value = ReadString(section, key);
    int parts[3];
    int start = 0;
    int count = 0;
    bool bAsWritten = true;
    for (int& part : parts) {
        const CString token = value.Tokenize(" ,\t", start);
        if (start < 0)
            break;
        bAsWritten = bAsWritten && IsColorPart(token);
        part = LeadingNumber(token.GetString()) & 0xFF;
        ++count;
    }
    const COLORREF color = count == 3 ? RGB(parts[0], parts[1], parts[2]) : noColor;
    // A fourth number is not read either.
    if (start >= 0 && !value.Tokenize(" ,\t", start).IsEmpty())
        bAsWritten = false;
    if (!value.IsEmpty() && (count < 3 || !bAsWritten)) {
        CString read = "not set";
        if (count == 3)
            read.Format("%d %d %d", GetRValue(color), GetGValue(color), GetBValue(color));
        Note(section, key,
            Quoted(section, key, value) + " is read as " + read
                + ": a colour is three whole numbers from 0 to 255, red, green and blue, such as 255 128 0.");
    }
    return color;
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
