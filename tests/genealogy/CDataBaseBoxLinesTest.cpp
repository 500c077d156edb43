// The lines of a person box from plain and extended box-line definitions.
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/ScopedEnv.h"
#include <gtest/gtest.h>

namespace {

// Each row appends its own box-line keys straight onto this text, so the newline at the end has to
// stay or the first key would run into the PlacePreposition value.
const std::string base = "BlankSurety=TRUE\nDateFormat=21\nLivingPhrase=Living.\nPlaceStyles=TRUE\nPlacePreposition=at\n";
const CString ely = "Ely, Cambridgeshire, England";

// The result of one box-lines call: texts[0] holds the person's name, and count tells how many
// lines after it were filled.
struct Lines {
    int count;
    CDataBase::BoxLineTexts texts;
    // Skips the name in slot 0, so a count of 2 copies texts[1] and texts[2]. The count must be
    // zero or more, and one less than the array's size at most.
    std::vector<CString> Details() const { return std::vector<CString>(texts.begin() + 1, texts.begin() + 1 + count); }
};

// Calls the reader for one list of definitions. The partner matters to 'M' alone, and a letter
// without a case of its own is read as 'S'.
Lines BoxLines(CDataBase& db, char kind, int partner = 0)
{
    Lines lines {};
    switch (kind) {
    case 'M': lines.count = db.GetBoxLinesLM(lines.texts, partner); break;
    case 'D': lines.count = db.GetBoxLinesLD(lines.texts); break;
    case 'B': lines.count = db.GetBoxLinesLB(lines.texts); break;
    case 'P': lines.count = db.GetBoxLinesLP(lines.texts); break;
    default: lines.count = db.GetBoxLinesLS(lines.texts); break;
    }
    return lines;
}

// One box to build: settings is the complete command text, partner stays 0 outside the 'M' rows,
// and details leaves out the name.
struct Row {
    const char* name;
    std::string settings;
    int person;
    char kind;
    int partner;
    std::vector<CString> details;
};

void Check(const Row& row)
{
    SCOPED_TRACE(row.name);
    // A new database for each row keeps the settings and current person of one row from reaching
    // the next.
    ExampleDataBase db(row.settings, row.person);
    Lines lines = BoxLines(*db, row.kind, row.partner);
    // The name is expected in slot 0 even when no line is defined or the person is shown as
    // living.
    EXPECT_EQ(lines.texts[0], db->GetName());
    // Comparing whole vectors checks the count too: {} wants no lines at all, while { "" } wants
    // one line that is empty.
    EXPECT_EQ(lines.Details(), row.details);
}

} // namespace

