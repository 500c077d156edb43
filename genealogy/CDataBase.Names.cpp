// The current individual, its flags, the person filter and the names.
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

using namespace DataBaseText;

namespace {

const CString underscores15 = "_______________";
const CString underscores4 = "____";

bool IsBlankAt(const std::string& s, size_t at, size_t& length)
{
    if (s[at] == ' ') {
        length = 1;
        return true;
    }
    if (at + 1 < s.size() && s[at] == '\xC2' && s[at + 1] == '\xA0') {
        length = 2;
        return true;
    }
    return false;
}

// Removes every opening character together with the text up to and including the first closing one
// after it; an opening one with no closing one after it is left with the rest of the text.
CString RemoveEnclosed(const CString& text, char open, char close, bool keepInside)
{
    const std::string& s = text.Str();
    std::string result;
    size_t at = 0;
    while (at < s.size()) {
        size_t start = s.find(open, at);
        size_t end = start == std::string::npos ? std::string::npos : s.find(close, start + 1);
        if (end == std::string::npos) {
            result += s.substr(at);
            break;
        }
        result += s.substr(at, start - at);
        if (keepInside)
            result += s.substr(start + 1, end - start - 1);
        at = end + 1;
    }
    return CString(result);
}

// The first letter of a word (a nickname in brackets or quotes gives its letter), or its first
// character when it has no letter; never a part of a UTF-8 character.
CString Initial(const CString& word)
{
    const std::string& s = word.Str();
    size_t at = 0;
    while (at < s.size() && static_cast<unsigned char>(s[at]) < 0x80 && !std::isalnum(static_cast<unsigned char>(s[at])))
        ++at;
    CString rest(at < s.size() ? s.substr(at) : s);
    return rest.Left(FirstCharacterLength(rest));
}

} // namespace

bool CDataBase::ReadIndividual(int id)
{
    m_siblings.clear();
    if (!m_bOpen)
        return false;
    m_nCurrentId = id;
    if (id < 1) {
        m_sReference.Empty();
        m_nDataSetNumber = 0;
        m_nNumberInSet = 0;
        m_sSex.Empty();
        m_sDate = "0000/00/00";
        m_nFatherId = 0;
        m_sFatherSurety.Empty();
        m_nMotherId = 0;
        m_sMotherSurety.Empty();
        m_sOrderNumber = "?";
        m_spouses.clear();
        m_flagValues.clear();
        // Id 0 leaves the library without a current individual, so no later walk of this blank slot
        // reads the events or relatives of whoever was current before.
        Buffer scratch = NewBuffer();
        CallIndiv(0, scratch);
        return true;
    }
    if (int answer = CallIndiv(id, m_data); answer != 0) {
        FailReadingIndividual(id, answer);
        return false;
    }
    const CString record = Text(m_data);
    const std::vector<std::string_view> fields = SplitDelimitedFields(record, '|');
    m_sReference = Unescape(FieldAt(fields, 1));
    m_nDataSetNumber = LeadingNumber(FieldAt(fields, 18));
    m_nNumberInSet = LeadingNumber(FieldAt(fields, 19));
    m_sSex = FieldAt(fields, 2);
    m_sDate = FieldAt(fields, 3);
    m_sFatherSurety = FieldAt(fields, 6);
    if (m_sFatherSurety.IsEmpty())
        m_sFatherSurety = " ";
    m_nFatherId = IsAcceptedSurety(m_sFatherSurety) ? LeadingNumber(FieldAt(fields, 5)) : 0;
    m_sMotherSurety = FieldAt(fields, 8);
    if (m_sMotherSurety.IsEmpty())
        m_sMotherSurety = " ";
    m_nMotherId = IsAcceptedSurety(m_sMotherSurety) ? LeadingNumber(FieldAt(fields, 7)) : 0;
    m_sOrderNumber = FieldAt(fields, 10);

    // The same names every time (until the database is opened again): their values are overwritten.
    CallFlags(0, m_data);
    const CString values = Text(m_data);
    const std::vector<std::string_view> flags = SplitDelimitedFields(values, '|');
    for (const auto& [index, name] : m_flagNames)
        m_flagValues[name] = FieldAt(flags, index);
    return true;
}

