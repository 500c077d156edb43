// The [database] section: display settings, box-line definitions, accents and colours by generation.
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include <cstdio>

using namespace DataBaseText;

namespace {

// Fills the display settings of CDataBase from one section of a command file and answers questions
// about colours and accents from them. LoadSettings reads the plain values first, because the
// switches among them decide how box lines are parsed and whether accents are loaded. Numbered
// keys are read from 1 upwards, and for box lines, accents and generation colours the first
// missing entry ends the list. The getters then use the loaded lists: generation colours repeat in
// a cycle, while GetAccent chooses by the flag values of the individual.
constexpr const char* section = "database";

// Puts a number into a key pattern: "Month%d" with 3 gives "Month3". The pattern must take exactly
// one int, and a result beyond 63 characters is cut.
CString Key(const char* format, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return CString(key);
}

} // namespace

bool CDataBase::LoadSettings(const CCommandParser& parser)
{
    m_nNameCapStyle = parser.ReadInt(section, "NameCapStyle");
    m_sLanguage = parser.ReadString(section, "Language");
    m_sBlankName = parser.ReadString(section, "BlankName");
    m_nKVTidentifier = parser.ReadInt(section, "KVTidentifier");
    m_bShowDSID = parser.ReadBool(section, "ShowDSID");
    m_bAddBlanksForMissing = parser.ReadBool(section, "AddBlanksForMissing");
    m_bUseAccentColors = parser.ReadBool(section, "UseAccentColors");
    m_bUseExtendedDetails = parser.ReadBool(section, "UseExtendedDetails");
    m_bUseAccentConflict = parser.ReadBool(section, "UseAccentConflict");
    m_bUseColorByGenerationAndAccents = parser.ReadBool(section, "UseColorByGenerationAndAccents");
    m_bShowExcluded = parser.ReadBool(section, "ShowExcluded");
    m_bShowSensitive = parser.ReadBool(section, "ShowSensitive");
    m_bShowBrackets = parser.ReadBool(section, "ShowBrackets");
    m_bShowDetailsLiving = parser.ReadBool(section, "ShowDetailsLiving");
    m_sLivingPhrase = parser.ReadString(section, "LivingPhrase");
    m_bPlaceStyles = parser.ReadBool(section, "PlaceStyles");
    // The position of a key here is the index of its switch in m_bShowPlace, so reordering the
    // names would change which part of a place a switch controls.
    static const char* const placeKeys[10] = { "ShowPlaceAddressee", "ShowPlaceDetail", "ShowPlaceCity",
        "ShowPlaceCounty", "ShowPlaceState", "ShowPlaceCountry", "ShowPlacePostal", "ShowPlacePhone",
        "ShowPlaceLatLon", "ShowPlaceTemple" };
    for (int k = 0; k < 10; ++k)
        m_bShowPlace[k] = parser.ReadBool(section, placeKeys[k]);
    m_bShowPlaceCommasMissing = parser.ReadBool(section, "ShowPlaceCommasMissing");
    m_bShowPlaceTrimLeadTrail = parser.ReadBool(section, "ShowPlaceTrimLeadTrail");
    m_sPlacePreposition = parser.ReadString(section, "PlacePreposition");
    m_sUnknownPhrase = parser.ReadString(section, "UnknownPhrase");
    if (m_sUnknownPhrase.IsEmpty())
        m_sUnknownPhrase = "Unknown";

    // The setting names the lowest surety to accept, and the switch widens it to that mark and
    // those above it: "2" becomes "23". An empty setting accepts the whole range, and the default
    // also makes sure there is a first character to look at.
    CString threshold = parser.ReadString(section, "SuretyThresHold");
    if (threshold.IsEmpty())
        threshold = "-0123";
    switch (threshold.GetAt(0)) {
    case '3': threshold = "3"; break;
    case '2': threshold = "23"; break;
    case '1': threshold = "123"; break;
    case '0': threshold = "0123"; break;
    case '-': threshold = "-0123"; break;
    default: break;
    }
    // A blank surety is one more accepted character, added after the switch because the switch
    // replaces the whole string. "2" with BlankSurety on ends as "23 ".
    if (parser.ReadBool(section, "BlankSurety"))
        threshold += " ";
    m_sSuretyThreshold = threshold;

    m_nDateFormat = parser.ReadInt(section, "DateFormat");
    m_nLifeSpanLength = parser.ReadInt(section, "LifeSpanLength");
    // Keys count months from 1 and the array from 0, so Month1 goes to index 0 and Month12 to
    // index 11.
    for (int m = 0; m < 12; ++m)
        m_sMonths[m] = parser.ReadString(section, Key("Month%d", m + 1));

    // The key of the "exact" word has always been spelt m_sWordExact in command files; WordExact, in
    // line with its sisters, is read first.
    static const char* const wordKeys[wordCount] = { "WordBefore", "WordSay", "WordExact", "WordCirca", "WordAfter",
        "WordBetween", "WordAnd", "WordEither", "WordOr", "WordFrom", "WordTo" };
    // There are three sets of date words. The first has keys without a suffix, the others add 1 or
    // 2: WordBefore, WordBefore1, WordBefore2.
    for (int set = 0; set < 3; ++set) {
        CString suffix = set == 0 ? CString() : Key("%d", set);
        for (int w = 0; w < wordCount; ++w) {
            // The key's position is also the word's index in m_sWords, so the key table must keep
            // the order of the word constants, wordExact among them.
            m_sWords[set][w] = parser.ReadString(section, CString(wordKeys[w]) + suffix);
            if (w == wordExact && m_sWords[set][w].IsEmpty())
                m_sWords[set][w] = parser.ReadString(section, CString("m_sWordExact") + suffix);
        }
    }

    m_bUseThisPersonTesting = parser.ReadBool(section, "UseThisPersonTesting");
    m_sUseThisPersonFlag = parser.ReadString(section, "UseThisPersonFlag");
    m_sUseThisPersonFlagValue = parser.ReadString(section, "UseThisPersonFlagValue");

    // Must come after UseExtendedDetails has been read, since that switch selects both the keys
    // and the format of the lines.
    LoadBoxLines(parser);

    // Slot 0 holds the default accent, slot conflictAccent the one for conflicts, and the slots
    // between them the numbered accents tied to a flag.
    if (m_bUseAccentColors) {
        LoadAccent(parser, m_accents[0], "D");
        if (m_bUseAccentConflict)
            LoadAccent(parser, m_accents[conflictAccent], "C");
        for (int n = 1; n < conflictAccent; ++n) {
            CString flag = parser.ReadString(section, Key("AcFlag%d", n));
            // The numbering must have no gaps: with AcFlag1 and AcFlag3 but no AcFlag2, only the
            // first is loaded.
            if (flag.IsEmpty())
                break;
            m_accents[n].m_sFlagName = flag;
            m_accents[n].m_sFlagValue = parser.ReadString(section, Key("AcValu%d", n));
            LoadAccent(parser, m_accents[n], Key("%d", n));
        }
    }

    LoadGenerationColors(parser, "AccentBoxLineColorByGeneration", "BoxLineColorGen%d", "BoxLineTransparentGen%d",
        m_boxLineColors);
    LoadGenerationColors(parser, "AccentConLineColorByGeneration", "ConLineColorGen%d", nullptr, m_conLineColors);
    LoadGenerationColors(parser, "AccentBoxFillColorByGeneration", "BoxFillColorGen%d", "BoxFillTransparentGen%d",
        m_boxFillColors);
    LoadGenerationColors(parser, "AccentBoxFontColorByGeneration", "BoxFontColorGen%d", nullptr, m_boxFontColors);
    return true;
}

