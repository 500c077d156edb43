#include "genealogy/CCommandParser.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"
#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>

namespace {

class CCommandParserTest : public testing::Test {
protected:
    CCommandParserTest()
        : m_path(m_folder.Write("chart.klc",
            "[CHART]\r\n"
            "TYPE = Ancestor\r\n"
            "Title=\"  Quoted and padded  \"\r\n"
            "Long="
                + std::string(300, 'n')
                + "\r\n"
                  "Windows= C:\\Users\\me\\out\\chart \r\n"
                  "[Flags]\r\n"
                  "Padded=  TrUe  \r\n"
                  "False=FALSE\r\n"
                  "Ish=TRUEISH\r\n"
                  "Not=NOTTRUE\r\n"
                  "One=1\r\n"
                  "Yes=YES\r\n"
                  "[Numbers]\r\n"
                  "Digits=12abc\r\n"
                  "Letters=abc\r\n"
                  "Signed=  -42\r\n"
                  "Plus=+7\r\n"
                  "Huge=99999999999\r\n"
                  "Fraction=4.5\r\n"
                  "Hex=0x10\r\n"
                  "Empty=\r\n"
                  "[Colors]\r\n"
                  "Black=0,0,0\r\n"
                  "Spaced=10 20 30\r\n"
                  "Mixed=255, 128 ,0\r\n"
                  "Wrapped=256 300 -1\r\n"
                  "Two=10 20\r\n"
                  "Four=1 2 3 4\r\n"
                  "Words=red green blue\r\n"
                  "Empty=\r\n"
                  "[Fonts]\r\n"
                  "Title=14\r\n"
                  "Huge=100000\r\n"
                  "Largest=2147483647\r\n"
                  "Negative=-5\r\n"
                  "[Nothing]\r\n"))
        , m_parser(m_path.c_str())
    {
    }

