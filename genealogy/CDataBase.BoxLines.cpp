// The lines of a person box: the name, then one line per box-line definition of the box's list.
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include <climits>

using namespace DataBaseText;

namespace {

CString Field(const CString& record, int n) { return GetDelimitedField(record, n, '|'); }

void DropTrailingBlank(CString& text)
{
    if (!text.IsEmpty() && text.GetAt(text.GetLength() - 1) == ' ')
        text = text.Left(text.GetLength() - 1);
}

} // namespace

// The letter picks the branch in GetBoxLines: 'D' and 'M' have rules of their own there, while
// 'S', 'B' and 'P' are treated alike.
int CDataBase::GetBoxLinesLS(BoxLineTexts& lines) { return GetBoxLines(m_listS, lines, 'S', 0); }
int CDataBase::GetBoxLinesLB(BoxLineTexts& lines) { return GetBoxLines(m_listB, lines, 'B', 0); }
int CDataBase::GetBoxLinesLP(BoxLineTexts& lines) { return GetBoxLines(m_listP, lines, 'P', 0); }
int CDataBase::GetBoxLinesLD(BoxLineTexts& lines) { return GetBoxLines(m_listD, lines, 'D', 0); }
int CDataBase::GetBoxLinesLM(BoxLineTexts& lines, int partnerId) { return GetBoxLines(m_listM, lines, 'M', partnerId); }

// Returns how many lines follow the name, so lines needs room for m_nCount + 1 entries. A
// definition without a matching event still takes its slot, possibly as an empty line.
int CDataBase::GetBoxLines(const BoxLineList& list, BoxLineTexts& lines, char kind, int partnerId)
{
    lines[0] = GetName();
    if (list.m_nCount == 0)
        return 0;
    if (kind != 'D' && IsLiving()) {
        lines[1] = m_sLivingPhrase;
        return 1;
    }
    for (int d = 0; d < list.m_nCount; ++d) {
        const BoxLineDefinition& definition = list.m_definitions[d];
        CString& line = lines[size_t(d) + 1];
        // Without extended details a 'D' line is the definition's first item as plain text, and no
        // event is read. In the 'M' list only definitions of group 6 are tied to the partner.
        if (kind == 'D' && !m_bUseExtendedDetails)
            line = definition.m_sItems[0];
        else if (kind == 'M' && definition.m_nGroup == 6)
            line = m_bUseExtendedDetails ? GetEventLine(definition, partnerId)
                                         : GetCoupleEventLine(definition, partnerId);
        else
            line = m_bUseExtendedDetails ? GetEventLine(definition, 0) : GetSimpleEventLine(definition);
    }
    return list.m_nCount;
}

CString CDataBase::GetSimpleEventLine(const BoxLineDefinition& definition)
{
    return EventLineOfLetter(definition, 0, false);
}

CString CDataBase::GetCoupleEventLine(const BoxLineDefinition& definition, int partnerId)
{
    return EventLineOfLetter(definition, partnerId, true);
}

// Returns the whole record of the first tag type in the group, so its wording can head a line that
// has no event.
CString CDataBase::FindTagTypeOfGroup(int group, int firstNumber)
{
    Buffer tag = NewBuffer();
    // Any answer but 0 ends the scan: the library may say "past the last" with another number.
    for (int number = firstNumber; number < INT_MAX && CallTagTypeDirect(number, tag) == 0; ++number) {
        CString record = Text(tag);
        if (TagGroup(record) == group)
            return record;
    }
    return CString();
}