// Keys are made of prefix, list letter and number, such as LM1 in the simple format and XLM1 in
// the extended one. The two formats have separate keys, so a command file can carry both and the
// switch picks one.
void CDataBase::LoadBoxLines(const CCommandParser& parser)
{
    const char* prefix = m_bUseExtendedDetails ? "XL" : "L";
    struct ListKey {
        BoxLineList* list;
        char letter;
    };
    const ListKey lists[] = { { &m_listM, 'M' }, { &m_listS, 'S' }, { &m_listB, 'B' }, { &m_listP, 'P' },
        { &m_listD, 'D' } };
    for (const ListKey& entry : lists) {
        BoxLineList& list = *entry.list;
        // Starting from a fresh list sets the count back to zero, so loading again replaces the
        // definitions instead of adding to them.
        list = BoxLineList();
        for (int n = 1; n <= BoxLineList::maxDefinitions; ++n) {
            CString key = CString(prefix) + entry.letter + Key("%d", n);
            CString value = parser.ReadString(section, key);
            if (value.IsEmpty())
                break;
            BoxLineDefinition& definition = list.m_definitions[list.m_nCount++];
            if (m_bUseExtendedDetails) {
                // In the extended format, "5 12 A B" gives group 5, tag type 12 and the items A
                // and B.
                definition.m_nGroup = LeadingNumber(GetToken(value, 0, " "));
                definition.m_nTagType = LeadingNumber(GetToken(value, 1, " "));
                // Zero for both numbers marks literal text. It is taken as one piece so that its
                // spaces survive: "0 0 Born in Ohio" gives the single item "Born in Ohio".
                if (definition.m_nGroup == 0 && definition.m_nTagType == 0) {
                    // A line of literal text: the value from where its third token first occurs.
                    CString third = GetToken(value, 2, " ");
                    definition.m_sItems[0] = third.IsEmpty() ? CString() : value.Mid(value.Find(third.GetString()));
                    definition.m_nItemCount = 1;
                } else {
                    // The item count doubles as the offset of the next token, after the two
                    // numbers. Tokens beyond maxItems are ignored.
                    while (definition.m_nItemCount < BoxLineDefinition::maxItems) {
                        CString item = GetToken(value, 2 + definition.m_nItemCount, " ");
                        if (item.IsEmpty())
                            break;
                        definition.m_sItems[definition.m_nItemCount++] = item;
                    }
                }
            } else if (entry.letter == 'D') {
                // In the simple format a line of this list is kept whole as text, with no group or
                // tag type taken from it and its case unchanged.
                definition.m_sItems[0] = value;
            } else {
                // "3 17 d" becomes "3 17 D": group 3, tag type 17 from the text after the first
                // blank, and the last character "D" as the item. Without a blank the tag type is
                // 0.
                value.MakeUpper();
                definition.m_nGroup = LeadingNumber(value);
                int blank = value.Find(' ');
                definition.m_nTagType = blank < 0 ? 0 : LeadingNumber(value.GetString() + blank + 1);
                definition.m_sItems[0] = value.Right(1);
            }
        }
    }
}

