/*
 * Holds a settings file as a list of lines, each split into text and line ending, and works out
 * what a line means only when asked. Load reads the bytes and Parse splits them, turning whole
 * UTF-16 into UTF-8 first; GetBytes joins them again and Save hands the result to a replacing
 * file. Lookups go through a sorted index whose names are views into the lines, so an edit has to
 * drop it before touching them. Edits scan the lines directly instead and change them in memory
 * only, until Save is called.
 */
#include "platform/sys/CProfileFile.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/Utf8Cut.h"
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <cerrno>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only A to Z are folded, so names with other letters match only when those bytes are identical: a
// UTF-8 "Ä" and "ä" are two names.
char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Below, equal or above zero, as the names compare without regard to case.
int CompareNoCase(std::string_view a, std::string_view b)
{
    // The shared length is compared first, then the shorter name sorts ahead: "ab" against "abc"
    // agrees for two characters and gives -1. Bytes compare as unsigned, which puts non-ASCII ones
    // after ASCII whatever the sign of char.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (char x = LowerAscii(a[i]), y = LowerAscii(b[i]); x != y)
            return (unsigned char)x < (unsigned char)y ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Unlike the two UTF-16 marks, this one is not taken off by Parse: it stays in the first line's
// text, so it is written back, and ParseLine steps over it.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view utf16BigEndianBom = "\xFE\xFF";

// The UTF-16 text of the bytes (after the mark) in UTF-8; false when they are not whole UTF-16, which
// could not be written back as it was.
bool DecodeUtf16(std::string_view bytes, bool bBigEndian, std::string& text)
{
    if (bytes.size() % 2 != 0)
        return false;
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Little endian puts the low byte first: 41 00 gives first = 0x41 and second = 0x00, so
        // the unit is 0x0041, the letter A.
        units[i] = char16_t(bBigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    const QStringView view(units.data(), qsizetype(units.size()));
    // A surrogate without its pair has no UTF-8 form and would be replaced in the conversion, so
    // the original bytes would be lost on saving.
    if (!view.isValidUtf16())
        return false;
    const QByteArray utf8 = view.toUtf8();
    text.assign(utf8.constData(), size_t(utf8.size()));
    return true;
}

// The UTF-8 text in UTF-16 after its mark; bytes that are not UTF-8 (an edit's value) become U+FFFD. A
// byte-order mark at the start of the text is a character of it (a file that held two), kept.
std::string EncodeUtf16(std::string_view text, bool bBigEndian)
{
    // By default the decoder swallows a leading byte-order mark; the flag makes it pass the mark
    // on as a character.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString wide = utf8(QByteArrayView(text.data(), qsizetype(text.size())));
    std::string bytes(bBigEndian ? utf16BigEndianBom : utf16LittleEndianBom);
    bytes.reserve(bytes.size() + 2 * size_t(wide.size()));
    for (const QChar unit : wide) {
        const char high = char(unit.unicode() >> 8), low = char(unit.unicode() & 0xFF);
        bytes += bBigEndian ? high : low;
        bytes += bBigEndian ? low : high;
    }
    return bytes;
}

// A line as a note shows it: its start, without control characters.
std::string Shown(std::string_view text)
{
    constexpr size_t kLongest = 80;
    const size_t cut = Utf8CutLength(text.data(), text.size(), kLongest);
    std::string shown(text.substr(0, cut));
    for (char& ch : shown)
        if ((unsigned char)ch < 0x20 || ch == 0x7F)
            ch = ' ';
    return cut < text.size() ? shown + "..." : shown;
}

} // namespace

CProfileFile::CProfileFile(const char* path)
    : m_path(path)
{
    m_path.Replace('\\', '/');
}

BOOL CProfileFile::Load()
{
    // Dropped before the early returns, so a load that fails leaves no lines of an earlier one
    // behind.
    m_lines.clear();
    m_bIndexed = false;
    if (m_path.IsEmpty())
        return FALSE;
    std::string bytes;
    const int error = ReadRegularFile(m_path.GetString(), maxFileSize, bytes);
    // A missing file, or a path that runs through something that is no folder, counts as an empty
    // profile; any other error is a failure.
    if (error != 0)
        return (error == ENOENT || error == ENOTDIR) ? TRUE : FALSE;
    Parse(bytes);
    return TRUE;
}

void CProfileFile::Parse(std::string_view bytes)
{
    m_lines.clear();
    m_bIndexed = false;
    m_encoding = Encoding::bytes;
    m_bDamagedUtf16 = false;
    std::string decoded;
    const bool bBigEndian = bytes.substr(0, 2) == utf16BigEndianBom;
    if (bBigEndian || bytes.substr(0, 2) == utf16LittleEndianBom) {
        if (DecodeUtf16(bytes.substr(2), bBigEndian, decoded)) {
            m_encoding = bBigEndian ? Encoding::utf16BigEndian : Encoding::utf16LittleEndian;
            // The view now points into the local string, which is enough because the loop below
            // copies each line out of it.
            bytes = decoded;
        } else {
            m_bDamagedUtf16 = true;
        }
    }
    // Only a reservation: lone CR endings are not counted, and the vector then simply grows.
    m_lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    // A line ends at CR LF, LF or a lone CR (files from older systems): each line keeps its own ending.
    size_t start = 0;
    while (start < bytes.size()) {
        // When no line break is left, the search gives the largest size_t and the minimum turns it
        // into the end of the bytes, so the last line gets an empty ending.
        const size_t textEnd = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        size_t next = textEnd;
        // For "a\r\nb" textEnd is 1 and next becomes 3, so CR LF is one ending and not two lines.
        // A CR as the very last byte does not compare equal and counts as one.
        if (next < bytes.size())
            next += bytes.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        m_lines.push_back({ std::string(bytes.substr(start, textEnd - start)),
            std::string(bytes.substr(textEnd, next - textEnd)) });
        start = next;
    }
}

std::string CProfileFile::GetBytes() const
{
    std::string bytes;
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += line.ending;
    }
    // Damaged UTF-16 also comes this way: its mark and bytes were split as they stood and are
    // joined unchanged.
    if (m_encoding == Encoding::bytes)
        return bytes;
    return EncodeUtf16(bytes, m_encoding == Encoding::utf16BigEndian);
}