TEST(DataBaseBoxLines, PlainDefinitions)
{
    // The first number of a definition picks the event and the last letter picks what is told of
    // it. For person 1, "4 0 D" gives "b. 1821", "4 0 P" the place with its preposition, and "4 0
    // B" both. Several rows define more than one list to show that a reader takes the keys of its
    // own list alone.
    const Row rows[] = {
        { "date and place", base + "LS1=4 0 B", 1, 'S', 0, { "b. 1821 at " + ely } },
        { "date", base + "LS1=4 0 D", 1, 'S', 0, { "b. 1821" } },
        { "place", base + "LS1=4 0 P", 1, 'S', 0, { "at " + ely } },
        { "each list its own keys", base + "LS1=4 0 D\nLB1=5 0 D\nLP1=4 0 P", 1, 'B', 0, { "d. 1889" } },
        { "the P list", base + "LS1=4 0 D\nLB1=5 0 D\nLP1=4 0 P", 1, 'P', 0, { "at " + ely } },
        { "two lines", base + "LS1=4 0 D\nLS2=5 0 B", 1, 'S', 0, { "b. 1821", "d. 1889 at " + ely } },
        { "no definitions", base, 1, 'S', 0, {} },
        { "the living show only the phrase", base + "LS1=4 0 D\nLS2=5 0 D", 43, 'S', 0, { "Living." } },
        { "except in the D list", base + "LD1=Also shown elsewhere", 43, 'D', 0, { "Also shown elsewhere" } },
        { "a missing event", base + "LS1=6 0 D", 10, 'S', 0, { "" } },
        { "a missing event with blanks", base + "AddBlanksForMissing=TRUE\nLS1=6 0 D", 10, 'S', 0,
            { "m. _______________" } },
        { "the marriage with this partner", base + "LM1=6 0 D\nLM2=4 0 D", 1, 'M', 3, { "m. 1869", "b. 1821" } },
        { "the marriage with the other", base + "LM1=6 0 D", 1, 'M', 2, { "m. 1845" } },
        { "no marriage with a made-up partner", base + "LM1=6 0 D", 1, 'M', -1, { "" } },
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DataBaseBoxLines, ExtendedDefinitions)
{
    // With this switch on, the X keys are read, and their items are put together one by one. D is
    // then the bare date, so the abbreviation needs its own A: "4 0 D" in a plain key gives "b.
    // 1821", and here "4 0 A D" does.
    const std::string extended = base + "UseExtendedDetails=TRUE\n";
    const Row rows[] = {
        { "a group, a word and a place", extended + "XLS1=4 0 < D > \\in P", 1, 'S', 0, { "1821 in " + ely } },
        // William's occupation has no date: the group is dropped.
        { "an empty group is dropped", extended + "XLS1=1 0 < D > \\as M1", 1, 'S', 0, { "as Farmer" } },
        { "label and abbreviation", extended + "XLS1=4 0 L A D", 1, 'S', 0, { "Birth b. 1821" } },
        { "literal text", extended + "XLS1=0 0 Farmer's son", 8, 'S', 0, { "Farmer's son" } },
        // The life span walks the events again; the date and place after it are still the birth's.
        { "life span, then date and place", extended + "XLS1=4 0 S D P", 1, 'S', 0,
            { "(1821 - 1889) 1821 " + ely } },
        { "a memo part", extended + "XLS1=1 0 M2", 1, 'S', 0, { "Farmed forty acres at Stuntney." } },
        { "the whole memo", extended + "XLS1=1 0 M", 1, 'S', 0,
            { "Farmer; Farmed forty acres at Stuntney.; Kept the parish accounts for twenty years." } },
        { "a memo part cut", extended + "XLS1=1 0 M2#6", 1, 'S', 0, { "Farmed" } },
        { "the couple's event with the partner", extended + "XLM1=6 0 A D", 1, 'M', 3, { "m. 1869" } },
        { "a missing event", extended + "XLS1=6 0 A D", 10, 'S', 0, { "" } },
        { "a missing event with blanks", extended + "AddBlanksForMissing=TRUE\nXLS1=6 0 A D", 10, 'S', 0,
            { "m. ____" } },
        // Nor does a place of some other event stand in for the missing one.
        { "a missing event's place", "BlankSurety=TRUE\nDateFormat=21\nUseExtendedDetails=TRUE\nAddBlanksForMissing=TRUE\n"
            "XLS1=6 0 A D P", 10, 'S', 0, { "m. ____ _______________" } },
        { "the D list reads X keys too", extended + "XLD1=5 0 A D", 1, 'D', 0, { "d. 1889" } },
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(DataBaseBoxLines, MemoTokens)
{
    struct MemoRow {
        const char* item;
        const char* memo;
        const char* text;
    };
    // The number after M picks a part, counted from 1, and M or M0 joins them all with "; ". The
    // number after '#' limits bytes: "Zo\xC3\xAB" has four, and a limit of 3 would split the last
    // character, so "Zo" is left.
    const MemoRow rows[] = {
        { "M2", "first||second||third", "second" },
        { "M", "first||second||third", "first; second; third" },
        { "M2#3", "first||second||third", "sec" },
        { "M0", "a||b", "a; b" },
        { "M1", "only", "only" },
        { "M2", "only", "" },
        { "M1", "a\x02\x02" "b", "a" },   // the library's codes for '|' and '~'
        { "M", "x\x01y", "x~y" },
        { "M1#3", "Zo\xC3\xAB", "Zo" },  // a limit never cuts a character in two
        { "M1", " a\\b\\\\c\\", "ab\\c\\" }, // a backslash hides the next character
    };
    for (const MemoRow& row : rows) {
        SCOPED_TRACE(row.item);
        // Items such as M1 and M2 come up in several rows, so the memo is needed too to tell which
        // row failed.
        SCOPED_TRACE(row.memo);
        EXPECT_EQ(CDataBase::ApplyMemoToken(row.item, row.memo), row.text);
    }
    // After the compiler has read the escapes, the input holds two backslashes and the result one.
    EXPECT_EQ(CDataBase::RemoveBackslashes("a\\\\b"), "a\\b");
    EXPECT_EQ(CDataBase::RemoveBackslashes("a\\b"), "ab");
    // A backslash at the very end has no character to hide and is kept.
    EXPECT_EQ(CDataBase::RemoveBackslashes("ab\\"), "ab\\");
}

TEST(DataBaseBoxLines, TagTypeScanEndsAtAnyError)
{
    // The fake library has no events; its tag types end with an answer other than "past the last".
    ScopedEnv fake("KEL_KDFUNCN", KEL_FAKE_KDFUNCN);
    setenv("KEL_FAKE_KD", "TagTypes=3", 1);
    CommandFile file("AddBlanksForMissing=TRUE\nBlankSurety=TRUE\nLS1=4 0 D\nUseExtendedDetails=FALSE");
    CDataBase db("fake.ged");
    ASSERT_TRUE(db.Open(1));
    db.LoadSettings(file.Parser());
    ASSERT_TRUE(db.ReadIndividual(1));
    CDataBase::BoxLineTexts lines;
    ASSERT_EQ(db.GetBoxLinesLS(lines), 1);
    // Without a tag type there is no abbreviation before the blank, so the line begins with the
    // space, where the example database gives "m." first.
    EXPECT_EQ(lines[1], " _______________");

    CommandFile extended("AddBlanksForMissing=TRUE\nBlankSurety=TRUE\nUseExtendedDetails=TRUE\nDateFormat=21\nXLS1=4 0 A D");
    // The same open database takes the second settings, and person 1 is still current without
    // being read again.
    db.LoadSettings(extended.Parser());
    ASSERT_EQ(db.GetBoxLinesLS(lines), 1);
    // The extended line leaves no space for the absent abbreviation, and its blank for a date is
    // the short one.
    EXPECT_EQ(lines[1], "____");
    // The variable belongs to the whole process and would otherwise reach later tests that use the
    // fake library.
    unsetenv("KEL_FAKE_KD");
}
