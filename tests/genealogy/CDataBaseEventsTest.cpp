// Dates, life spans, sort keys, places and tag type wording.
#include "tests/genealogy/DataBaseFixture.h"
#include <gtest/gtest.h>

namespace {

// Runs tables of settings and inputs through the database layer and compares the text that comes
// back. SettingsOnly serves the calls that get their record as a string, while ExampleDataBase
// also makes one person of the example family current, for calls that take no record. A fresh
// database is built for each row from command file text, so no setting carries over from one row
// to the next. The word lists below are shared and end in a line break, so that more settings can
// be joined straight on.
const std::string months = "Month1=January\nMonth2=February\nMonth3=March\nMonth4=April\nMonth5=May\nMonth6=June\n"
                           "Month7=July\nMonth8=August\nMonth9=September\nMonth10=October\nMonth11=November\n"
                           "Month12=December\n";
// A qualifier with two dates takes two of these words: Or gives "either 1850 or 1860", Between
// gives "bet 1850 and 1860".
const std::string words = "WordBefore=bef\nWordSay=say\nm_sWordExact=exactly\nWordCirca=abt\nWordAfter=aft\n"
                          "WordBetween=bet\nWordAnd=and\nWordEither=either\nWordOr=or\nWordFrom=from\nWordTo=to\n";

} // namespace

TEST(DataBaseDates, FormatsAndQualifiers)
{
    // raw is year/month/day with zeros for a missing part. A qualifier and a colon may stand
    // before it, and a leading '?' comes out as " ?" at the end of the text.
    struct Row {
        int format;
        const char* extra;
        const char* raw;
        const char* text;
    };
    // AddBlanksForMissing decides what a missing part leaves behind. Format 8 drops a missing day
    // without it and writes underscores with it; format 1 keeps its separators either way, so
    // 1850/03/00 gives "3//1850" or "3/__/1850". An unknown qualifier such as Lost is reported in
    // the text itself, together with the raw date.
    const Row rows[] = {
        { 8, "", "1850/03/07", "7" NB "March" NB "1850" },
        { 8, "", "1850/03/00", "March" NB "1850" },
        { 8, "AddBlanksForMissing=TRUE", "1850/00/00", "__" NB "_____" NB "1850" },
        { 8, "", "1850/13/07", "7" NB "13" NB "1850" }, // no month 13: its number
        { 9, "", "1850/03/07", "7" NB "MARCH" NB "1850" },
        { 1, "", "1850/03/00", "3//1850" },
        { 1, "AddBlanksForMissing=TRUE", "1850/03/00", "3/__/1850" },
        { 2, "", "1850/03/07", "1850.3.7" },
        { 3, "", "1850/03/07", "7/3/1850" },
        { 4, "", "1850/03/07", "7.3.1850" },
        { 5, "", "1850/03/07", "7-3-1850" },
        { 6, "", "1850/03/07", "March" NB "7," NB "1850" },
        { 7, "", "1850/00/00", "1850" },
        { 10, "", "1850/03/07", "7" NB "3" NB "1850" },
        { 0, "", "1850/03/07", "7" NB "3" NB "1850" },
        { 11, "", "1850/03/07", "3/1850" },
        { 12, "", "1850/03/07", "1850.3" },
        { 14, "", "1850/03/07", "3.1850" },
        { 15, "", "1850/03/07", "3-1850" },
        { 16, "", "1850/03/07", "March" NB "1850" },
        { 16, "", "1850/00/00", "1850" },
        { 17, "", "1850/03/07", "MARCH" NB "1850" },
        { 19, "", "1850/03/07", "MARCH" NB "1850" },
        { 21, "", "1850/03/07", "1850" },
        { 29, "", "1850/03/07", "1850" },
        { 21, "", "?Circa:1850/00/00", "abt 1850 ?" },
        { 21, "", "Before:1850/00/00", "bef 1850" },
        { 21, "", "Say:1850/00/00", "say 1850" },
        { 21, "", "Exact:1850/00/00", "exactly 1850" },
        { 21, "", "After:1850/00/00", "aft 1850" },
        { 21, "", "Between:1850/00/00-1860/00/00", "bet 1850 and 1860" },
        { 21, "", "Or:1850/00/00-1860/00/00", "either 1850 or 1860" },
        { 21, "", "From-To:1914/00/00-1916/00/00", "from 1914 to 1916" },
        { 8, "", "Irreg:(in the spring)", "(in the spring)" },
        { 8, "", "Lost:1850/00/00", "Date Error 1: Lost:1850/00/00" },
        { 8, "", "", "" },
        { 1, "AddBlanksForMissing=TRUE", "", "__/__/____" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw);
        SCOPED_TRACE(row.format);
        // extra does not end in a line break, so one is put before DateFormat; otherwise the two
        // settings would run together on one line.
        auto db = SettingsOnly(months + words + row.extra + "\nDateFormat=" + std::to_string(row.format));
        EXPECT_EQ(db->FormatDate(row.raw), row.text);
    }
    // A qualifier without its word shows the date alone; WordExact is read before the old key.
    EXPECT_EQ(SettingsOnly("DateFormat=21")->FormatDate("Before:1850/00/00"), "1850");
    EXPECT_EQ(SettingsOnly("DateFormat=21\nWordExact=exact\nm_sWordExact=old")->FormatDate("Exact:1850/00/00"),
        "exact 1850");
}

