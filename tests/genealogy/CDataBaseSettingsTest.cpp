// The [database] section: defaults, sureties, box-line definitions, accents and colours by generation.
#include "tests/genealogy/DataBaseFixture.h"
#include <gtest/gtest.h>

namespace {

// The colours, texts and width start at values that no accent in these tests sets, so an output
// GetAccent leaves alone can be told from one it writes.
struct Accent {
    COLORREF text = 1, fill = 1, line = 1, frameFill = 1, frameLine = 1;
    bool fillTransparent = false, lineTransparent = false, frameWidthFixed = false, frameFillTransparent = false,
         frameLineTransparent = false;
    CString frameFile = "caller", frameLocation = "caller";
    int frameWidth = -1;
};

// GetAccent fills its arguments by position, and several share a type, so a swapped pair would
// compile and mix up the text, fill and line colours.
Accent AccentOf(CDataBase& db)
{
    Accent a;
    db.GetAccent(a.text, a.fill, a.fillTransparent, a.line, a.lineTransparent, a.frameFile, a.frameLocation,
        a.frameWidth, a.frameWidthFixed, a.frameFill, a.frameFillTransparent, a.frameLine, a.frameLineTransparent);
    return a;
}

} // namespace

TEST(DataBaseSettings, MissingKeysGiveTheReadersEmptyValues)
{
    auto db = SettingsOnly("");
    // DateFormat 0: day, month number and year; no "Living." phrase; names as written.
    EXPECT_EQ(db->FormatDate("1850/03/07"), "7" NB "3" NB "1850");
    EXPECT_EQ(db->GetLifeSpanLength(), 0);
    EXPECT_FALSE(db->GetUseAccentColors());
    for (const char* surety : { "-", "0", "1", "2", "3" })
        EXPECT_TRUE(db->IsAcceptedSurety(surety)) << surety;
    // Without a BlankSurety key a blank surety is refused, although the missing threshold lets the
    // other levels through.
    EXPECT_FALSE(db->IsAcceptedSurety(""));

    ExampleDataBase example("", 43); // Kenneth is living
    EXPECT_TRUE(example->IsLiving());
    CDataBase::BoxLineTexts lines;
    // Loads settings a second time into the open database, from a command file that lives only for
    // this statement, so nothing later may depend on its parser.
    example->LoadSettings(CommandFile("LS1=4 0 D").Parser());
    // The definition counts as a line although its text is empty.
    EXPECT_EQ(example->GetBoxLinesLS(lines), 1);
    EXPECT_EQ(lines[1], "");
}

