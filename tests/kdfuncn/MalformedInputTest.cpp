// Broken, hostile and odd input: the library answers an error or skips what it cannot read, and never
// writes past a buffer (the helper checks every call; the sanitizer build checks the rest).
#include "tests/kdfuncn/KdLibrary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Feeds broken, hostile and odd texts to the one shared library object and checks its answer
// codes, its messages and what can still be read. A test opens a text or a path and selects a
// person with Indiv; the calls for names, relatives and events then speak of that person, and
// Places and Witness of the event read last. That order matters, as the library object keeps the
// selection between calls. The fixture closes the database after each test, so the next one starts
// with nothing open.
const char* const kHead = "0 HEAD\n1 CHAR UTF-8\n";

// The bytes of a literal, zero bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    // N counts the zero that ends the literal, so N - 1 drops just that one. Passing the length
    // keeps the inner zeros, where building from the bare pointer would stop at the first: "0\0"
    // has N = 3 and gives two bytes.
    return std::string(literal, N - 1);
}

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Reads everything the library gives about every individual; answers the number of individuals read.
int ReadEverything(CKdLibrary& kd)
{
    // Field 0 of the answer for id 0 is the number of individuals. It needs an open database,
    // since std::stoi throws on text without a number.
    const int total = std::stoi(Field(kd.Indiv(0).data, 0));
    int found = 0;
    // Ids may have gaps, so more are tried than there are people: for a total of 2, the ids 1 to
    // 16. A person with an id above the bound is not counted, and the caller's comparison then
    // fails.
    for (int id = 1; id <= total * 3 + 10; ++id) {
        if (kd.Indiv(id).answer != 0)
            continue;
        ++found;
        // The results are dropped on purpose. Making the calls is the test, as each one fills a
        // buffer that is checked.
        kd.Walk(&CKdLibrary::Name, 1);
        kd.Walk(&CKdLibrary::Relative, 2);
        kd.Flags(0);
        kd.PrimExhibit();
        // Mode 1 asks for the first event and mode 0 for the next, until an answer other than 0
        // ends the loop. Places and witnesses are read inside it because they belong to the event
        // just answered.
        for (int mode = 1; kd.Event(mode).answer == 0; mode = 0) {
            kd.Places();
            kd.Walk(&CKdLibrary::Witness, 1);
        }
    }
    return found;
}

class MalformedInput : public testing::Test {
protected:
    // All tests share this object, so what one of them sets stays for the next; a test that
    // changes the buffer size has to set it back.
    CKdLibrary& kd = CKdLibrary::Get();
    // When this fails or skips, googletest leaves out the test's body but still runs TearDown.
    void SetUp() override { ASSERT_LIBRARY(); }
    void TearDown() override { kd.Close(); }
};

} // namespace