    TempFolder m_folder;
    std::string m_path;
    CCommandParser m_parser;
};

TEST_F(CCommandParserTest, Strings)
{
    EXPECT_EQ(m_parser.ReadString("chart", "type"), "Ancestor");
    // The reader trims again what the profile reader left inside the quotes.
    EXPECT_EQ(m_parser.ReadString("CHART", "Title"), "Quoted and padded");
    EXPECT_EQ(m_parser.ReadString("CHART", "Long"), CString(std::string(254, 'n')));
    EXPECT_EQ(m_parser.ReadString("CHART", "Missing"), "");
    EXPECT_EQ(CCommandParser(m_folder.File("none.klc").c_str()).ReadString("CHART", "TYPE"), "");
}

// A path is read whole: cut at 254 bytes it would name another file. Its backslashes separate names.
TEST_F(CCommandParserTest, PathsAreReadWhole)
{
    EXPECT_EQ(m_parser.ReadPath("CHART", "Long"), CString(std::string(300, 'n')));
    EXPECT_EQ(m_parser.ReadPath("CHART", "Windows"), "C:/Users/me/out/chart");
    EXPECT_EQ(m_parser.ReadPath("chart", "title"), "Quoted and padded");
    EXPECT_EQ(m_parser.ReadPath("CHART", "Missing"), "");
}

// The notes the parser tells, each a message of its own in a run without windows (as the tests run).
std::vector<CString> ToldNotes(const CCommandParser& parser)
{
    MessageCapture capture;
    parser.TellNotes();
    return capture.Texts();
}

std::vector<CString> Told(const char* told)
{
    return *told ? std::vector<CString> { told } : std::vector<CString> {};
}

// Any value holding the letters TRUE is true, NOTTRUE included: that is the command files' rule. A value
// that is neither TRUE nor FALSE is noted with how it was read, once however often the switch is read.
TEST_F(CCommandParserTest, Booleans)
{
    struct Row {
        const char* key;
        bool expected;
        const char* told; // "" for nothing
    };
    const Row rows[] = {
        { "Padded", true, "" },
        { "False", false, "" },
        { "Ish", true, "[Flags] Ish=TRUEISH is read as on: a switch is on when its value holds TRUE, else off." },
        { "Not", true, "[Flags] Not=NOTTRUE is read as on: a switch is on when its value holds TRUE, else off." },
        { "One", false, "[Flags] One=1 is read as off: a switch is on when its value holds TRUE, else off." },
        { "Yes", false, "[Flags] Yes=YES is read as off: a switch is on when its value holds TRUE, else off." },
        { "Missing", false, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(m_parser.ReadBool("Flags", row.key), row.expected);
        EXPECT_EQ(m_parser.ReadBool("FLAGS", row.key), row.expected);
        EXPECT_EQ(ToldNotes(m_parser), Told(row.told));
    }
}

// A number is its leading digits, as stored files rely on; a value that is not one whole number as
// written (4.5 read as 4, 0x10 as 0) is noted with how it was read, once.
TEST_F(CCommandParserTest, Numbers)
{
    struct Row {
        const char* key;
        int expected;
        const char* told; // "" for nothing
    };
    const char* const whole = ": a number in a command file is a whole number, such as 12.";
    const Row rows[] = {
        { "Digits", 12, "[Numbers] Digits=12abc is read as 12" },
        { "Letters", 0, "[Numbers] Letters=abc is read as 0" },
        { "Signed", -42, "" },
        { "Plus", 7, "" },
        { "Huge", 2147483647, "[Numbers] Huge=99999999999 is read as 2147483647" },
        { "Fraction", 4, "[Numbers] Fraction=4.5 is read as 4" },
        { "Hex", 0, "[Numbers] Hex=0x10 is read as 0" },
        { "Empty", 0, "" }, // as a missing key
        { "Missing", 0, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(m_parser.ReadInt("Numbers", row.key), row.expected);
        EXPECT_EQ(m_parser.ReadLong("Numbers", row.key), long(row.expected));
        EXPECT_EQ(m_parser.ReadFontSize("Numbers", row.key), std::clamp(row.expected, 0, 48));
        EXPECT_EQ(ToldNotes(m_parser), Told(*row.told ? (std::string(row.told) + whole).c_str() : ""));
    }
}

TEST_F(CCommandParserTest, Colors)
{
    struct Row {
        const char* key;
        COLORREF expected;
        const char* told = ""; // after "[Colors] "; "" for nothing
    };
    const Row rows[] = {
        { "Black", 0 }, // a real colour, not "not set"
        { "Spaced", 1971210 },
        { "Mixed", RGB(255, 128, 0) },
        { "Wrapped", RGB(0, 44, 255), "Wrapped=256 300 -1 is read as 0 44 255" }, // each keeps its low byte
        { "Two", CCommandParser::noColor, "Two=10 20 is read as not set" }, // fewer than three numbers
        { "Four", RGB(1, 2, 3), "Four=1 2 3 4 is read as 1 2 3" },
        { "Words", RGB(0, 0, 0), "Words=red green blue is read as 0 0 0" },
        { "Empty", CCommandParser::noColor },
        { "Missing", CCommandParser::noColor },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(m_parser.ReadColor("Colors", row.key), row.expected);
        // A reader with a fallback never gets the near-white that stands for "not set".
        const COLORREF fallback = RGB(1, 2, 3);
        EXPECT_EQ(m_parser.ReadColor("Colors", row.key, fallback),
            row.expected == CCommandParser::noColor ? fallback : row.expected);
        EXPECT_EQ(ToldNotes(m_parser),
            Told(*row.told ? ("[Colors] " + std::string(row.told)
                                 + ": a colour is three whole numbers from 0 to 255, red, green and blue, such as "
                                   "255 128 0.")
                                 .c_str()
                           : ""));
    }
    EXPECT_EQ(CCommandParser::noColor, 0xFEFEFEu);
}

// A size a command file makes up must not make a picture of gigabytes: sizes stay within the 48 points
// the font pages offer.
TEST_F(CCommandParserTest, FontSizes)
{
    struct Row {
        const char* key;
        int expected;
    };
    const Row rows[] = { { "Title", 14 }, { "Huge", 48 }, { "Largest", 48 }, { "Negative", 0 }, { "Missing", 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(m_parser.ReadFontSize("Fonts", row.key), row.expected);
    }
}

// Lines no reader sees (a key without its '=', a key before the first section) are noted once, at the
// first read, by number and section: "OutPutBmp TRUE" was dropped without a word, and no picture written.
// A file of many names ten and counts the rest.
TEST_F(CCommandParserTest, LinesThatAreNotReadAreNotedOnce)
{
    const std::string path = m_folder.Write("lines.ini",
        "\xEF\xBB\xBF; a comment\nTYPE=ANCESTOR\n[CHART]\n\n  ; indented\nOutPutBmp TRUE\n=orphan\nOUTPUT=out\n"
        "[Box]\n\x1B[31mWidth 150\n");
    CCommandParser parser(path.c_str());
    EXPECT_EQ(parser.ReadString("CHART", "OUTPUT"), "out");
    const std::string setting = " is not read: a setting is a key, an equals sign and its value, such as OutPutBmp=TRUE.";
    EXPECT_EQ(ToldNotes(parser),
        (std::vector<CString> { "Line 2, \"TYPE=ANCESTOR\", is not read: it stands before the first [section].",
            CString("Line 6, \"OutPutBmp TRUE\" in [CHART]," + setting),
            CString("Line 7, \"=orphan\" in [CHART]," + setting),
            CString("Line 10, \" [31mWidth 150\" in [Box]," + setting) }));
    ASSERT_TRUE(parser.WriteInt("Box", "Height", 50));
    EXPECT_EQ(parser.ReadInt("Box", "Height"), 50);
    EXPECT_TRUE(ToldNotes(parser).empty()) << "the file's lines are noted once, not after every write";

    std::string junk = "[CHART]\n";
    for (int i = 1; i <= 25; ++i)
        junk += "junk " + std::to_string(i) + "\n";
    CCommandParser many(m_folder.Write("junk.ini", junk).c_str());
    EXPECT_TRUE(many.HasSection("CHART"));
    const std::vector<CString> told = ToldNotes(many);
    ASSERT_EQ(told.size(), 11u);
    EXPECT_EQ(told[9], CString("Line 11, \"junk 10\" in [CHART]," + setting));
    EXPECT_EQ(told[10], "... and 15 more lines that are not read.");
}

TEST_F(CCommandParserTest, Sections)
{
    EXPECT_TRUE(m_parser.HasSection("chart"));
    EXPECT_TRUE(m_parser.HasSection("Nothing")) << "an empty section is there all the same";
    EXPECT_FALSE(m_parser.HasSection("Box"));
    EXPECT_FALSE(CCommandParser(m_folder.File("none.klc").c_str()).HasSection("CHART"));
    EXPECT_FALSE(CCommandParser(m_folder.Path().c_str()).HasSection("CHART")) << "a folder";
}

// A command file with megabytes of junk after its settings was read once for every key asked, which took
// minutes for a run: reading many keys costs about what reading one does.
TEST_F(CCommandParserTest, ALargeFileIsReadOnceNotOnceForEveryKey)
{
    std::mt19937 random(7);
    std::string junk;
    while (junk.size() < 2'000'000) {
        std::string line(size_t(random() % 120), 'x');
        for (char& c : line)
            c = char(32 + random() % 95); // '[' and '=' among them: junk sections and keys
        junk += line + "\n";
    }
    std::string path = m_folder.Write("junk.ini", "[CHART]\nTYPE=Ancestor\n[Box]\nWidth=150\n" + junk);
    // In processor time, which a busy machine does not stretch for one of the two and not the other.
    auto seconds = [](const std::function<void()>& reads) {
        timespec start { }, end { };
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        reads();
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    };
    const double one
        = seconds([&] { EXPECT_EQ(CCommandParser(path.c_str()).ReadString("CHART", "TYPE"), "Ancestor"); });
    const double many = seconds([&] {
        CCommandParser parser(path.c_str());
        for (int i = 0; i < 200; ++i) {
            std::string key = "Key" + std::to_string(i);
            EXPECT_EQ(parser.ReadString(i % 2 ? "Box" : "Missing", key.c_str()), "");
        }
        EXPECT_EQ(parser.ReadInt("Box", "Width"), 150);
    });
    // Read for every key, the 201 reads took about 200 times as long as one.
    EXPECT_LT(many, 5 * one) << many << " s against " << one << " s";
}

TEST_F(CCommandParserTest, WritesReadBack)
{
    ASSERT_TRUE(m_parser.WriteInt("Ancestor", "Generations", 5));
    EXPECT_EQ(m_parser.ReadString("Ancestor", "Generations"), "5");
    EXPECT_EQ(m_parser.ReadInt("Ancestor", "Generations"), 5);
    ASSERT_TRUE(m_parser.WriteInt("Ancestor", "Offset", -3));
    EXPECT_EQ(m_parser.ReadInt("Ancestor", "Offset"), -3);
    ASSERT_TRUE(m_parser.WriteBool("Ancestor", "Spouses", true));
    EXPECT_TRUE(m_parser.ReadBool("Ancestor", "Spouses"));
    ASSERT_TRUE(m_parser.WriteBool("Ancestor", "Spouses", false));
    EXPECT_FALSE(m_parser.ReadBool("Ancestor", "Spouses"));
    ASSERT_TRUE(m_parser.WriteColor("Ancestor", "LineColor", RGB(1, 2, 255) | 0xFF000000u));
    EXPECT_EQ(m_parser.ReadColor("Ancestor", "LineColor"), RGB(1, 2, 255));
    ASSERT_TRUE(m_parser.WriteString("CHART", "TYPE", "HourGlass"));
    EXPECT_EQ(m_parser.ReadString("CHART", "TYPE"), "HourGlass");

    std::string text = TempFolder::Read(m_path);
    EXPECT_NE(text.find("TYPE =HourGlass\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Ancestor]\r\nGenerations= 5 \r\nOffset= -3 \r\nSpouses=FALSE\r\nLineColor= 1 2 255 \r\n"),
        std::string::npos);
}

// Held writes are read back at once and reach the file in one write at the end, and only when they
// changed it: a value changed and changed back leaves the file alone, even a write-protected one.
TEST_F(CCommandParserTest, HeldWritesReachTheFileOnceAndOnlyWhenTheyChangeIt)
{
    const std::string before = TempFolder::Read(m_path);
    struct stat original {};
    ASSERT_EQ(::stat(m_path.c_str(), &original), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
    m_parser.HoldWrites();
    ASSERT_TRUE(m_parser.WriteString("CHART", "TYPE", "HourGlass"));
    EXPECT_EQ(m_parser.ReadString("CHART", "TYPE"), "HourGlass");
    EXPECT_EQ(TempFolder::Read(m_path), before) << "not yet";
    ASSERT_TRUE(m_parser.WriteString("CHART", "TYPE", "Ancestor"));
    EXPECT_TRUE(m_parser.WriteHeld());
    struct stat after {};
    ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, original.st_ino) << "the file was not replaced";

    // A change that stays is written; into a write-protected file it cannot be.
    m_parser.HoldWrites();
    ASSERT_TRUE(m_parser.WriteInt("Ancestor", "Generations", 5));
    EXPECT_FALSE(m_parser.WriteHeld());
    ASSERT_EQ(::chmod(m_path.c_str(), 0644), 0);
    m_parser.HoldWrites();
    ASSERT_TRUE(m_parser.WriteInt("Ancestor", "Generations", 5));
    ASSERT_TRUE(m_parser.WriteInt("Ancestor", "Offset", -3));
    EXPECT_TRUE(m_parser.WriteHeld());
    EXPECT_EQ(TempFolder::Read(m_path), before + "[Ancestor]\r\nGenerations= 5 \r\nOffset= -3 \r\n");
    EXPECT_EQ(m_parser.ReadInt("Ancestor", "Offset"), -3);
}

TEST_F(CCommandParserTest, FailedWritesReturnFalse)
{
    ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
    EXPECT_FALSE(m_parser.WriteInt("Ancestor", "Generations", 5));
    EXPECT_FALSE(m_parser.WriteString("CHART", "TYPE", "Family"));
    EXPECT_EQ(m_parser.ReadString("CHART", "TYPE"), "Ancestor");

    CCommandParser nowhere(m_folder.File("missing-folder/chart.klc").c_str());
    EXPECT_FALSE(nowhere.WriteBool("CHART", "HideWindows", true));
    EXPECT_FALSE(nowhere.WriteColor("Box", "Color", 0));
}

} // namespace