// The first event to pass every test makes the line. CallEvent with 1 starts the walk, with 0 it
// steps on, and any answer but 0 ends it.
CString CDataBase::EventLineOfLetter(const BoxLineDefinition& definition, int partnerId, bool couple)
{
    const char letter = definition.m_sItems[0].IsEmpty() ? '\0' : definition.m_sItems[0].GetAt(0);
    const bool showDate = letter == 'D' || letter == 'B';
    const bool showPlace = letter == 'P' || letter == 'B';
    CString line;
    Buffer event = NewBuffer();
    for (int answer = CallEvent(1, event); answer == 0; answer = CallEvent(0, event)) {
        CString record = Text(event);
        // IsPrincipal asks about the event the library has current, so it must run before the next
        // CallEvent.
        if (!IsPrincipal(m_nCurrentId))
            continue;
        const bool dateAccepted = IsAcceptedSurety(Field(record, 8));
        const bool placeAccepted = IsAcceptedSurety(Field(record, 10));
        const int tagTypeId = LeadingNumber(Field(record, 0));
        CString tag = ReadTagType(tagTypeId);
        if (!(dateAccepted || placeAccepted) || !definition.Matches(tagTypeId, TagGroup(tag)))
            continue;
        if (couple) {
            // Fields 1 and 4 name the event's two people. For person 12, a record with 12 in field
            // 1 and 30 in field 4 gives 30, and so does the reverse.
            int other = LeadingNumber(Field(record, 4));
            if (other == m_nCurrentId)
                other = LeadingNumber(Field(record, 1));
            if (other != partnerId)
                continue;
        }
        if (showDate) {
            line = GetTagTypeAbbreviation(tag) + " ";
            if (dateAccepted)
                line += FormatDate(Field(record, 7)) + " ";
        }
        if (showPlace) {
            if (!m_sPlacePreposition.IsEmpty())
                line += m_sPlacePreposition + " ";
            if (placeAccepted)
                line += GetPlace(); // the library still has this event current
        }
        break;
    }
    // With showDate set, a matched event has left at least a blank in line, so an empty one means
    // that no event matched.
    if (line.IsEmpty() && m_bAddBlanksForMissing && showDate)
        line = GetTagTypeAbbreviation(FindTagTypeOfGroup(definition.m_nGroup, 1)) + " _______________";
    return TrimWhiteRight(line);
}

// Copies what it needs from the first fitting event, then leaves the layout to ApplyItems. A
// definition with neither group nor tag type is plain text, and a partnerId of 0 skips the partner
// test.
CString CDataBase::GetEventLine(const BoxLineDefinition& definition, int partnerId)
{
    if (definition.m_nGroup == 0 && definition.m_nTagType == 0)
        return definition.m_sItems[0];
    CString record, tag, place;
    bool used = false;
    Buffer event = NewBuffer();
    for (int answer = CallEvent(1, event); answer == 0; answer = CallEvent(0, event)) {
        CString candidate = Text(event);
        if (!IsPrincipal(m_nCurrentId) || !IsPrincipalWithSurety(m_nCurrentId, candidate))
            continue;
        if (!IsAcceptedSurety(Field(candidate, 8)) && !IsAcceptedSurety(Field(candidate, 10)))
            continue;
        const int tagTypeId = LeadingNumber(Field(candidate, 0));
        CString candidateTag = ReadTagType(tagTypeId);
        if (!definition.Matches(tagTypeId, TagGroup(candidateTag)))
            continue;
        if (partnerId != 0) {
            int other = LeadingNumber(Field(candidate, 4));
            if (other == m_nCurrentId)
                other = LeadingNumber(Field(candidate, 1));
            if (other != partnerId)
                continue;
        }
        used = true;
        record = candidate;
        tag = candidateTag;
        // Kept now: an 'S' item walks the events again, after which the library has another event
        // (or none) current.
        place = ReadPlaceRecord();
        break;
    }
    if (!used) {
        if (!m_bAddBlanksForMissing)
            return CString();
        // Group 99 starts the scan at the definition's own tag type: with m_nTagType 120, type 120
        // is the first one tried. Other groups start at 1.
        tag = FindTagTypeOfGroup(definition.m_nGroup, definition.m_nGroup == 99 ? definition.m_nTagType : 1);
        record = "|||"; // an event with empty fields, and no place
    }
    return ApplyItems(definition, record, tag, place);
}