CString CDataBase::GetFlagValue(const char* flagName) const
{
    auto found = m_flagValues.find(CString(flagName));
    return found == m_flagValues.end() ? CString() : found->second;
}

bool CDataBase::IsLiving() const
{
    // Blank slots (no person, or a made-up partner) are nobody's living relative.
    return !m_bShowDetailsLiving && m_nCurrentId > 0 && GetFlagValue("LIVING") != "N";
}

bool CDataBase::IsAcceptedSurety(const CString& surety) const
{
    return m_sSuretyThreshold.Find(surety.IsEmpty() ? " " : surety.GetString()) >= 0;
}

bool CDataBase::TestFlags(const std::map<CString, CString>& flags, const CString& name, const CString& wanted)
{
    auto found = flags.find(name);
    CString value = found == flags.end() ? CString() : found->second;
    // An empty wanted value asks for people whose flag is empty, rather than refusing everybody.
    if (wanted.IsEmpty())
        return value.IsEmpty();
    return value.GetLength() == 1 && value.GetAt(0) == wanted.GetAt(0);
}

bool CDataBase::UseThisPerson() const
{
    if (!m_bUseThisPersonTesting)
        return true;
    return TestFlags(m_flagValues, m_sUseThisPersonFlag, m_sUseThisPersonFlagValue);
}

bool CDataBase::UseThisPersonById(int id)
{
    if (!m_bUseThisPersonTesting)
        return true;
    if (id < 1 || !m_bOpen)
        return false;
    Buffer scratch = NewBuffer();
    if (int answer = CallIndiv(id, scratch); answer != 0) {
        FailReadingIndividual(id, answer);
        return false;
    }
    CallFlags(0, scratch);
    CString values = Text(scratch);
    std::map<CString, CString> flags;
    for (const auto& [index, name] : m_flagNames)
        flags[name] = GetDelimitedField(values, index, '|');
    bool accepted = TestFlags(flags, m_sUseThisPersonFlag, m_sUseThisPersonFlagValue);
    CallIndiv(m_nCurrentId, scratch);
    return accepted;
}

CString CDataBase::FilterText(const CString& text) const
{
    if (text.IsEmpty() || text.Left(2) == "--")
        return CString();
    CString result = text;
    if (result.GetAt(0) == '-') {
        if (!m_bShowExcluded)
            return CString();
        result = result.Mid(1);
    }
    if (!m_bShowSensitive)
        result = RemoveEnclosed(result, '{', '}', false);
    else if (!m_bShowBrackets)
        result = RemoveEnclosed(result, '{', '}', true);
    return RemoveEnclosed(result, '[', ']', false);
}

CString CDataBase::CollapseBlanks(const CString& text)
{
    const std::string& s = text.Str();
    std::string result;
    size_t at = 0;
    while (at < s.size()) {
        size_t length = 0;
        if (!IsBlankAt(s, at, length)) {
            result += s[at++];
            continue;
        }
        // Of a run of blanks only the last one stays.
        size_t last = at, lastLength = length;
        at += length;
        while (at < s.size() && IsBlankAt(s, at, length)) {
            last = at;
            lastLength = length;
            at += length;
        }
        result += s.substr(last, lastLength);
    }
    return TrimWhite(CString(result));
}