std::vector<CProfileFile::UnreadLine> CProfileFile::UnreadLines(size_t most, size_t& count) const
{
    std::vector<UnreadLine> unread;
    count = 0;
    std::string_view section;
    bool bInSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(i);
        if (parsed.kind == LineKind::section) {
            section = parsed.name;
            bInSection = true;
            continue;
        }
        if (parsed.kind == LineKind::other || (parsed.kind == LineKind::entry && !bInSection)) {
            // Counting goes on past the limit, so count is the full total even when fewer lines
            // are returned.
            if (++count <= most)
                unread.push_back({ i + 1, Shown(section), Shown(parsed.body) });
        }
    }
    return unread;
}

CProfileFile::ParsedLine CProfileFile::ParseLine(size_t index) const
{
    ParsedLine parsed;
    std::string_view text = m_lines[index].text;
    if (index == 0 && text.substr(0, utf8Bom.size()) == utf8Bom)
        text.remove_prefix(utf8Bom.size());
    // valueStart has to count from the stored text, mark included: with a UTF-8 mark before "A=1"
    // the offset is 3, the '=' is at 1, and valueStart becomes 5.
    size_t offset = m_lines[index].text.size() - text.size();
    std::string_view body = Trimmed(text);
    parsed.body = body;
    if (body.empty() || body.front() == ';') {
        parsed.kind = LineKind::blank;
        return parsed;
    }
    if (body.front() == '[') {
        body.remove_prefix(1);
        // Without a ']' the rest of the line is the name, so "[Main" opens Main; text after the
        // first ']' is ignored.
        body = body.substr(0, body.find(']'));
        parsed.kind = LineKind::section;
        parsed.name = Trimmed(body);
        return parsed;
    }
    // The first '=' divides the line, so "a=b=c" is key a with value "b=c". Without one, or with
    // nothing before it, the kind stays other.
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.name = Trimmed(text.substr(0, equals));
    if (parsed.name.empty())
        return parsed;
    parsed.kind = LineKind::entry;
    parsed.valueStart = offset + equals + 1;
    return parsed;
}

// The scan takes the first match, as the index does, so edits and lookups agree on which of two
// equal sections counts. The name must not be null; callers check that.
int CProfileFile::FindSection(const char* section) const
{
    std::string_view wanted = Trimmed(section);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = ParseLine(i);
        if (parsed.kind == LineKind::section && EqualNoCase(parsed.name, wanted))
            return int(i);
    }
    return -1;
}

