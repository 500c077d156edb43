// Events, tag types, sort keys, dates, life spans and places.
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include <algorithm>

using namespace DataBaseText;

namespace {

const char* const zeroDate = "0000/00/00";

CString Field(const CString& record, int n) { return GetDelimitedField(record, n, '|'); }

bool StartsWith(const CString& text, const char* prefix)
{
    return text.Str().compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

// Walks the witnesses of the event the library has current, so it is meaningful only inside an
// event walk. It reads into a buffer of its own, which leaves the caller's event record intact.
bool CDataBase::IsPrincipal(int personId)
{
    Buffer people = NewBuffer();
    for (int answer = CallWitness(1, people); answer == 0; answer = CallWitness(0, people)) {
        CString record = Text(people);
        if (LeadingNumber(Field(record, 0)) == personId && IsTrueMark(Field(record, 1)))
            return true;
    }
    return false;
}

// The record pairs each person with a surety: fields 1 and 2, then 4 and 5. A refused surety in
// the first pair still lets the second be tried.
bool CDataBase::IsPrincipalWithSurety(int personId, const CString& eventRecord) const
{
    if (LeadingNumber(Field(eventRecord, 1)) == personId && IsAcceptedSurety(Field(eventRecord, 2)))
        return true;
    return LeadingNumber(Field(eventRecord, 4)) == personId && IsAcceptedSurety(Field(eventRecord, 5));
}

// Field 9 holds lines of the form key=wording, compared without regard to case. With prefix 'l_'
// and language 'English', the line 'L_ENGLISH=born' gives 'born'. An empty line ends the search,
// and only when no key matched does fallbackField supply the wording.
CString CDataBase::TagTypeWording(const CString& tagTypeRecord, const char* prefix, int fallbackField,
    const CString& language)
{
    CString key = Upper(CString(prefix) + language);
    CString lines = Field(tagTypeRecord, 9);
    for (int i = 0;; ++i) {
        CString line = GetDelimitedField(lines, i, '\n');
        if (line.IsEmpty())
            break;
        int equals = line.Find('=');
        if (equals >= 0 && Upper(line.Left(equals)) == key)
            return Unescape(TrimWhite(GetDelimitedField(line.Mid(equals + 1), 0, '=')));
    }
    return Unescape(Field(tagTypeRecord, fallbackField));
}

CString CDataBase::GetTagTypeLabel(const CString& tagTypeRecord) const
{
    return TagTypeWording(tagTypeRecord, "l_", 1, m_sLanguage);
}

CString CDataBase::GetTagTypeAbbreviation(const CString& tagTypeRecord) const
{
    return TagTypeWording(tagTypeRecord, "a_", 2, m_sLanguage);
}

int CDataBase::TagGroup(const CString& tagTypeRecord) const { return LeadingNumber(Field(tagTypeRecord, 0)); }

CString CDataBase::ReadTagType(int tagTypeId)
{
    if (!m_bOpen)
        return CString();
    // The tag types of an open database never change, and every event read asks for its own.
    if (auto found = m_tagTypes.find(tagTypeId); found != m_tagTypes.end())
        return found->second;
    Buffer tag = NewBuffer();
    const int answer = CallTagType(tagTypeId, tag);
    CString record = Text(tag);
    // Only a successful read is remembered, so a failed one is asked of the library again next
    // time.
    if (answer == 0)
        m_tagTypes.emplace(tagTypeId, record);
    return record;
}

// Moves a qualifier behind the date so that keys compare by date first: 'Circa:1850/03/04' becomes
// '1850/03/04Circa:'. A zero date turns into blanks of the same width, which sort before digits.
CString CDataBase::ArrangeDate(const CString& date)
{
    CString key = date;
    int colon = key.Find(':');
    if (colon >= 0)
        key = key.Mid(colon + 1) + key.Left(colon + 1);
    key.Replace(zeroDate, "    /  /  ");
    return key;
}

CString CDataBase::GetSortKey() { return SortKeyOf(m_nCurrentId, m_sDate, m_sOrderNumber); }

// The key is a two-digit order number followed by a date. Order '2' and a birth with '1850/03/04'
// in field 15 give '021850/03/04', so the order number outranks the date.
CString CDataBase::SortKeyOf(int personId, const CString& individualDate, const CString& orderNumber)
{
    if (!m_bOpen)
        return CString();
    Buffer event = NewBuffer();
    // The record the walk ended on; a walk that found no birth takes its date from there.
    CString lastEvent;
    CString key;
    for (int answer = CallEvent(1, event); answer == 0; answer = CallEvent(0, event)) {
        lastEvent = Text(event);
        if (!IsPrincipal(personId))
            continue;
        if (TagGroup(ReadTagType(LeadingNumber(Field(lastEvent, 0)))) == 4) {
            key = Field(lastEvent, 15);
            break;
        }
    }
    // This also serves a birth whose field 15 is empty: lastEvent is then that birth, and its
    // field 7 is used.
    if (key.IsEmpty())
        key = Field(lastEvent, 7);
    key = ArrangeDate(key);
    if (key.IsEmpty())
        key = individualDate;
    CString order = "00";
    // The clamp keeps the number at two digits, without which the keys would not line up as text:
    // '150' gives '99'. An order of '?' stays '00'.
    if (orderNumber != "?")
        order.Format("%02d", std::clamp(LeadingNumber(orderNumber), 0, 99));
    return order + key;
}

// Takes a date as year/month/day, where 0 means that the part is missing. '1850/03/04' gives
// '3/4/1850' in format 1 and '4.3.1850' in format 4.
CString CDataBase::FormatDateValue(const CString& rawDate) const
{
    int year = LeadingNumber(GetDelimitedField(rawDate, 0, '/'));
    int month = LeadingNumber(GetDelimitedField(rawDate, 1, '/'));
    int day = LeadingNumber(GetDelimitedField(rawDate, 2, '/'));
    auto number = [](int value) {
        CString text;
        text.Format("%d", value);
        return text;
    };
    CString dayText = day != 0 ? number(day) : CString(m_bAddBlanksForMissing ? "__" : "");
    CString yearText = year != 0 ? number(year) : CString(m_bAddBlanksForMissing ? "____" : "");
    CString monthText;
    int format = m_nDateFormat;
    // Formats 6 to 9 and their month-and-year forms 16 to 19 use month names. The year-only forms
    // 26 to 29 show no month, so they need none.
    bool monthNames = (format >= 6 && format <= 9) || (format >= 16 && format <= 19);
    if (month == 0)
        monthText = m_bAddBlanksForMissing ? (monthNames ? "_____" : "__") : "";
    else if (monthNames && month >= 1 && month <= 12)
        monthText = m_sMonths[month - 1];
    else
        monthText = number(month); // a month outside 1 to 12 shows as it was given

    const CString nb = noBreakSpace;
    CString text;
    switch (format) {
    case 1: text = monthText + "/" + dayText + "/" + yearText; break;
    case 2: text = yearText + "." + monthText + "." + dayText; break;
    case 3: text = dayText + "/" + monthText + "/" + yearText; break;
    case 4: text = dayText + "." + monthText + "." + yearText; break;
    case 5: text = dayText + "-" + monthText + "-" + yearText; break;
    case 6:
    case 7:
        text = monthText.IsEmpty() && dayText.IsEmpty() ? yearText : monthText + nb + dayText + "," + nb + yearText;
        break;
    case 8: text = dayText + nb + monthText + nb + yearText; break;
    case 9: text = Upper(dayText + nb + monthText + nb + yearText); break;
    case 11:
    case 13: text = monthText + "/" + yearText; break;
    case 12: text = yearText + "." + monthText; break;
    case 14: text = monthText + "." + yearText; break;
    case 15: text = monthText + "-" + yearText; break;
    case 16: text = monthText.IsEmpty() ? yearText : monthText + nb + yearText; break;
    case 17: text = Upper(monthText.IsEmpty() ? yearText : monthText + nb + yearText); break;
    case 18: text = monthText + nb + yearText; break;
    case 19: text = Upper(monthText + nb + yearText); break;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28: text = yearText; break;
    case 27:
    case 29: text = Upper(yearText); break;
    default: text = dayText + nb + monthText + nb + yearText; break;
    }
    return TrimWhite(text);
}

CString CDataBase::FormatDate(const CString& rawDate) const
{
    if (rawDate.IsEmpty())
        return m_bAddBlanksForMissing ? FormatDateValue("0/0/0") : CString();
    CString text = rawDate;
    bool doubtful = text.GetAt(0) == '?';
    if (doubtful)
        text = text.Mid(1);

    CString result;
    // A capital letter first means a qualifier such as 'Circa:'; anything else is read as a bare
    // date.
    if (!text.IsEmpty() && text.GetAt(0) >= 'A' && text.GetAt(0) <= 'Z') {
        const CString* words = m_sWords[0];
        struct Single {
            const char* prefix;
            Word word;
        };
        static const Single singles[] = { { "Before:", wordBefore }, { "Say:", wordSay }, { "Circa:", wordCirca },
            { "Exact:", wordExact }, { "After:", wordAfter } };
        struct Range {
            const char* prefix;
            Word first, second;
        };
        static const Range ranges[] = { { "Between:", wordBetween, wordAnd }, { "Or:", wordEither, wordOr },
            { "From-To:", wordFrom, wordTo } };
        bool known = false;
        for (const Single& single : singles) {
            if (StartsWith(text, single.prefix)) {
                CString rest = text.Mid(int(std::char_traits<char>::length(single.prefix)));
                result = words[single.word] + " " + FormatDateValue(rest);
                known = true;
                break;
            }
        }
        for (const Range& range : ranges) {
            if (known || !StartsWith(text, range.prefix))
                continue;
            // For 'Between:1850/01/01-1855/12/31', rest is '1850/01/01-1855/12/31' and second is
            // '1855/12/31'. Passing all of rest for the first date works because its day field,
            // '01-1855', is read only as far as its leading number, 1.
            int length = int(std::char_traits<char>::length(range.prefix));
            CString rest = text.Mid(length);
            int dash = rest.Find('-');
            CString second = dash < 0 ? CString() : rest.Mid(dash + 1);
            result = words[range.first] + " " + FormatDateValue(rest) + " " + words[range.second] + " "
                + FormatDateValue(second);
            known = true;
        }
        if (!known && StartsWith(text, "Irreg:")) {
            result = text.Mid(6);
            known = true;
        }
        // An unknown qualifier shows with the raw text instead of vanishing from the chart.
        if (!known)
            result = "Date Error 1: " + text;
    } else {
        result = FormatDateValue(text);
    }
    if (doubtful)
        result += " ?";
    return Unescape(CollapseBlanks(result));
}

// The first event of the group decides, and no later one is tried. An empty result means no such
// event; a zero date means there is one but its date surety is refused. LifeSpanDateText shows
// both as nothing.
CString CDataBase::FindLifeSpanDate(int group)
{
    Buffer event = NewBuffer();
    for (int answer = CallEvent(1, event); answer == 0; answer = CallEvent(0, event)) {
        CString record = Text(event);
        if (!IsPrincipal(m_nCurrentId) || TagGroup(ReadTagType(LeadingNumber(Field(record, 0)))) != group)
            continue;
        return IsAcceptedSurety(Field(record, 8)) ? Field(record, 7) : CString(zeroDate);
    }
    return CString();
}

CString CDataBase::LifeSpanDateText(const CString& rawDate) const
{
    if (rawDate.IsEmpty() || rawDate.Find(zeroDate) >= 0)
        return CString();
    CString text = FormatDate(rawDate);
    // FormatDate may fill missing parts with underscores, which a life span leaves out.
    text.Remove('_');
    return TrimWhite(text);
}

CString CDataBase::LifeSpanText(const CString& first, const CString& second) const
{
    if (first.IsEmpty() && second.IsEmpty())
        return CString();
    return "(" + first + " - " + second + ")";
}

// Walks the events for both dates, so afterwards the library no longer has the caller's event
// current. A limit of 0 or less means no shortening.
CString CDataBase::GetLifeSpan(int lengthLimit)
{
    if (!m_bOpen)
        return CString();
    if (IsLiving())
        return m_sLivingPhrase;
    CString firstDate = FindLifeSpanDate(4);
    CString secondDate = FindLifeSpanDate(5);
    auto build = [&]() { return LifeSpanText(LifeSpanDateText(firstDate), LifeSpanDateText(secondDate)); };

    CString text;
    // Without a limit, a missing first date gives an empty text even if the second is known.
    if (lengthLimit <= 0) {
        CString first = LifeSpanDateText(firstDate);
        text = first.IsEmpty() ? CString() : "(" + first + " - " + LifeSpanDateText(secondDate) + ")";
    } else {
        text = build();
        // FormatDate reads the format from the member, so the loop changes it there and build()
        // picks the change up. It has to be put back below: an early return in between would leave
        // every later date in the shortened layout.
        const int savedFormat = m_nDateFormat;
        int steps = 0;
        bool irregularDropped = false;
        while (text.GetLength() > lengthLimit) {
            // Each step of ten gives a shorter layout of the same order (day-month-year, then
            // month-year, then the year); past 29 the layouts grow again, so the steps stop there.
            if (steps < 2 && m_nDateFormat < 20) {
                // Format 8 goes to 18 and then 28: '4 March 1850' becomes 'March 1850', then
                // '1850'.
                m_nDateFormat += 10;
                ++steps;
            } else if (!irregularDropped) {
                // Irregular dates are free text that no format shortens, so they are blanked once
                // the layouts are used up.
                irregularDropped = true;
                for (CString* raw : { &firstDate, &secondDate }) {
                    CString body = raw->Left(1) == "?" ? raw->Mid(1) : *raw;
                    if (StartsWith(body, "Irreg:"))
                        *raw = zeroDate;
                }
            } else {
                break;
            }
            text = build();
        }
        m_nDateFormat = savedFormat;
        text = CollapseBlanks(text);
        for (int set = 1; set < 3 && text.GetLength() > lengthLimit; ++set) {
            // Each round replaces the words of one set by those of the next, so the second round
            // looks for the words the first put in. Empty words are skipped because
            // SubstitutePieces needs names with a first character.
            Pieces words;
            for (int w = 0; w < wordCount; ++w)
                if (!m_sWords[set - 1][w].IsEmpty())
                    words.emplace_back(m_sWords[set - 1][w], m_sWords[set][w]);
            text = CollapseBlanks(SubstitutePieces(text, words));
        }
        if (text.GetLength() > lengthLimit) {
            // As a last resort only the years stay, whatever the length. From
            // 'Between:1850/01/01-1855/12/31' the first date gives 1850, while the second takes
            // the part after the dash and gives 1855.
            auto year = [](CString raw, bool second) {
                if (raw.IsEmpty() || raw.Find(zeroDate) >= 0)
                    return CString();
                if (int colon = raw.Find(':'); colon >= 1)
                    raw = raw.Mid(colon + 1);
                if (int dash = raw.Find('-'); second && dash >= 1)
                    raw = raw.Mid(dash + 1);
                return GetDelimitedField(raw, 0, '/');
            };
            text = "(" + year(firstDate, false) + " - " + year(secondDate, true) + ")";
        }
    }
    text = Unescape(CollapseBlanks(text));
    return text == "( - )" ? CString() : text;
}

// Reads the place of the event the library has current, so it must be called before another event
// walk. A record of just '|' counts as no place.
CString CDataBase::ReadPlaceRecord()
{
    Buffer place = NewBuffer();
    if (CallPlaces(place) != 0)
        return CString();
    CString record = Text(place);
    return record == "|" ? CString() : record;
}

CString CDataBase::GetPlace() { return FormatPlace(ReadPlaceRecord()); }

CString CDataBase::FormatPlace(const CString& placeRecord) const
{
    return m_bPlaceStyles ? GetStyledPlaceText(placeRecord) : GetPlaceText(placeRecord);
}

// Joins the chosen ones of ten name=value pieces, separated by '~'. With 'Leeds', an empty piece
// and 'England', the result is 'Leeds, England', or 'Leeds, , England' when commas stand for
// missing pieces.
CString CDataBase::GetPlaceText(const CString& placeRecord) const
{
    CString pieces = Field(placeRecord, 0);
    CString text;
    for (int k = 0; k < 10; ++k) {
        if (!m_bShowPlace[k])
            continue;
        CString piece = GetDelimitedField(pieces, k, '~');
        int equals = piece.Find('=');
        CString value = FilterText(equals < 0 ? CString() : piece.Mid(equals + 1));
        if (!value.IsEmpty())
            text += value + ", ";
        else if (m_bShowPlaceCommasMissing)
            text += ", ";
    }
    text = TrimTrailingCommas(TrimWhite(text));
    // Commas standing for missing first pieces would otherwise lead the text.
    if (m_bShowPlaceTrimLeadTrail)
        text.Trim(" ,");
    if (text.IsEmpty() && m_bAddBlanksForMissing)
        text = "_______________";
    return Unescape(text);
}

// Puts the filtered values into the record's own template, then lets ScanTemplate drop the groups
// whose brackets came out empty. With no City and the Country England, '<[City], ><[Country]>'
// becomes '<[], ><[England]>' and shows 'England'. The values have to go in first, as the scan
// judges the brackets by their content.
CString CDataBase::GetStyledPlaceText(const CString& placeRecord) const
{
    CString layout = Field(placeRecord, 1);
    CString pieceList = Field(placeRecord, 0);
    if (pieceList.Find('~') >= 0) {
        Pieces pieces = SplitPieces(pieceList);
        for (auto& piece : pieces)
            piece.second = FilterText(piece.second);
        layout = SubstitutePieces(layout, pieces);
    }
    return Unescape(CollapseBlanks(TrimTrailingCommas(ScanTemplate(layout))));
}