CDataBase::Pieces CDataBase::SplitPieces(const CString& list)
{
    // One pass over the list: the pieces end at the first without a name (the end of the list among them).
    Pieces pieces;
    const std::string_view s = list.Str();
    pieces.reserve(size_t(std::count(s.begin(), s.end(), '~')) + 1);
    for (size_t start = 0;;) {
        const size_t end = s.find('~', start);
        const std::string_view piece = s.substr(start, end == std::string_view::npos ? end : end - start);
        const size_t equals = piece.find('=');
        const std::string_view name = piece.substr(0, equals);
        if (name.empty())
            break;
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        pieces.emplace_back(CString(name), CString(value));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

CString CDataBase::SubstitutePieces(const CString& templateText, const Pieces& pieces)
{
    const std::string& s = templateText.Str();
    // The first characters of the names: where none stands, the template is copied as it is.
    bool starts[256] = {};
    for (const auto& piece : pieces)
        starts[static_cast<unsigned char>(piece.first.Str()[0])] = true;
    std::string result;
    result.reserve(s.size());
    size_t at = 0;
    while (at < s.size()) {
        if (!starts[static_cast<unsigned char>(s[at])]) {
            result += s[at++];
            continue;
        }
        // The longest name that stands here wins, so "{Given}" is never taken for a shorter name.
        const std::pair<CString, CString>* best = nullptr;
        for (const auto& piece : pieces) {
            const std::string& name = piece.first.Str();
            // Names are never empty: the first letter rules most of them out at once.
            if (name[0] == s[at] && s.compare(at, name.size(), name) == 0
                && (!best || name.size() > best->first.Str().size()))
                best = &piece;
        }
        if (best) {
            result += best->second.Str();
            at += best->first.Str().size();
        } else {
            result += s[at++];
        }
    }
    return CString(result);
}

CString CDataBase::ScanTemplate(const CString& templateText)
{
    CString text, group;
    bool inGroup = false, skip = false, keep = false, seen = false;
    for (char ch : templateText.Str()) {
        switch (ch) {
        case '<':
            inGroup = true;
            skip = false;
            keep = false;
            // A group dropped before left its text here; it must not show in this one.
            group.Empty();
            break;
        case '>':
            if (keep)
                text += group;
            group.Empty();
            keep = false;
            inGroup = false;
            break;
        case '[':
            seen = false;
            break;
        case ']':
            if (inGroup) {
                if (seen)
                    keep = true;
                else
                    skip = true;
            }
            break;
        default:
            if (skip)
                break;
            seen = true;
            if (inGroup)
                group += ch;
            else
                text += ch;
            break;
        }
    }
    return text;
}

bool CDataBase::ReadPrimaryName(Buffer& name)
{
    int answer = CallName(1, name);
    if (answer == KD_END) {
        // No name at all: the person shows without one rather than ending the chart.
        return true;
    }
    if (answer != 0) {
        CString text;
        text.Format("Error Reading Individual's Initial Name\n Individual = %d\nError Number = %d\n Error Message = %s\n",
            m_nCurrentId, answer, MessageText().GetString());
        Fail(text);
        return false;
    }
    CString first = Text(name);
    while (!IsTrueMark(GetDelimitedField(Text(name), 7, '|'))) {
        answer = CallName(0, name);
        if (answer == KD_END) {
            // No name is marked primary: the first one stands for it.
            std::copy(first.GetString(), first.GetString() + first.GetLength() + 1, name.begin());
            return true;
        }
        if (answer != 0) {
            CString text;
            text.Format("Error Reading Individual's Name\n Individual = %d\nError Number = %d\n Error Message = %s\n",
                m_nCurrentId, answer, MessageText().GetString());
            Fail(text);
            return false;
        }
    }
    return true;
}

CString CDataBase::Identifier() const
{
    // Most charts show no identifier: nothing is formatted for them.
    if (m_nKVTidentifier < 1 || m_nKVTidentifier > 4)
        return CString();
    if (m_nKVTidentifier == 2)
        return m_sReference;
    CString reference = m_sReference.IsEmpty() ? CString() : ", " + m_sReference;
    if (m_nKVTidentifier == 4) {
        CString record;
        record.Format("Rcd:%d DSID:%d:%d", m_nCurrentId, m_nDataSetNumber, m_nNumberInSet);
        return record + reference;
    }
    CString number;
    if (m_bShowDSID)
        number.Format("%d:%d", m_nDataSetNumber, m_nNumberInSet);
    else
        number.Format("%d", m_nNumberInSet);
    return m_nKVTidentifier == 1 ? number : number + reference;
}

CString CDataBase::GetName()
{
    if (!m_bOpen || m_nCurrentId == 0)
        return " ";
    if (m_nCurrentId < 0)
        return m_sUnknownPhrase;
    Buffer buffer = NewBuffer();
    if (!ReadPrimaryName(buffer))
        return CString();
    CString record = Text(buffer);
    CString layout = GetDelimitedField(record, 1, '|');
    CString pieceList = GetDelimitedField(record, 0, '|');
    if (pieceList.Find('~') >= 0) {
        Pieces pieces = SplitPieces(pieceList);
        for (size_t i = 0; i < pieces.size(); ++i) {
            CString value = FilterText(pieces[i].second);
            if (i == 4) {
                if (value.IsEmpty())
                    value = m_bAddBlanksForMissing ? underscores15 : m_sBlankName;
                if (SurnameInCapitals())
                    value = Upper(value);
            } else if (i == 2 && value.IsEmpty() && m_bAddBlanksForMissing) {
                value = underscores15;
            }
            pieces[i].second = value;
        }
        layout = SubstitutePieces(layout, pieces);
    }
    CString name = TrimTrailingCommas(TrimWhite(ScanTemplate(layout)));
    if (m_nNameCapStyle == capsWholeName)
        name = Upper(name);
    CString identifier = Identifier();
    if (!identifier.IsEmpty())
        name += " (" + identifier + ")";
    return Unescape(CollapseBlanks(name));
}

CString CDataBase::GetComposedName(int lengthLimit)
{
    if (!m_bOpen || m_nCurrentId == 0)
        return " ";
    if (m_nCurrentId < 0)
        return m_sUnknownPhrase;
    Buffer buffer = NewBuffer();
    if (!ReadPrimaryName(buffer))
        return CString();
    CString record = Text(buffer);
    CString pieceList = GetDelimitedField(record, 0, '|');
    auto piece = [&](int i) {
        CString text = GetDelimitedField(pieceList, i, '~');
        int equals = text.Find('=');
        return Unescape(FilterText(equals < 0 ? CString() : text.Mid(equals + 1)));
    };
    CString title = piece(0);
    CString given = piece(2);
    if (given.IsEmpty())
        given = piece(8);
    if (given.IsEmpty() && !m_bAddBlanksForMissing)
        given = m_sBlankName;
    CString surname = piece(3) + piece(4);
    if (surname.IsEmpty() && !m_bAddBlanksForMissing)
        surname = m_sBlankName;
    if (SurnameInCapitals())
        surname = Upper(surname);
    CString suffix = piece(5);

    // The surety is tested as the library gives it: the text filter would turn the surety '-' into
    // nothing, refusing every name of that surety.
    if (!IsAcceptedSurety(GetDelimitedField(record, 2, '|'))) {
        title.Empty();
        surname.Empty();
        suffix.Empty();
        given = m_sUnknownPhrase;
    }
    CString identifier = Identifier();
    if (!identifier.IsEmpty())
        identifier = " (" + identifier + ")";

    const CString& blank = lengthLimit > 0 ? underscores4 : underscores15;
    if (m_bAddBlanksForMissing) {
        if (given.IsEmpty())
            given = blank;
        if (surname.IsEmpty())
            surname = blank;
    }
    // The parts that are not empty, one blank between them (an unknown person has no surname).
    auto build = [&]() {
        CString text;
        for (const CString* part : { &title, &given, &surname, &suffix }) {
            if (part->IsEmpty())
                continue;
            if (!text.IsEmpty())
                text += " ";
            text += *part;
        }
        return text + identifier;
    };
    CString text = build();
    while (lengthLimit > 0 && text.GetLength() > lengthLimit) {
        if (!title.IsEmpty()) {
            title.Empty();
        } else if (!suffix.IsEmpty()) {
            suffix.Empty();
        } else if (!given.IsEmpty()) {
            std::vector<CString> words;
            for (int i = 0;; ++i) {
                CString word = GetToken(given, i, " ");
                if (word.IsEmpty())
                    break;
                words.push_back(word);
            }
            int last = int(words.size()) - 1;
            while (last >= 0 && words[last].Right(1) == ".")
                --last;
            CString shorter;
            if (last >= 0) {
                // The last word not yet shortened becomes its initial.
                words[last] = Initial(words[last]) + ".";
                for (const CString& word : words)
                    shorter += word + " ";
                shorter = TrimWhiteRight(shorter);
            } else {
                for (const CString& word : words)
                    shorter += word;
                if (shorter == given && identifier.IsEmpty())
                    break;
                identifier.Empty();
            }
            given = shorter;
        } else if (!identifier.IsEmpty()) {
            identifier.Empty();
        } else {
            break;
        }
        text = build();
    }
    if (m_nNameCapStyle == capsWholeName)
        text = Upper(text);
    return text;
}