// The result is one past the section's last line, so it serves directly as the end of an erase
// range.
int CProfileFile::SectionEnd(int header) const
{
    for (size_t i = size_t(header) + 1; i < m_lines.size(); ++i)
        if (ParseLine(i).kind == LineKind::section)
            return int(i);
    return int(m_lines.size());
}

int CProfileFile::FindKey(int header, const char* key) const
{
    std::string_view wanted = Trimmed(key);
    for (size_t i = size_t(header) + 1; i < m_lines.size(); ++i) {
        ParsedLine parsed = ParseLine(i);
        if (parsed.kind == LineKind::section)
            break;
        if (parsed.kind == LineKind::entry && EqualNoCase(parsed.name, wanted))
            return int(i);
    }
    return -1;
}

// A header is indexed with an empty key, which sorts ahead of the section's keys; no entry has an
// empty key, so the two cannot be confused.
bool CProfileFile::IndexLess(const IndexEntry& a, const IndexEntry& b)
{
    const int bySection = CompareNoCase(a.section, b.section);
    return bySection != 0 ? bySection < 0 : CompareNoCase(a.key, b.key) < 0;
}

void CProfileFile::BuildIndex() const
{
    // Only the first section of a name is read: find the first header of each name.
    std::vector<IndexEntry> headers;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (ParsedLine parsed = ParseLine(i); parsed.kind == LineKind::section)
            headers.push_back({ parsed.name, {}, i });
    std::stable_sort(headers.begin(), headers.end(), IndexLess);
    std::vector<bool> firstOfName(m_lines.size(), false);
    for (size_t i = 0; i < headers.size(); ++i)
        firstOfName[headers[i].line] = i == 0 || CompareNoCase(headers[i - 1].section, headers[i].section) != 0;

    m_index.clear();
    std::string_view section;
    bool reading = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = ParseLine(i);
        if (parsed.kind == LineKind::section) {
            section = parsed.name;
            // Under a repeated header reading is false, so its keys are left out until the next
            // header that is the first of its name.
            reading = firstOfName[i];
            if (reading)
                m_index.push_back({ section, {}, i });
        } else if (parsed.kind == LineKind::entry && reading) {
            m_index.push_back({ section, parsed.name, i });
        }
    }
    // Stable: of two keys of one name, the first line comes first.
    std::stable_sort(m_index.begin(), m_index.end(), IndexLess);
    m_bIndexed = true;
}

int CProfileFile::IndexedLine(const char* section, const char* key) const
{
    // The index is filled from a const method, so the first lookup after a change writes to the
    // object; concurrent lookups need a lock held by the caller.
    if (!m_bIndexed)
        BuildIndex();
    const IndexEntry wanted { Trimmed(section), Trimmed(key), 0 };
    // This finds the first entry not less than the wanted one, which may be a different name,
    // hence the comparison after it. Among duplicate keys it is the earliest line.
    auto found = std::lower_bound(m_index.begin(), m_index.end(), wanted, IndexLess);
    if (found == m_index.end() || CompareNoCase(found->section, wanted.section) != 0
        || CompareNoCase(found->key, wanted.key) != 0)
        return -1;
    return int(found->line);
}

bool CProfileFile::HasSection(const char* section) const { return section && FindSection(section) >= 0; }

bool CProfileFile::Lookup(const char* section, const char* key, std::string& value) const
{
    // An empty key would match the index entry of the section's header, and the header line would
    // come back as a value.
    if (!section || !key || Trimmed(key).empty())
        return false;
    int line = IndexedLine(section, key);
    if (line < 0)
        return false;
    std::string_view text = m_lines[size_t(line)].text;
    std::string_view found = Trimmed(text.substr(ParseLine(size_t(line)).valueStart));
    // The length check keeps a lone quote character from counting as both ends. Only one pair
    // goes, so blanks inside the quotes survive and ""a"" gives "a".
    if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') && found.back() == found.front())
        found = found.substr(1, found.size() - 2);
    value = found;
    return true;
}

// The first ending found decides for added lines, so a CR LF file gets CR LF; a file with no line
// break yet gets LF.
std::string CProfileFile::NewLineEnding() const
{
    for (const Line& line : m_lines)
        if (!line.ending.empty())
            return line.ending;
    return "\n";
}