TEST(DataBaseSettings, SuretyThresholds)
{
    struct Row {
        const char* settings;
        const char* accepted;
        const char* refused;
    };
    // A digit accepts itself and the digits above it, and text after it is ignored: 2 accepts 2
    // and 3, and "0 and more" accepts 0 to 3. The dash ranks below 0. A blank, written here as a
    // space, is let in by BlankSurety and not by a digit or a dash.
    const Row rows[] = {
        { "SuretyThresHold=3", "3", "-012 " },
        { "SuretyThresHold=2\nBlankSurety=TRUE", "23 ", "-01" },
        { "SuretyThresHold=1", "123", "-0 " },
        { "SuretyThresHold=0 and more", "0123", "- " },
        { "SuretyThresHold=-", "-0123", " " },
        { "SuretyThresHold=AB", "AB", "-0123 " }, // any other text is the set itself
        { "BlankSurety=TRUE", "-0123 ", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        auto db = SettingsOnly(row.settings);
        for (const char* c = row.accepted; *c; ++c)
            EXPECT_TRUE(db->IsAcceptedSurety(CString(*c))) << "'" << *c << "'";
        for (const char* c = row.refused; *c; ++c)
            EXPECT_FALSE(db->IsAcceptedSurety(CString(*c))) << "'" << *c << "'";
    }
    // An empty surety counts as a blank one.
    EXPECT_TRUE(SettingsOnly("BlankSurety=TRUE")->IsAcceptedSurety(""));
}

TEST(DataBaseSettings, BoxLineDefinitions)
{
    struct Row {
        const char* name;
        const char* settings;
        std::vector<CString> lines; // of William (1), in the S list
    };
    // In the second row the two leading numbers are 0 0 and the text is "0 text"; its first word,
    // 0, first occurs at the very start of the value, so the whole "0 0 0 text" comes out. In the
    // sixth row LS3 is not reached because LS2 is missing. A refused fact still counts as a line,
    // with an empty text.
    const Row rows[] = {
        { "extended literal text", "UseExtendedDetails=TRUE\nXLS1=0 0 Married in the church", { "Married in the church" } },
        { "literal text from where its first word first occurs", "UseExtendedDetails=TRUE\nXLS1=0 0 0 text",
            { "0 0 0 text" } },
        { "plain definition: group, tag type and a letter in capitals", "DateFormat=21\nLS1=4 0 d",
            { "b. 1821" } },
        { "plain definition by tag type", "DateFormat=21\nBlankSurety=TRUE\nLS1=0 4 d", { "d. 1889" } },
        { "unrated facts refused by a stricter threshold", "DateFormat=21\nSuretyThresHold=0\nLS1=0 4 d", { "" } },
        { "lists stop at the first empty key", "DateFormat=21\nLS1=4 0 D\nLS3=5 0 D", { "b. 1821" } },
        { "L keys are not read with extended details", "UseExtendedDetails=TRUE\nDateFormat=21\nLS1=4 0 D", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings);
        CDataBase::BoxLineTexts lines;
        // The count must match before the texts are compared, since the loop reads one text for
        // each expected line. The first text sits at index 1, hence i + 1.
        ASSERT_EQ(db->GetBoxLinesLS(lines), int(row.lines.size()));
        for (size_t i = 0; i < row.lines.size(); ++i)
            EXPECT_EQ(lines[i + 1], row.lines[i]);
    }

    // Ten definitions at most: an eleventh key is not read.
    std::string eleven = "UseExtendedDetails=TRUE\n";
    // Each literal text carries the number of its key, so the text in place 10 shows which key
    // filled it.
    for (int n = 1; n <= 11; ++n)
        eleven += "XLM" + std::to_string(n) + "=0 0 line " + std::to_string(n) + "\n";
    ExampleDataBase db(eleven);
    CDataBase::BoxLineTexts lines;
    EXPECT_EQ(db->GetBoxLinesLM(lines, 0), 10);
    EXPECT_EQ(lines[10], "line 10");
}

TEST(DataBaseSettings, ColoursByGenerationRepeatAndAnswerNotSetWhenOff)
{
    auto db = SettingsOnly("AccentBoxLineColorByGeneration=TRUE\n"
                           "BoxLineColorGen1=255 0 0\nBoxLineTransparentGen1=TRUE\n"
                           "BoxLineColorGen2=0 255 0\nBoxLineColorGen3=0 0 255\n"
                           "BoxLineColorGen5=9 9 9\n" // after a gap: not read
                           "AccentBoxFillColorByGeneration=TRUE\n"
                           "AccentBoxFontColorByGeneration=FALSE\nBoxFontColorGen1=1 2 3\n"
                           "AccentConLineColorByGeneration=TRUE\nConLineColorGen1=4,5,6");
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    struct Row {
        int generation;
        COLORREF line;
        bool transparent;
    };
    // Generations below 1 (the family chart has generation 0) continue the cycle backwards.
    const Row rows[] = { { 1, red, true }, { 2, green, false }, { 3, blue, false }, { 4, red, true },
        { 0, blue, false }, { -1, green, false }, { -2, red, true } };
    // With three colours the index is (generation - 1) modulo 3: generation 4 gives 0, red, and
    // generation 0 gives -1, which has to wrap to 2, blue. In C++ -1 % 3 is -1, so a plain
    // remainder would not be a valid index.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.generation);
        EXPECT_EQ(db->GetBoxLineColorByGeneration(row.generation), row.line);
        EXPECT_EQ(db->GetBoxLineTransparentByGeneration(row.generation), row.transparent);
        // Switched on without colours, or switched off: not set.
        EXPECT_EQ(db->GetBoxFillColorByGeneration(row.generation), CCommandParser::noColor);
        EXPECT_FALSE(db->GetBoxFillTransparentByGeneration(row.generation));
        EXPECT_EQ(db->GetBoxFontColorByGeneration(row.generation), CCommandParser::noColor);
        // A single colour is a cycle of length one, the same for each generation. Its key also
        // shows that commas separate the numbers as spaces do.
        EXPECT_EQ(db->GetConLineColorByGeneration(row.generation), RGB(4, 5, 6));
    }
}