TEST(DataBaseDates, LifeSpans)
{
    // The row on surety leaves this base out on purpose: with BlankSurety set, the death date it
    // expects to lose could be accepted again.
    const std::string base = months + words + "BlankSurety=TRUE\nLivingPhrase=Living.\n";
    // limit is the greatest length of the span in characters, brackets included; 0 means no limit.
    // settings is a std::string because the rows join it from pieces.
    struct Row {
        const char* name;
        std::string settings;
        int person;
        int limit;
        const char* span;
    };
    // Shortening stops at the first form that fits. For person 2, "(abt 1824 - 1867)" has 17
    // characters, so a limit of 16 takes "(c. 1824 - 1867)" with exactly 16, 15 takes "(c 1824 -
    // 1867)", and 14 leaves only the years, with 13. A date that is left out keeps its side of the
    // dash empty, as in "( - 1880)".
    const Row rows[] = {
        { "years", base + "DateFormat=21", 1, 0, "(1821 - 1889)" },
        { "full dates", base + "DateFormat=8", 1, 0, "(12" NB "March" NB "1821 - 3" NB "February" NB "1889)" },
        { "a limit takes shorter layouts", base + "DateFormat=8", 1, 30, "(March" NB "1821 - February" NB "1889)" },
        { "down to the years", base + "DateFormat=8", 1, 20, "(1821 - 1889)" },
        { "qualifier words", base + "DateFormat=21", 2, 0, "(abt 1824 - 1867)" },
        { "words of set 1", base + "DateFormat=21\nWordCirca1=c.\nWordCirca2=c", 2, 16, "(c. 1824 - 1867)" },
        { "words of set 2", base + "DateFormat=21\nWordCirca1=c.\nWordCirca2=c", 2, 15, "(c 1824 - 1867)" },
        { "then the bare years", base + "DateFormat=21\nWordCirca1=c.\nWordCirca2=c", 2, 14, "(1824 - 1867)" },
        { "an irregular date", base + "DateFormat=21", 58, 0, "(in the spring of the flood year - bet 1871 and 1880)" },
        { "an irregular date goes first", base + "DateFormat=21", 58, 30, "( - bet 1871 and 1880)" },
        { "the later year of a range", base + "DateFormat=21", 58, 10, "( - 1880)" },
        { "a date of an unaccepted surety", months + "DateFormat=21\nSuretyThresHold=0", 1, 0, "(1821 - )" },
        { "living", base, 43, 0, "Living." },
        { "details of the living", base + "DateFormat=21\nShowDetailsLiving=TRUE", 43, 0, "(1946 - )" },
        // A format a command file makes up must not overflow as the shorter layouts are tried. Such an
        // overflow changes nothing gcc makes of it (it folds the sum into the comparison): the clang
        // build's sanitizer sees it.
        { "the largest format cut short", base + "DateFormat=2147483647", 1, 20, "(1821 - 1889)" },
        { "the least format cut short", base + "DateFormat=-2147483648", 1, 20, "(1821 - 1889)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.person);
        EXPECT_EQ(db->GetLifeSpan(row.limit), row.span);
    }
}

TEST(DataBaseDates, SortKeys)
{
    struct Row {
        int person;
        const char* key;
    };
    // A key is two digits of birth order followed by the date as ten characters: "02" and
    // "1849/08/19" give "021849/08/19". Blanks stand in for the digits of a date that cannot be
    // sorted, so the key keeps its twelve characters.
    const Row rows[] = {
        { 1, "001821/03/12" },  // no family: order "00"
        { 2, "001824/00/00" },  // the sort date has no qualifier
        { 9, "021849/08/19" },  // the second child
        { 58, "04    /  /  " }, // a birth without a date the library can sort
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.person);
        ExampleDataBase db("", row.person);
        EXPECT_EQ(db->GetSortKey(), row.key);
    }
}