CProfileFile::EditResult CProfileFile::SetValue(const char* section, const char* key, const char* value)
{
    // Dropped before anything else, since erasing, inserting or rewriting a line can leave the
    // index's views pointing at freed text.
    m_bIndexed = false;
    // Bytes added to damaged UTF-16 could make it whole, and the file would then read as other text.
    if (m_bDamagedUtf16 || !section || !key || HasLineBreak(section)
        || std::string_view(section).find(']') != std::string_view::npos)
        return EditResult::invalid;
    std::string_view keyName = Trimmed(key);
    // Each of these would read back as something else: '=' would cut the key short, a leading '['
    // would make a header and a leading ';' a comment. The tests use the trimmed key because
    // ParseLine trims too.
    if (keyName.empty() || HasLineBreak(key) || keyName.find('=') != std::string_view::npos || keyName.front() == '['
        || keyName.front() == ';')
        return EditResult::invalid;
    if (value && HasLineBreak(value))
        return EditResult::invalid;

    std::string ending = NewLineEnding();
    int header = FindSection(section);
    if (header < 0) {
        if (!value)
            return EditResult::unchanged;
        // Without an ending on the old last line, the new header would run on behind its text and
        // be read as part of it.
        if (!m_lines.empty() && m_lines.back().ending.empty())
            m_lines.back().ending = ending;
        m_lines.push_back({ "[" + std::string(section) + "]", ending });
        m_lines.push_back({ std::string(key) + "=" + value, ending });
        return EditResult::changed;
    }

    int line = FindKey(header, key);
    if (line >= 0) {
        if (!value) {
            // A later line with the same key in this section, if there is one, becomes the one
            // that is read.
            m_lines.erase(m_lines.begin() + line);
            return EditResult::changed;
        }
        std::string& text = m_lines[size_t(line)].text;
        // For "  Key = 1" valueStart is 7, and setting 2 gives "  Key =2": what stands up to the
        // '=' stays, the blanks around the old value go. Quotes count in the comparison, so
        // setting x over "x" is a change.
        size_t valueStart = ParseLine(size_t(line)).valueStart;
        // A value that reads back the same needs no write.
        if (Trimmed(std::string_view(text).substr(valueStart)) == Trimmed(value))
            return EditResult::unchanged;
        // Keep the line's own spelling of the key, its indentation and its blanks before the '='.
        text = text.substr(0, valueStart) + value;
        return EditResult::changed;
    }
    if (!value)
        return EditResult::unchanged;

    // A new key goes after the section's last non-blank line, so blank lines that separate it from
    // the next section stay where they are.
    int insertAt = header + 1;
    for (int i = SectionEnd(header) - 1; i > header; --i) {
        if (!Trimmed(m_lines[size_t(i)].text).empty()) {
            insertAt = i + 1;
            break;
        }
    }
    // insertAt is at least 1, as the header stands before it, so the index is valid. The line may
    // be the file's last and lack an ending.
    if (m_lines[size_t(insertAt - 1)].ending.empty())
        m_lines[size_t(insertAt - 1)].ending = ending;
    m_lines.insert(m_lines.begin() + insertAt, Line { std::string(key) + "=" + value, ending });
    return EditResult::changed;
}

CProfileFile::EditResult CProfileFile::RemoveSection(const char* section)
{
    m_bIndexed = false;
    if (m_bDamagedUtf16 || !section)
        return EditResult::invalid;
    int header = FindSection(section);
    if (header < 0)
        return EditResult::unchanged;
    // Comments and blank lines above the next header belong to this section and go with it. A
    // later section of the same name then becomes the one that is read.
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + SectionEnd(header));
    return EditResult::changed;
}

int CProfileFile::Save() const
{
    if (m_path.IsEmpty())
        return ENOENT;
    // Through a link to the file it names; a write-protected file, or one that is no regular file, is
    // not replaced.
    CReplacingFile file(m_path);
    if (!file.IsValid())
        return file.GetError();
    // The commit happens only once all bytes are written; after an error the object's destructor
    // removes the temporary file and the target keeps its old contents.
    int error = WriteAll(file.GetDescriptor(), GetBytes());
    if (error == 0 && !file.Commit())
        error = file.GetError();
    return error;
}