TEST(DataBaseSettings, AccentsChosenByTheIndividualsFlags)
{
    // Accent n applies when the flag named in AcFlag n has exactly the value in AcValu n. Person 9
    // matches accent 1 (SEX is F) and accent 2 (LIVING is N): the lower number wins with RGB(10,
    // 0, 0), unless UseAccentConflict turns the answer into accent C, RGB(9, 9, 9). Person 57
    // matches accent 1 alone, so the conflict setting changes nothing.
    const std::string accents = "UseAccentColors=TRUE\n"
                                "AcTextD=1 1 1\nAcFillD=2 2 2\nAcFrameLocationD=top\nAcFrameWidthD=4\n"
                                "AcTextC=9 9 9\nAcFrameFileC=conflict.emf\n"
                                "AcFlag1=SEX\nAcValu1=F\nAcText1=10 0 0\nAcFrameFile1=woman.emf\nAcFrameLocation1=left\n"
                                "AcFrameWidth1=7\nAcFrameWidthFixed1=TRUE\nAcFrameFillTransparent1=TRUE\n"
                                "AcFlag2=LIVING\nAcValu2=N\nAcText2=20 0 0\n"
                                // The third accent names the database's third and last flag.
                                "AcFlag3=PRIVATE\nAcValu3=Y\nAcText3=30 0 0\n";
    struct Row {
        const char* name;
        std::string settings;
        int person;
        COLORREF text;
        CString frameFile;
    };
    const Row rows[] = {
        { "no accent matches: accent D", accents, 43, RGB(1, 1, 1), "" }, // a living man
        { "one accent matches", accents, 1, RGB(20, 0, 0), "" },
        { "the first of two that match", accents, 9, RGB(10, 0, 0), "woman.emf" },
        { "the accent of the last flag", accents, 50, RGB(30, 0, 0), "" },
        { "two matches with the conflict accent", accents + "UseAccentConflict=TRUE", 9, RGB(9, 9, 9), "conflict.emf" },
        { "one match is no conflict", accents + "UseAccentConflict=TRUE", 57, RGB(10, 0, 0), "woman.emf" },
        { "flag values compare exactly", accents + "AcFlag4=SEX\nAcValu4=m\nAcText4=40 0 0\n", 43, RGB(1, 1, 1), "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.person);
        EXPECT_TRUE(db->GetUseAccentColors());
        Accent a = AccentOf(*db);
        EXPECT_EQ(a.text, row.text);
        // Empty is expected where the accent has no AcFrameFile key. The initial "caller" would
        // fail here, so this also shows that the output was written.
        EXPECT_EQ(a.frameFile, row.frameFile);
    }

    // Accent D fills every output, the frame location in capitals.
    ExampleDataBase plain(accents, 43);
    Accent d = AccentOf(*plain);
    EXPECT_EQ(d.fill, RGB(2, 2, 2));
    EXPECT_EQ(d.frameLocation, "TOP");
    EXPECT_EQ(d.frameWidth, 4);
    EXPECT_EQ(d.line, CCommandParser::noColor); // a missing colour key reads "not set"

    ExampleDataBase woman(accents, 57);
    Accent first = AccentOf(*woman);
    EXPECT_EQ(first.frameLocation, "LEFT");
    EXPECT_EQ(first.frameWidth, 7);
    EXPECT_TRUE(first.frameWidthFixed);
    EXPECT_TRUE(first.frameFillTransparent);

    // With colours by generation accent D leaves the caller's values.
    ExampleDataBase generation(accents + "UseColorByGenerationAndAccents=TRUE", 43);
    Accent kept = AccentOf(*generation);
    // Person 43 matches no numbered accent, so accent D would be the one to apply. Its RGB(1, 1,
    // 1) is 0x010101 and cannot be confused with the initial 1.
    EXPECT_EQ(kept.text, 1u);
    EXPECT_EQ(kept.frameFile, "caller");
    EXPECT_EQ(kept.frameWidth, -1);

    // Without UseAccentColors no accent is read: the outputs get the built-in accent D.
    ExampleDataBase off("AcTextD=1 1 1\nAcFlag1=SEX\nAcValu1=M\nAcText1=10 0 0", 1);
    EXPECT_FALSE(off->GetUseAccentColors());
    Accent none = AccentOf(*off);
    // Neither the 1 1 1 of AcTextD nor the 10 0 0 of AcText1 comes through: the text is black on a
    // white fill.
    EXPECT_EQ(none.text, 0u);
    EXPECT_EQ(none.fill, 0xFFFFFFu);
    EXPECT_EQ(none.frameLocation, "CENTER");
    EXPECT_EQ(none.frameWidth, 10);
    EXPECT_TRUE(none.frameLineTransparent);
}