TEST(DataBasePlaces, PlainPlaceText)
{
    // A place record is a list of {Name}=value pieces parted by '~', then '|' and a template.
    // GetPlaceText goes by the ShowPlace settings, so the word "template" must not turn up in any
    // result.
    const char* ely = "{Addressee}=~{Detail}=Fen Farm~{City}=Ely~{County}=Cambridgeshire~{State}=~{Country}=England~"
                      "{Postal}=CB7~{Phone}=~{LatLon}=~{Temple}=|template";
    // City and county are empty here, which gives the two leading commas when commas are kept for
    // missing parts.
    const char* canada = "{Addressee}=~{Detail}=~{City}=~{County}=~{State}=Ontario~{Country}=Canada|template";
    const std::string parts = "ShowPlaceCity=TRUE\nShowPlaceCounty=TRUE\nShowPlaceState=TRUE\nShowPlaceCountry=TRUE\n";
    struct Row {
        const char* name;
        std::string settings;
        const char* record;
        const char* text;
    };
    // In the last row the city starts with '-' and the county stands in braces. Neither
    // ShowExcluded nor ShowSensitive is set, so both values are filtered away and no comma is left
    // over.
    const Row rows[] = {
        { "the usual parts", parts, ely, "Ely, Cambridgeshire, England" },
        { "detail and postal code", parts + "ShowPlaceDetail=TRUE\nShowPlacePostal=TRUE", ely,
            "Fen Farm, Ely, Cambridgeshire, England, CB7" },
        { "commas kept for missing parts", parts + "ShowPlaceCommasMissing=TRUE", canada, ", , Ontario, Canada" },
        { "and trimmed at the ends", parts + "ShowPlaceCommasMissing=TRUE\nShowPlaceTrimLeadTrail=TRUE", canada,
            "Ontario, Canada" },
        { "no parts shown", "", ely, "" },
        { "no place", parts + "AddBlanksForMissing=TRUE", "", "_______________" },
        { "filtered parts", parts, "{Addressee}=~{Detail}=~{City}=-Ely~{County}={Cambs}|t", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SettingsOnly(row.settings)->GetPlaceText(row.record), row.text);
    }
}

TEST(DataBaseEvents, TagTypeWordingByLanguage)
{
    // The last field holds one translation on each line: l_ and the language for the label, a_ for
    // the abbreviation. The case of the key does not matter, blanks around key and value are cut,
    // and a line without a key, such as "=x", is passed over.
    const char* birth = "4|Birth|b.|BIRT||||||L_FR=Naissance\na_fr= n. =x\n\nl_de=Geburt";
    struct Row {
        const char* language;
        const char* label;
        const char* abbreviation;
    };
    const Row rows[] = {
        { "fr", "Naissance", "n." },
        { "de", "Birth", "b." }, // lines after an empty line are not read
        { "", "Birth", "b." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        auto db = SettingsOnly(std::string("Language=") + row.language);
        EXPECT_EQ(db->GetTagTypeLabel(birth), row.label);
        EXPECT_EQ(db->GetTagTypeAbbreviation(birth), row.abbreviation);
    }
}

TEST(DataBaseEvents, PrincipalWithSurety)
{
    // Each principal's id is paired with its own surety: in "6|5|2|1|9|0" person 5 has 2 and
    // person 9 has 0. A surety equal to the threshold passes, a blank one does not, and one
    // principal's surety does not help the other. Person 7 is no principal at all.
    auto db = SettingsOnly("SuretyThresHold=2");
    EXPECT_TRUE(db->IsPrincipalWithSurety(5, "6|5|2|1|9|0"));
    EXPECT_FALSE(db->IsPrincipalWithSurety(5, "6|5|1|1|9|3"));
    EXPECT_TRUE(db->IsPrincipalWithSurety(9, "6|5|1|1|9|3"));
    EXPECT_FALSE(db->IsPrincipalWithSurety(9, "6|5|3|1|9|"));
    EXPECT_FALSE(db->IsPrincipalWithSurety(7, "6|5|3|1|9|3"));

    ExampleDataBase example("", 1);
    EXPECT_FALSE(example->IsPrincipal(1)); // no event is current yet
}