// Lists the full key names of one accent setting, for example AcTextD, AcTextC, AcText1 and so on.
// The suffixes must stay in step with those LoadSettings hands to LoadAccent.
std::vector<CString> CDataBase::AccentKeys(const char* setting)
{
    std::vector<CString> keys { CString(setting) + "D", CString(setting) + "C" };
    for (int n = 1; n < conflictAccent; ++n)
        keys.push_back(setting + Key("%d", n));
    return keys;
}

// The suffix picks the accent: "AcText" with "2" reads AcText2. The flag name and value are not
// read here; for numbered accents LoadSettings sets them before the call.
void CDataBase::LoadAccent(const CCommandParser& parser, AccentFormat& accent, const char* suffix)
{
    auto key = [suffix](const char* name) { return CString(name) + suffix; };
    accent.m_crText = parser.ReadColor(section, key("AcText"));
    accent.m_crFill = parser.ReadColor(section, key("AcFill"));
    accent.m_bFillTransparent = parser.ReadBool(section, key("AcFillTransparent"));
    accent.m_crLine = parser.ReadColor(section, key("AcLine"));
    accent.m_bLineTransparent = parser.ReadBool(section, key("AcLineTransparent"));
    accent.m_sFrameFile = parser.ReadPath(section, key("AcFrameFile"));
    accent.m_sFrameLocation = parser.ReadString(section, key("AcFrameLocation"));
    accent.m_sFrameLocation.MakeUpper();
    accent.m_nFrameWidth = parser.ReadInt(section, key("AcFrameWidth"));
    accent.m_bFrameWidthFixed = parser.ReadBool(section, key("AcFrameWidthFixed"));
    accent.m_crFrameFill = parser.ReadColor(section, key("AcFrameFillColor"));
    accent.m_bFrameFillTransparent = parser.ReadBool(section, key("AcFrameFillTransparent"));
    accent.m_crFrameLine = parser.ReadColor(section, key("AcFrameLineColor"));
    accent.m_bFrameLineTransparent = parser.ReadBool(section, key("AcFrameLineTransparent"));
}

// The list is emptied first, so a switch that is off leaves no colours from an earlier load.
// Reading stops at the first number without a colour or at maxGenerationColors.
void CDataBase::LoadGenerationColors(const CCommandParser& parser, const char* switchKey, const char* colorKey,
    const char* transparentKey, GenerationColors& list)
{
    list = GenerationColors();
    list.m_bOn = parser.ReadBool(section, switchKey);
    if (!list.m_bOn)
        return;
    for (int n = 1; n <= maxGenerationColors; ++n) {
        COLORREF color = parser.ReadColor(section, Key(colorKey, n));
        if (color == CCommandParser::noColor)
            break;
        list.m_colors.push_back(color);
        // One entry is added here for each colour, which keeps both lists the same length and lets
        // one index serve both. With a null transparentKey the entry is false and no key is built
        // from it.
        list.m_transparent.push_back(transparentKey && parser.ReadBool(section, Key(transparentKey, n)));
    }
}

// With three colours, generations 1, 2 and 3 give 0, 1 and 2, and 4 gives 0 again. Generation 0
// gives 2: the remainder of -1 is -1 in C++, and adding the count before the second remainder
// makes it positive. The count must be above zero, so the getters turn away empty lists first.
int CDataBase::GenerationIndex(int generation, int count)
{
    // The lists repeat in both directions, so generation 0 and below (the family chart has them)
    // take the entries before generation 1 in the cycle.
    return ((generation - 1) % count + count) % count;
}

