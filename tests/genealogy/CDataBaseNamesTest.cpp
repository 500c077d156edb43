// The current individual, its flags, the person filter, the living rule, names and the text rules.
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>

// Checks what the database object says of the individual that ReadIndividual last made current,
// and the text rules its names pass through. Most queries take no id, so their answer depends on
// that earlier call; ExampleDataBase makes it when given a person, and the last test does so by
// hand after opening the database and loading the settings. FilterText, CollapseBlanks and the
// template rules work on text handed to them and need no current individual. People come from the
// example family, from a fake library or from a small family file written for the test.
TEST(DataBaseIndividual, RecordFieldsAndParentsBySurety)
{
    ExampleDataBase db("BlankSurety=TRUE", 8);
    EXPECT_EQ(db->GetCurrentId(), 8);
    EXPECT_EQ(db->GetSex(), "M");
    EXPECT_EQ(db->GetDate(), "1846/04/02");
    EXPECT_EQ(db->GetFatherId(), 1);
    EXPECT_EQ(db->GetMotherId(), 2);
    EXPECT_EQ(db->GetOrderNumber(), "1");
    EXPECT_EQ(db->GetDataSetNumber(), 1);
    EXPECT_EQ(db->GetNumberInSet(), 8);
    EXPECT_EQ(db->GetFlagValue("SEX"), "M");
    // An unknown flag reads as empty text and is no error; the person filter's rows with
    // NOSUCHFLAG build on this.
    EXPECT_EQ(db->GetFlagValue("NOSUCHFLAG"), "");

    // A parent whose surety is not accepted is left out. The library rates a parent link by the
    // sources of the birth: John's is rated 3, his sister Emma's birth cites nothing.
    ExampleDataBase sourced("SuretyThresHold=0", 8);
    EXPECT_EQ(sourced->GetFatherId(), 1);
    EXPECT_EQ(sourced->GetMotherId(), 2);
    ExampleDataBase unsourced("SuretyThresHold=0", 9);
    EXPECT_EQ(unsourced->GetFatherId(), 0);
    EXPECT_EQ(unsourced->GetMotherId(), 0);
    // Opened on person 2 and then moved to John, whose rating of 3 just equals the threshold: an
    // equal surety is accepted.
    ExampleDataBase strict("SuretyThresHold=3", 2);
    ASSERT_TRUE(strict->ReadIndividual(8));
    EXPECT_EQ(strict->GetFatherId(), 1);
}