TEST_F(MalformedInput, FilesThatAreNoGedcomAreRefused)
{
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string binary(4096, '\0');
    for (char& c : binary)
        c = static_cast<char>(random());
    binary[0] = 'B';   // never the start of a UTF-16 text
    binary[1] = 'M';
    struct Row {
        const char* name;
        std::string text;
    };
    // Some rows do hold "0 HEAD", but not as their first record, and that must not be enough to
    // open them.
    const Row rows[] = {
        { "empty", "" },
        { "plain text", "hello world\n" },
        { "html", "<!DOCTYPE html>\n<html><body>0 HEAD</body></html>\n" },
        { "record before the header", "0 @I1@ INDI\n0 HEAD\n" },
        { "binary junk", binary },
        { "only blanks and line ends", "  \r\n\n\r   \n" },
        { "level without tag", "0\n0 HEAD\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string message;
        EXPECT_EQ(kd.OpenText(row.text, &message), KD_FORMAT_ERROR);
        EXPECT_NE(message.find("Cannot open"), std::string::npos) << message;
        // Nothing is open afterwards.
        EXPECT_EQ(kd.Indiv(0).answer, KD_NOT_OPEN);
    }
}

TEST_F(MalformedInput, UnreadableFilesGiveAFileError)
{
    std::string message;
    EXPECT_EQ(kd.Open("/nonexistent/folder/tree.ged", &message), KD_FILE_ERROR);
    EXPECT_NE(message.find("/nonexistent/folder/tree.ged"), std::string::npos) << message;
    EXPECT_EQ(kd.Open(testing::TempDir(), &message), KD_FILE_ERROR);
    EXPECT_NE(message.find("folder"), std::string::npos) << message;
    EXPECT_EQ(kd.Open("", &message), KD_FILE_ERROR);
}

TEST_F(MalformedInput, DamagedFilesOpenAndSkipWhatTheyCannotRead)
{
    struct Row {
        const char* name;
        std::string text;
        int individuals;
    };
    // The last value is how many individuals must be readable. A record cut off in its second line
    // still counts, and so does a second record with the same reference; "0 @I2 INDI", whose
    // reference is never closed, does not.
    const Row rows[] = {
        { "truncated inside a line", std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Smith/\n0 @I2@ INDI\n1 NA", 2 },
        { "no trailer, no line end", std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Smith/", 1 },
        { "level jumps", std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Smith/\n3 GIVN Lost\n1 BIRT\n4 DATE 1900\n2 DATE 1901\n", 1 },
        { "bad level numbers", std::string(kHead) + "0 @I1@ INDI\nx NAME Bad\n100 NAME Deep\n-1 SEX M\n1 SEX F\n", 1 },
        { "lines without a tag or xref end", std::string(kHead) + "0 @I1@ INDI\n1\n1 @X1 NAME\n1 NAME Ann\n0 @I2 INDI\n", 1 },
        { "dangling pointers", std::string(kHead) + "0 @I1@ INDI\n1 FAMC @F9@\n1 FAMS @F8@\n1 OBJE @M9@\n1 BIRT\n2 NOTE @N9@\n"
                                                     "0 @F1@ FAM\n1 HUSB @I7@\n1 WIFE @I1@\n1 CHIL @I8@\n1 CHIL @@\n", 1 },
        // Pointers whose value had to be joined (CONC, '@@') once pointed into reused record storage.
        { "joined pointers", std::string(kHead) + "0 @I1@ INDI\n1 FAMC @F\n2 CONC 1@\n0 @F1@ FAM\n1 HUSB @I\n2 CONC 2@\n"
                                                   "1 CHIL @I1@@\n0 @I2@ INDI\n1 OBJE @M\n2 CONC 1@\n0 @M1@ OBJE\n1 FILE a.jpg\n", 2 },
        { "own parent", std::string(kHead) + "0 @I1@ INDI\n1 FAMC @F1@\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I1@\n1 CHIL @I1@\n", 1 },
        { "duplicate records", std::string(kHead) + "0 @I1@ INDI\n1 NAME A\n0 @I1@ INDI\n1 NAME B\n", 2 },
        { "continuation at the top", std::string(kHead) + "0 @I1@ INDI\n1 CONC x\n1 CONT y\n1 NAME A\n2 CONT b\n3 CONC c\n", 1 },
        { "nul and control bytes", std::string(kHead) + "0 @I1@ INDI\n1 NAME A\x01" "b\x02" "c" + std::string(1, '\0') + "d /E/\n", 1 },
        { "invalid UTF-8", std::string(kHead) + "0 @I1@ INDI\n1 NAME \xC3\x28 \xE2\x82 \xF0\x9F /\xFF\xFE/\n", 1 },
        { "junk after the header", std::string(kHead) + Bytes("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\n0 @I1@ INDI\n1 NAME A\n"), 1 },
        { "UTF-16 with an odd byte", Bytes("\xFF\xFE" "0\0 \0H\0E\0A\0D\0\n\0" "0\0 \0@\0I\0" "1\0@\0 \0I\0N\0D\0I\0\n"), 1 },
        { "UTF-16 lone surrogate", Bytes("\xFF\xFE" "0\0 \0H\0E\0A\0D\0\n\0" "0\0 \0@\0I\0" "1\0@\0 \0I\0N\0D\0I\0\n\0" "1\0 \0N\0A\0M\0E\0 \0\x00\xD8" "A\0\n\0"), 1 },
        { "ANSEL marks without a letter", "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xE2\xE2\xE2\xE2\xE2\xE2\xE2\xE2\xE2\xE2\xE2\n1 NOTE \xE8", 1 },
        { "dates of every shape", std::string(kHead) + "0 @I1@ INDI\n1 BIRT\n2 DATE 99 FOO 12345\n1 DEAT\n2 DATE BET AND\n"
                                                     "1 BURI\n2 DATE @#DUNKNOWN\n1 CHR\n2 DATE FROM TO\n1 EVEN\n2 DATE (\n", 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string message;
        // A row that does not open ends the test here, because ReadEverything needs an open
        // database.
        ASSERT_EQ(kd.OpenText(row.text, &message), 0) << message;
        EXPECT_EQ(ReadEverything(kd), row.individuals);
    }
}

// A file cut short (no trailer) and family pointers to records the file does not hold still open, and the
// open's message says so, a line each, naming the file: charts lacked people with no word why.
TEST_F(MalformedInput, WhatIsNotReadWholeIsSaidWithTheOpen)
{
    // The expected texts begin at the quote that closes the path, since the path itself differs
    // between runs and machines.
    const std::string cut = "' ends before its trailer line \"0 TRLR\": it may have been cut short, and the records "
                            "after the cut are missing.";
    const std::string many = ": the people and families they name are left out.";
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> said; // each line after the quoted path
    };
    // In the row with 3 references, @F9@, @I7@ and @I8@ name no record, while @F1@ and @I1@ do and
    // are not counted. Where a file is both cut and has such pointers, the line about the cut
    // comes first.
    const Row rows[] = {
        { "whole", std::string(kHead) + "0 @I1@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n", {} },
        { "cut inside a record", std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Sm", { cut } },
        { "pointers to nobody, the first in file order named",
            std::string(kHead) + "0 @I1@ INDI\n1 FAMC @F9@\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I7@\n1 WIFE @I1@\n"
                                 "1 CHIL @I8@\n0 TRLR\n",
            { "' has 3 references to no record of the file, the first @I1@ FAMC @F9@" + many } },
        { "one pointer to nobody, of a family without a reference",
            std::string(kHead) + "0 @I1@ INDI\n0 FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n",
            { "' has a reference to no record of the file, FAM CHIL @I2@: the person or family it names is left "
              "out." } },
        { "a long reference, shown by its start",
            std::string(kHead) + "0 @F1@ FAM\n1 CHIL @" + std::string(500, 'x') + "@\n0 TRLR\n",
            { "' has a reference to no record of the file, @F1@ CHIL @" + std::string(40, 'x')
                + "...@: the person or family it names is left out." } },
        { "cut after a family of nobody",
            std::string(kHead) + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n",
            { cut, "' has 2 references to no record of the file, the first @F1@ HUSB @I1@" + many } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string message;
        ASSERT_EQ(kd.OpenText(row.text, &message), KD_OK) << message;
        std::vector<std::string> said;
        for (size_t start = 0; start < message.size();) {
            // The last line may have no line end: find then gives npos, min turns it into the
            // message's size, and the loop stops after that line. An empty message gives no lines
            // at all, as the row "whole" expects.
            const size_t end = std::min(message.find('\n', start), message.size());
            const std::string line = message.substr(start, end - start);
            // Each line names the file, quoted, then says what of it was not read.
            const size_t quote = line.find("' ", 1);
            EXPECT_EQ(line.rfind("'" + testing::TempDir(), 0), 0u) << line;
            said.push_back(quote == std::string::npos ? line : line.substr(quote));
            start = end + 1;
        }
        EXPECT_EQ(said, row.said);
    }
}

TEST_F(MalformedInput, DanglingPointersLeaveNoRelative)
{
    // The person's own family pointer leads nowhere, and the family that does exist names her as
    // wife beside a husband who has no record.
    ASSERT_EQ(kd.OpenText(std::string(kHead) + "0 @I1@ INDI\n1 FAMC @F9@\n0 @F1@ FAM\n1 HUSB @I7@\n1 WIFE @I1@\n"), 0);
    const std::string person = kd.Indiv(1).data;
    // Field 5 is the father's id, and "0" stands for none.
    EXPECT_EQ(Field(person, 5), "0");
    EXPECT_EQ(Field(person, 7), "0");
    EXPECT_TRUE(kd.Walk(&CKdLibrary::Relative, 2).empty());
    // The family has one spouse only: no partnership is made up.
    EXPECT_TRUE(kd.Walk(&CKdLibrary::Event, 1).empty());
}

TEST_F(MalformedInput, HugeValuesStayInsideTheBuffers)
{
    // The letter takes two bytes in UTF-8, so this name is 1,000,000 bytes long.
    const std::string longName = Repeat("Ä", 500000);
    // Each repetition ends by starting the next CONT line, so the "end" added below completes the
    // last one. The text also holds separator characters and begins its lines with a digit, as a
    // level would.
    const std::string longNote = Repeat("0 123456789 abcdefghij ~|~|\n2 CONT ", 20000);
    ASSERT_EQ(kd.OpenText(std::string(kHead) + "0 @I1@ INDI\n1 NAME " + longName + " /Long/\n1 BIRT\n2 DATE 1900\n2 PLAC "
                  + longName + "\n2 NOTE " + longNote + "end\n"),
        0);
    kd.Indiv(1);
    const KdAnswer name = kd.Name(1);
    ASSERT_EQ(name.answer, 0);
    // Long texts are cut at a character boundary and the record keeps all its fields.
    const std::string given = Piece(Field(name.data, 0), "{Given}");
    EXPECT_LE(given.size(), 2000u);
    // An odd size would mean that half a letter was left at the cut.
    EXPECT_EQ(given.size() % 2, 0u);
    EXPECT_EQ(Fields(name.data).size(), 8u);
    const KdAnswer event = kd.Event(1);
    ASSERT_EQ(event.answer, 0);
    // Staying below the buffer size leaves room for the zero that ends the text.
    EXPECT_LT(event.data.size(), size_t(KD_BUFFER_SIZE));
    const std::vector<std::string> fields = Fields(event.data);
    ASSERT_EQ(fields.size(), 16u);
    // The memo gives way so that the fields after it survive.
    EXPECT_GT(fields[11].size(), 40000u);
    EXPECT_EQ(fields[15], "1900/00/00");
}

TEST_F(MalformedInput, SeparatorsAndTemplateMarksInValuesAreEscaped)
{
    ASSERT_EQ(kd.OpenText(std::string(kHead)
                  + "0 @I1@ INDI\n1 NAME A|b~c <B> /D|e/\n1 BIRT\n2 DATE 1850 | 1851\n2 PLAC x|y~z <q>, Land\n"),
        0);
    kd.Indiv(1);
    const std::string name = kd.Name(1).data;
    EXPECT_EQ(Fields(name).size(), 8u);
    // The mapping is | to 2, ~ to 1, < to 3 and > to 4. The literal is split because b, c and B
    // are hex digits and would otherwise be read as part of the escape before them.
    EXPECT_EQ(Piece(Field(name, 0), "{Given}"), "A\x02" "b\x01" "c \x03" "B\x04");
    EXPECT_EQ(Piece(Field(name, 0), "{Surname}"), "D\x02" "e");
    // The template's own marks stay as they are.
    EXPECT_EQ(Field(name, 1).substr(0, 12), "<[{Title}] >");
    const std::string event = kd.Event(1).data;
    EXPECT_EQ(Fields(event).size(), 16u);
    // A date that cannot be read as one keeps its text behind "Irreg:", and its separator is
    // replaced there too.
    EXPECT_EQ(Field(event, 7), "Irreg:1850 \x02 1851");
    EXPECT_EQ(Piece(Field(kd.Places().data, 0), "{City}"), "x\x02y\x01z \x03q\x04");
}

TEST_F(MalformedInput, SmallBuffersAreHonouredAndCutAtCharacters)
{
    ASSERT_EQ(kd.OpenText(std::string(kHead) + "0 @I1@ INDI\n1 NAME " + Repeat("é", 100) + "\n"), 0);
    // A size of 41 allows 40 bytes of text and the ending zero, far less than the 200 bytes of the
    // name.
    ASSERT_EQ(kd.Init(41).answer, 0);
    kd.Indiv(1);
    const KdAnswer name = kd.Name(1);
    EXPECT_EQ(name.answer, 0);
    EXPECT_LE(name.data.size(), 40u);
    // The cut never splits a two-byte character.
    const std::string tail = name.data.substr(name.data.find("{Given}=") + 8);
    EXPECT_EQ(tail.size() % 2, 0u);
    EXPECT_EQ(kd.Init(1).answer, KD_BAD_ARGUMENT);
    // A size above the known buffer size is held to it.
    EXPECT_EQ(kd.Init(1 << 30).answer, 0);
    // All 8 fields are back, which shows that the larger size took effect after the small one.
    EXPECT_EQ(Fields(kd.Name(1).data).size(), 8u);
    // The size outlives this test in the shared object, so the usual one is set again for the
    // tests that follow.
    ASSERT_EQ(kd.Init(KD_BUFFER_SIZE).answer, 0);
}

TEST_F(MalformedInput, CallsWithoutAnOpenDatabase)
{
    kd.Close();
    // The whole list of calls is made before the first answer is checked.
    for (KdAnswer a : { kd.Indiv(0), kd.Indiv(1), kd.Name(1), kd.Relative(2), kd.Event(1), kd.EventDirect(1),
             kd.Witness(1), kd.TagType(1), kd.Places(), kd.Flags(0), kd.Flags(1), kd.PrimExhibit() }) {
        EXPECT_EQ(a.answer, KD_NOT_OPEN);
        EXPECT_EQ(a.data, "");
        EXPECT_FALSE(a.message.empty());
    }
    // The tag type scan only ever ends with 1.
    EXPECT_EQ(kd.TagTypeDirect(1).answer, KD_END);
    // Closing with nothing open is no error, which TearDown relies on when it closes once more.
    EXPECT_EQ(kd.Close(), 0);
}