// Value items add their text and a blank to group. Outside '<' and '>' group is flushed to line
// after each item; between them it is held until '>', so that one missing value can drop the whole
// group, fixed words included. CollapseBlanks removes the surplus blanks at the end.
CString CDataBase::ApplyItems(const BoxLineDefinition& definition, const CString& eventRecord,
    const CString& tagRecord, const CString& placeRecord)
{
    const bool dateAccepted = IsAcceptedSurety(Field(eventRecord, 8));
    const bool placeAccepted = IsAcceptedSurety(Field(eventRecord, 10));
    const bool memoAccepted = IsAcceptedSurety(Field(eventRecord, 12));
    CString line, group;
    bool inGroup = false, keep = true, flush = true;
    for (int i = 0; i < definition.m_nItemCount; ++i) {
        const CString& item = definition.m_sItems[i];
        if (item.IsEmpty())
            continue;
        bool made = false;
        CString text;
        switch (item.GetAt(0)) {
        case '<':
            inGroup = true;
            keep = true;
            flush = false;
            continue;
        case '>':
            if (!keep)
                group.Empty();
            inGroup = false;
            keep = true;
            flush = true;
            break;
        case 'A':
        case 'a':
            made = true;
            text = GetTagTypeAbbreviation(tagRecord);
            break;
        case 'L':
        case 'l': {
            CString label = GetTagTypeLabel(tagRecord);
            // Only the part before the first '#' shows: 'born#birth' gives 'born'. An empty label
            // drops its group, but outside a group it adds just a blank.
            if (!label.IsEmpty() || !inGroup)
                group += GetDelimitedField(label, 0, '#') + " ";
            else
                keep = false;
            break;
        }
        case 'D':
        case 'd':
            made = true;
            if (dateAccepted)
                text = FormatDate(Field(eventRecord, 7));
            break;
        case 'M':
        case 'm':
            made = true;
            if (memoAccepted)
                text = ApplyMemoToken(item, Field(eventRecord, 11));
            break;
        case 'P':
        case 'p':
            made = true;
            if (placeAccepted)
                text = FormatPlace(placeRecord);
            break;
        case 'S':
        case 's':
            made = true;
            text = GetLifeSpan(m_nLifeSpanLength);
            break;
        case 'T':
        case 't':
            if (inGroup)
                group = TrimWhiteRight(group);
            else
                line = TrimWhiteRight(line);
            break;
        case '\\':
            // A lone backslash adds a blank. With text after it, that text closes up to what the
            // group holds: '1850 ' followed by the item '\,' becomes '1850, '.
            if (item.GetLength() == 1) {
                group += " ";
            } else {
                DropTrailingBlank(group);
                DropTrailingBlank(line);
                group += item.Mid(1) + " ";
            }
            break;
        default: break;
        }
        if (made) {
            if (text.IsEmpty() && inGroup)
                keep = false;
            else
                group += text + " ";
        }
        if (flush) {
            line += group + " ";
            group.Empty();
        }
    }
    return TrimWhiteRight(CollapseBlanks(line));
}

// The item is a letter, then an optional part number, then an optional '#' and length limit. For
// 'M2#20', n is 2 and limit is 20, so the memo 'farmer||in Leeds' gives its second part, 'in
// Leeds'.
CString CDataBase::ApplyMemoToken(const CString& item, const CString& memo)
{
    CString text = Unescape(memo);
    if (item.GetLength() == 1) {
        text.Replace("||", "; ");
        return text;
    }
    CString token = item.Mid(1);
    int hash = token.Find('#');
    int limit = hash < 0 ? 0 : BoundedNumber(token.GetString() + hash + 1, bufferSize);
    int n = BoundedNumber(token, bufferSize);
    CString part;
    // No number means the whole memo. A memo without a '||' after its first character counts as
    // one part: number 1 gives all of it, a higher number gives nothing.
    if (n == 0)
        part = text;
    else if (text.Find("||", 1) >= 1)
        part = GetStringToken(text, n - 1, "||");
    else
        part = n == 1 ? text : CString();
    // The cut comes before the backslashes are removed, so they count towards the limit.
    if (limit > 0)
        part = Utf8Left(part, limit);
    part = TrimWhite(RemoveBackslashes(part));
    part.Replace("||", "; ");
    return part;
}

// Only the backslash itself is left out: 'a\b' gives 'ab'. Of two in a row the first is kept and
// the second is judged by what follows it, so 'a\\b' gives 'a\b'.
CString CDataBase::RemoveBackslashes(const CString& text)
{
    const std::string& s = text.Str();
    std::string result;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash hides the character after it, except another backslash; one at the end stays.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] != '\\')
            continue;
        result += s[i];
    }
    return TrimWhite(CString(result));
}