TEST(DataBaseIndividual, BlankSlotsAreCleanAndNotLiving)
{
    MessageCapture messages;
    // LS1 asks for one detail line, and AddBlanksForMissing makes that line visible even when
    // there is no date to show.
    ExampleDataBase db("BlankSurety=TRUE\nAddBlanksForMissing=TRUE\nDateFormat=21\nLS1=4 0 D\nUnknownPhrase=Nobody", 1);
    // Both ids stand for a slot without a person, but they show differently: 0 gives a single
    // blank as the name, a negative id gives the UnknownPhrase.
    for (int id : { 0, -8 }) {
        SCOPED_TRACE(id);
        // William is read again in each round, so that the blank slot always follows a real person
        // whose data could linger.
        ASSERT_TRUE(db->ReadIndividual(1));
        ASSERT_TRUE(db->ReadIndividual(id));
        EXPECT_EQ(db->GetCurrentId(), id);
        EXPECT_EQ(db->GetFatherId(), 0);
        EXPECT_EQ(db->GetSex(), "");
        EXPECT_EQ(db->GetOrderNumber(), "?");
        EXPECT_FALSE(db->IsLiving());
        // Nothing of William, who was current before, shows in the blank slot.
        EXPECT_EQ(db->GetSortKey(), "000000/00/00");
        EXPECT_EQ(db->GetLifeSpan(0), "");
        EXPECT_EQ(db->ReadSpouses(), 0);
        EXPECT_EQ(db->ReadSiblings(), 0);
        CDataBase::BoxLineTexts lines;
        // The returned count covers the detail lines only: the name is in lines[0], the one line
        // asked for is in lines[1], and the result is 1.
        EXPECT_EQ(db->GetBoxLinesLS(lines), 1);
        EXPECT_EQ(lines[0], id == 0 ? " " : "Nobody");
        EXPECT_EQ(lines[1], "b. _______________");
    }
    // A blank slot is an ordinary request: it neither closes the database nor shows a message.
    EXPECT_TRUE(db->IsOpen());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(DataBaseIndividual, LivingRule)
{
    struct Row {
        const char* settings;
        int person;
        bool living;
    };
    // The last row shows that IsLiving also heeds the settings: with ShowDetailsLiving the same
    // person 43 no longer counts as living, so a caller cannot take the answer as a plain fact
    // about the person.
    const Row rows[] = {
        { "", 1, false }, // LIVING "N": a death is recorded
        { "", 43, true }, // no death, born within living memory
        { "ShowDetailsLiving=TRUE", 43, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.person);
        ExampleDataBase db(row.settings, row.person);
        EXPECT_EQ(db->IsLiving(), row.living);
    }
}

TEST(DataBaseIndividual, PersonFilter)
{
    struct Row {
        const char* name;
        const char* settings;
        int person;
        bool used;
    };
    // Only the first character of the wanted value is compared, so "MALE" becomes "M" and matches
    // William's flag. A missing flag reads as empty, which equals an empty wanted value but not
    // "Y". Without UseThisPersonTesting the flag is not looked at, and William passes although F
    // is wanted.
    const Row rows[] = {
        { "filter off", "UseThisPersonFlag=SEX\nUseThisPersonFlagValue=F", 1, true },
        { "value matches", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M", 1, true },
        { "value differs", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M", 2, false },
        { "first character of the wanted value", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=MALE",
            1, true },
        { "case counts", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=m", 1, false },
        { "an empty value asks for an empty flag", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=NOSUCHFLAG", 1, true },
        { "an empty value refuses a set flag", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX", 1, false },
        { "a flag the person lacks", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=NOSUCHFLAG\nUseThisPersonFlagValue=Y",
            1, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.person);
        EXPECT_EQ(db->UseThisPerson(), row.used);
    }

    // By id: the current individual stays as it was, in the database layer and in the library.
    ExampleDataBase db("UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=F\nBlankSurety=TRUE", 8);
    // Taken before the lookups by id, to compare with the key after them.
    const CString key = db->GetSortKey();
    EXPECT_TRUE(db->UseThisPersonById(2));
    EXPECT_FALSE(db->UseThisPersonById(1));
    EXPECT_FALSE(db->UseThisPersonById(0));
    // A negative id is not turned into its positive one: person 2 passes this filter, -2 does not.
    EXPECT_FALSE(db->UseThisPersonById(-2));
    EXPECT_EQ(db->GetCurrentId(), 8);
    EXPECT_FALSE(db->UseThisPerson());
    EXPECT_EQ(db->GetSortKey(), key);
    EXPECT_EQ(db->GetName(), "John Ashcombe");
}

TEST(DataBaseNames, NamesByTheirTemplate)
{
    struct Row {
        const char* settings;
        int person;
        const char* name;
    };
    // KVTidentifier picks what follows the name in brackets. Style 2 is the reference, and without
    // one the brackets go as well; style 3 falls back to the id when there is no reference. A
    // value without a meaning, 7, adds nothing. NameCapStyle=2 puts only "Dijk" in capitals here,
    // while GetComposedName also raises the "van".
    const Row rows[] = {
        { "", 1, "William Ashcombe" },
        { "", 17, "Rev. Arthur Ashcombe" },
        { "", 31, "Percy Ashcombe Sr." },
        { "", 49, "Pieter van Dijk" },
        { "", 34, "Gladys Hale" }, // the primary of two names
        { "NameCapStyle=2", 49, "Pieter van DIJK" },
        { "NameCapStyle=3", 17, "REV. ARTHUR ASHCOMBE" },
        { "KVTidentifier=1", 8, "John Ashcombe (8)" },
        { "KVTidentifier=1\nShowDSID=TRUE", 8, "John Ashcombe (1:8)" },
        { "KVTidentifier=2", 8, "John Ashcombe" }, // no reference
        { "KVTidentifier=3", 8, "John Ashcombe (8)" },
        { "KVTidentifier=4", 8, "John Ashcombe (Rcd:8 DSID:1:8)" },
        { "KVTidentifier=7", 8, "John Ashcombe" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        SCOPED_TRACE(row.person);
        ExampleDataBase db(row.settings, row.person);
        EXPECT_EQ(db->GetName(), row.name);
    }
    ExampleDataBase db("UnknownPhrase=Nobody");
    db->ReadIndividual(-3);
    EXPECT_EQ(db->GetName(), "Nobody");
    db->ReadIndividual(0);
    EXPECT_EQ(db->GetName(), " ");
}

TEST(DataBaseNames, NameWithoutAPrimaryMarkOrWithoutANameKeepsTheDatabaseOpen)
{
    // The fake library stands in for the real one, and has to be named before a database is
    // opened. It can give answers that the example family does not hold.
    ScopedEnv fake("KEL_KDFUNCN", KEL_FAKE_KDFUNCN);
    struct Row {
        const char* settings;
        const char* name;
    };
    const Row rows[] = {
        { "NoPrimaryName", "Name1 Fake" }, // the first name stands for the primary one
        { "KdName=1", "" },               // no name at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        // The fake reads its behaviour from this variable, so it is set before Open; the 1 lets it
        // replace the value of the row before.
        setenv("KEL_FAKE_KD", row.settings, 1);
        MessageCapture messages;
        CDataBase db("fake.ged");
        ASSERT_TRUE(db.Open(1));
        ASSERT_TRUE(db.ReadIndividual(1));
        EXPECT_EQ(db.GetName(), row.name);
        EXPECT_TRUE(db.IsOpen());
        EXPECT_TRUE(messages.Texts().empty());
    }
    // This variable was set by hand, not through ScopedEnv, so it must be cleared by hand to keep
    // it from later tests.
    unsetenv("KEL_FAKE_KD");
}

TEST(DataBaseNames, ComposedNamesShortenedStepByStep)
{
    // limit is the greatest length in characters, with 0 for no limit. It is not a promise: a name
    // that cannot be cut further comes back longer.
    struct Row {
        const char* settings;
        int person;
        int limit;
        const char* name;
    };
    // Title and suffix go before the given names are touched, and these turn into initials from
    // the last to the first. "Mary Ellen Brook" has 16 characters, "Mary E. Brook" 13, "M. E.
    // Brook" 11 and "M.E. Brook" 10. An identifier counts too: "M. E. Brook (2)" just fits 15, but
    // at 12 the initials are joined and the identifier is gone.
    const Row rows[] = {
        { "", 2, 0, "Mary Ellen Brook" },
        { "", 2, 16, "Mary Ellen Brook" },
        { "", 2, 14, "Mary E. Brook" },
        { "", 2, 12, "M. E. Brook" },
        { "", 2, 10, "M.E. Brook" },
        { "", 2, 3, "M.E. Brook" }, // nothing more to drop
        { "", 17, 15, "Arthur Ashcombe" }, // the title goes first
        { "", 31, 15, "Percy Ashcombe" }, // then the suffix
        { "KVTidentifier=1", 2, 0, "Mary Ellen Brook (2)" },
        { "KVTidentifier=1", 2, 15, "M. E. Brook (2)" },
        { "KVTidentifier=1", 2, 12, "M.E. Brook" }, // joined initials drop the identifier
        { "NameCapStyle=2", 49, 0, "Pieter VAN DIJK" },
        { "NameCapStyle=3", 17, 0, "REV. ARTHUR ASHCOMBE" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        SCOPED_TRACE(row.limit);
        ExampleDataBase db(std::string("BlankSurety=TRUE\n") + row.settings, row.person);
        EXPECT_EQ(db->GetComposedName(row.limit), row.name);
    }
    // A name whose surety is not accepted shows as unknown; the library rates unsourced names '-',
    // which the default threshold accepts.
    ExampleDataBase strict("UnknownPhrase=Unknown person\nKVTidentifier=1\nSuretyThresHold=0", 2);
    // The identifier stays behind the phrase, so the person can still be told apart although the
    // name is withheld.
    EXPECT_EQ(strict->GetComposedName(0), "Unknown person (2)");
    ExampleDataBase unrated("", 2);
    EXPECT_EQ(unrated->GetComposedName(0), "Mary Ellen Brook");
}

TEST(DataBaseNames, FilterText)
{
    struct Row {
        const char* settings;
        const char* text;
        const char* filtered;
    };
    // A leading '-' hides the whole text unless ShowExcluded is set, and a second '-' hides it
    // even then. ShowSensitive keeps the text in braces, and ShowBrackets keeps the braces around
    // it as well. Text in closed square brackets goes under all these settings. The blanks around
    // a removed part stay, hence the two between A and C.
    const Row rows[] = {
        { "", "", "" },
        { "", "-Smith", "" },
        { "ShowExcluded=TRUE", "-Smith", "Smith" },
        { "ShowExcluded=TRUE", "--x", "" },
        { "", "A {b} C [d]", "A  C " },
        { "ShowSensitive=TRUE", "A {b} C [d]", "A b C " },
        { "ShowSensitive=TRUE\nShowBrackets=TRUE", "A {b} C [d]", "A {b} C " },
        { "", "A {b C", "A {b C" }, // an unclosed brace stays
        { "", "A [b] {c} [d", "A   [d" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(SettingsOnly(row.settings)->FilterText(row.text), row.filtered);
    }
}

TEST(DataBaseNames, CollapseBlanks)
{
    struct Row {
        const char* text;
        const char* collapsed;
    };
    // Which blank of a run survives matters because a no-break space holds two words together: a
    // run that ends in one must keep it. At both ends of the text either kind is cut.
    const Row rows[] = {
        { "  a   b  ", "a b" },
        { "a " NB " b", "a b" },      // the last blank of a run stays
        { "a  " NB "b", "a" NB "b" }, // also when it is a no-break space
        { NB "a" NB, "a" },
        { "", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CDataBase::CollapseBlanks(row.text), row.collapsed);
    }
}

TEST(DataBaseNames, TemplateGroupsShowOnlyWithText)
{
    // Templates are shared by names and places; a place record carries its own template.
    auto db = SettingsOnly("");
    struct Row {
        const char* name;
        const char* record;
        const char* text;
    };
    // In the third row T is empty, so its group goes, and "[G] " stands outside any group and is
    // skipped with it: Ann is lost although she has a value. The rows on names make sure that
    // [City] does not find CityPart, and that the value B in "A=B" is not taken for the piece
    // named B.
    const Row rows[] = {
        { "every group with text", "T=Dr~G=Ann~S=Lee|<[T] ><[G] ><[S]>", "Dr Ann Lee" },
        { "an empty group is dropped", "T=~G=Ann~S=Lee|<[T] ><[G] ><[S]>", "Ann Lee" },
        { "text after a dropped group is skipped up to the next group", "T=~G=Ann~S=Lee|<[T] >[G] <[S]>", "Lee" },
        { "a dropped group's text does not leak into the next", "A=~B=Bee|<x[A]><[B]>", "Bee" },
        { "a name inside a longer name", "City=Ely~CityPart=North|<[CityPart] ><[City]>", "North Ely" },
        { "a value holding another name", "A=B~B=zzz|<[A] ><[B]>", "B zzz" },
        { "pieces without '~' leave the template", "A=x|<[A]>", "A" },
        { "trailing commas go", "C=Ely~D=|<[C], ><[D], >", "Ely" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(db->GetStyledPlaceText(row.record), row.text);
    }
}

TEST(DataBaseNames, EveryCharacterOfAValueShowsAsItStands)
{
    // Angle brackets, '~' and '|' in the file are the person's text, not template marks or separators;
    // brackets and braces keep their meaning as the user's marks.
    TempFolder folder;
    // Person 1 carries the marks in name, reference, date, place and note, person 2 in the name
    // alone. The bare DEAT line records a death without details, so that the living rule does not
    // hold back the birth.
    const std::string database = folder.Write("marks.ged",
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME William <Bill> /Smith/\n1 REFN <r1>\n1 BIRT\n2 DATE (the <great> flood)\n"
        "2 PLAC <Old> Town|Mill~End, Kent\n2 NOTE a <b> c\n1 DEAT\n"
        "0 @I2@ INDI\n1 NAME A|b~c [not shown] /<D>/\n");
    // A null text means that the row does not check that result.
    struct Row {
        const char* settings;
        int person;
        const char* name;
        const char* composed;
        const char* line;
    };
    // The same line is expected with PlaceStyles and with the ShowPlace settings, so a place must
    // keep its marks both through a template and when joined from its parts.
    const Row rows[] = {
        { "PlaceStyles=TRUE", 1, "William <Bill> Smith", "William <Bill> Smith",
            "the <great> flood <Old> Town|Mill~End, Kent a <b> c" },
        { "KVTidentifier=2", 1, "William <Bill> Smith (<r1>)", "William <Bill> Smith (<r1>)", nullptr },
        { "ShowPlaceCity=TRUE\nShowPlaceCountry=TRUE", 1, nullptr, nullptr,
            "the <great> flood <Old> Town|Mill~End, Kent a <b> c" },
        { "", 2, "A|b~c <D>", nullptr, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        SCOPED_TRACE(row.person);
        // XLS1 asks for date, place and memo of the birth on one line, which puts three marked
        // texts into a single result.
        CommandFile file(std::string("UseExtendedDetails=TRUE\nXLS1=4 0 D P M\n") + row.settings, database, row.person);
        CDataBase db(CDataBase::DatabasePath(file.Parser()));
        ASSERT_TRUE(db.Open(row.person));
        db.LoadSettings(file.Parser());
        ASSERT_TRUE(db.ReadIndividual(row.person));
        if (row.name) {
            EXPECT_EQ(db.GetName(), row.name);
        }
        if (row.composed) {
            EXPECT_EQ(db.GetComposedName(0), row.composed);
        }
        if (row.line) {
            CDataBase::BoxLineTexts lines;
            // Stops here on any other count, since lines[1] would then not be the line to compare.
            ASSERT_EQ(db.GetBoxLinesLS(lines), 1);
            EXPECT_EQ(lines[1], row.line);
        }
    }
    // Shortened, a word in brackets gives its first letter.
    CommandFile file("", database, 1);
    CDataBase db(CDataBase::DatabasePath(file.Parser()));
    ASSERT_TRUE(db.Open(1));
    db.LoadSettings(file.Parser());
    ASSERT_TRUE(db.ReadIndividual(1));
    // The initial comes from the letter after the '<', not from the mark itself. "William <Bill>
    // Smith" has 20 characters, "William B. Smith" exactly the 16 allowed, and "W. B. Smith" 11.
    EXPECT_EQ(db.GetComposedName(16), "William B. Smith");
    EXPECT_EQ(db.GetComposedName(12), "W. B. Smith");
}