// noColor tells the caller that no generation colour applies, either because the switch is off or
// because no colour was given.
COLORREF CDataBase::GetBoxLineColorByGeneration(int generation) const
{
    const GenerationColors& list = m_boxLineColors;
    if (!list.m_bOn || list.m_colors.empty())
        return CCommandParser::noColor;
    return list.m_colors[GenerationIndex(generation, int(list.m_colors.size()))];
}

bool CDataBase::GetBoxLineTransparentByGeneration(int generation) const
{
    const GenerationColors& list = m_boxLineColors;
    // Testing the colours is enough here, since the transparency list has the same length.
    if (!list.m_bOn || list.m_colors.empty())
        return false;
    return list.m_transparent[GenerationIndex(generation, int(list.m_colors.size()))];
}

COLORREF CDataBase::GetBoxFillColorByGeneration(int generation) const
{
    const GenerationColors& list = m_boxFillColors;
    if (!list.m_bOn || list.m_colors.empty())
        return CCommandParser::noColor;
    return list.m_colors[GenerationIndex(generation, int(list.m_colors.size()))];
}

bool CDataBase::GetBoxFillTransparentByGeneration(int generation) const
{
    const GenerationColors& list = m_boxFillColors;
    if (!list.m_bOn || list.m_colors.empty())
        return false;
    return list.m_transparent[GenerationIndex(generation, int(list.m_colors.size()))];
}

COLORREF CDataBase::GetBoxFontColorByGeneration(int generation) const
{
    const GenerationColors& list = m_boxFontColors;
    if (!list.m_bOn || list.m_colors.empty())
        return CCommandParser::noColor;
    return list.m_colors[GenerationIndex(generation, int(list.m_colors.size()))];
}

COLORREF CDataBase::GetConLineColorByGeneration(int generation) const
{
    const GenerationColors& list = m_conLineColors;
    if (!list.m_bOn || list.m_colors.empty())
        return CCommandParser::noColor;
    return list.m_colors[GenerationIndex(generation, int(list.m_colors.size()))];
}

bool CDataBase::AccentMatches(const AccentFormat& accent) const
{
    return GetFlagValue(accent.m_sFlagName) == accent.m_sFlagValue;
}

// Writes the chosen accent through the references. Numbered accents are tried in order and the
// lowest matching number wins, unless conflicts are in use and a later one matches too.
void CDataBase::GetAccent(COLORREF& textColor, COLORREF& fillColor, bool& fillTransparent, COLORREF& lineColor,
    bool& lineTransparent, CString& frameFile, CString& frameLocation, int& frameWidth, bool& frameWidthFixed,
    COLORREF& frameFillColor, bool& frameFillTransparent, COLORREF& frameLineColor, bool& frameLineTransparent) const
{
    auto write = [&](const AccentFormat& accent) {
        textColor = accent.m_crText;
        fillColor = accent.m_crFill;
        fillTransparent = accent.m_bFillTransparent;
        lineColor = accent.m_crLine;
        lineTransparent = accent.m_bLineTransparent;
        frameFile = accent.m_sFrameFile;
        frameLocation = accent.m_sFrameLocation;
        frameWidth = accent.m_nFrameWidth;
        frameWidthFixed = accent.m_bFrameWidthFixed;
        frameFillColor = accent.m_crFrameFill;
        frameFillTransparent = accent.m_bFrameFillTransparent;
        frameLineColor = accent.m_crFrameLine;
        frameLineTransparent = accent.m_bFrameLineTransparent;
    };
    // When generation colours are combined with accents, the default accent is not written. If no
    // flag matches, the arguments then keep the values the caller passed in.
    if (!m_bUseColorByGenerationAndAccents)
        write(m_accents[0]);
    // Every numbered accent read is tried, whatever the number of flags the database has.
    for (int n = 1; n < conflictAccent && !m_accents[n].m_sFlagName.IsEmpty(); ++n) {
        if (!AccentMatches(m_accents[n]))
            continue;
        bool conflict = false;
        if (m_bUseAccentConflict) {
            // Only later accents need testing, because the earlier ones have already failed. If
            // accents 1 and 3 match, the search stops at 1 and finds 3 here, so the conflict
            // accent is written; with the switch off it would be accent 1.
            for (int later = n + 1; later < conflictAccent && !m_accents[later].m_sFlagName.IsEmpty(); ++later)
                conflict = conflict || AccentMatches(m_accents[later]);
        }
        write(conflict ? m_accents[conflictAccent] : m_accents[n]);
        break;
    }
}
