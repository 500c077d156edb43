/*
 * Checks reading and writing of INI files against real files in a temporary folder. Reads ignore
 * case in names and fall back to the caller's default; writes are compared byte for byte with the
 * whole expected file, so a stray change anywhere in it fails the test. The read tests look keys
 * up through one helper, which the write tests also use to read their results back. The main write
 * tests run once for each kind of line ending, and the rest cover damaged files, refused writes,
 * links, file modes and UTF-16.
 */
#include "platform/sys/PrivateProfile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf16Bytes.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;

// Several tests share this text, so a changed line can upset more than one of them. The second
// [database] differs from the first in case only, and Long is longer than the 255 bytes that Read
// offers by default.
const std::string kSample = "; chart settings\n"
                            "[Database]\n"
                            "File = /data/family.ged\n"
                            "StartPerson=45\n"
                            "  Indented = yes  \n"
                            "Empty=\n"
                            "Quoted=\"  spaced  \"\n"
                            "Single='one'\n"
                            "Mismatched=\"abc'\n"
                            "LoneQuote=\"\n"
                            "Inner=a \"b\" c\n"
                            "Dup=first\n"
                            "DUP=second\n"
                            "Equals=a=b\n"
                            "Number= 12abc\n"
                            "Negative=-5\n"
                            "Letters=abc\n"
                            "Accent=a\xC3\xA9\n"
                            "[database]\n"
                            "Other=in the second section of that name\n"
                            "[  Spaced Section  ]\n"
                            "Key=v\n"
                            "[Box]\n"
                            "Long="
    + std::string(300, 'x') + "\n";

// Returns the text and, through length, the count the call reported, so that a test can compare
// the two. The size must not exceed the 512 bytes of the local buffer.
std::string Read(const std::string& path, const char* section, const char* key, const char* def = "dflt",
    DWORD size = 255, DWORD* length = nullptr)
{
    char buffer[512];
    DWORD n = GetPrivateProfileString(section, key, def, buffer, size, path.c_str());
    if (length)
        *length = n;
    // The conversion stops at the first NUL, so it relies on the call to end the text even when
    // the value was cut.
    return buffer;
}

TEST(PrivateProfileRead, FollowsWindowsRules)
{
    TempFolder folder;
    std::string path = folder.Write("sample.ini", kSample);
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        std::string expected;
    };
    // Quotes go only when the same kind stands at both ends, and blanks are trimmed before that,
    // so those inside "  spaced  " stay. Other exists only in the second [database]: getting the
    // default shows that sections of one name are not merged.
    const Row rows[] = {
        { "section and key without case", "DATABASE", "file", "/data/family.ged" },
        { "value trimmed around", "Database", "Indented", "yes" },
        { "present empty value is empty, not the default", "Database", "Empty", "" },
        { "double quotes removed", "Database", "Quoted", "  spaced  " },
        { "single quotes removed", "Database", "Single", "one" },
        { "mismatched quotes kept", "Database", "Mismatched", "\"abc'" },
        { "a lone quote is kept", "Database", "LoneQuote", "\"" },
        { "inner quotes kept", "Database", "Inner", "a \"b\" c" },
        { "first of two keys wins", "Database", "dup", "first" },
        { "value runs from the first equals sign", "Database", "Equals", "a=b" },
        { "first of two sections wins", "database", "Other", "dflt" },
        { "section name trimmed", "spaced section", "KEY", "v" },
        { "missing key gives the default", "Database", "Nothing", "dflt" },
        { "missing section gives the default", "Nowhere", "File", "dflt" },
        { "a comment is no key", "Database", "; chart settings", "dflt" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD length = 0;
        EXPECT_EQ(Read(path, row.section, row.key, "dflt", 255, &length), row.expected);
        // The length leaves the terminator out, and it is reported for a default just as for a
        // value that was found.
        EXPECT_EQ(length, row.expected.size());
    }
}

TEST(PrivateProfileRead, DefaultsAndLimits)
{
    TempFolder folder;
    std::string path = folder.Write("sample.ini", kSample);
    EXPECT_EQ(Read(folder.File("missing.ini"), "Database", "File"), "dflt");
    // A default loses its trailing blanks too, and a null default counts as empty.
    EXPECT_EQ(Read(path, "Nowhere", "File", "with blanks  "), "with blanks");
    EXPECT_EQ(Read(path, "Nowhere", "File", nullptr), "");

    DWORD length = 0;
    // Of the 300 characters 254 fit beside the terminator, and the length tells what was copied,
    // not what the value holds.
    EXPECT_EQ(Read(path, "Box", "Long", "", 255, &length), std::string(254, 'x'));
    EXPECT_EQ(length, 254u);
    // A cut never splits a UTF-8 sequence: "aé" in three bytes of room keeps only "a".
    EXPECT_EQ(Read(path, "Database", "Accent", "", 3, &length), "a");
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(Read(path, "Database", "Accent", "", 4, &length), "a\xC3\xA9");

    // One byte has room for the terminator alone, which must replace the 'z'.
    char one[1] = { 'z' };
    EXPECT_EQ(GetPrivateProfileString("Database", "File", "", one, 1, path.c_str()), 0u);
    EXPECT_EQ(one[0], '\0');
}

TEST(PrivateProfileRead, Integers)
{
    TempFolder folder;
    std::string path = folder.Write("sample.ini", kSample);
    struct Row {
        const char* key;
        int expected;
    };
    // Digits count up to the first other character, so "12abc" gives 12. Text without leading
    // digits gives 0, while the default of 77 is for a missing key or an empty value.
    const Row rows[] = { { "StartPerson", 45 }, { "Number", 12 }, { "Negative", -5 }, { "Letters", 0 },
        { "Empty", 77 }, { "Missing", 77 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The Windows function returns an unsigned number; the cast lets -5 compare as negative.
        EXPECT_EQ(int(GetPrivateProfileInt("database", row.key, 77, path.c_str())), row.expected);
    }
}

TEST(PrivateProfileRead, DamagedFilesNeverCrash)
{
    TempFolder folder;
    // The length of 9 is given because the text holds a NUL, where a plain construction would stop
    // after two bytes. The s suffix below keeps the NUL after "K=v" for the same reason.
    std::string junk("\xFF\xFE\x00\x01[\x80\x81]\n", 9);
    std::string path = folder.Write("damaged.ini", "\xEF\xBB\xBF[S]\nK=v\0after\n"s + junk + std::string(100000, '=')
            + "\n[T]\nNoNewline=end");
    // The byte-order mark does not hide the first section, and a NUL byte ends the value.
    EXPECT_EQ(Read(path, "S", "K"), "v");
    // This key stands behind the junk and a line of 100000 equals signs, so finding it shows that
    // reading goes on past both.
    EXPECT_EQ(Read(path, "T", "NoNewline"), "end");

    // Not a regular file: a folder, and a pipe that would block a plain open.
    EXPECT_EQ(Read(folder.Path(), "S", "K"), "dflt");
    std::string fifo = folder.File("pipe.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Read(fifo, "S", "K"), "dflt");
    // Opening a pipe for writing would wait for a reader, so the write has to be refused first.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "w", fifo.c_str()));
}

TEST(PrivateProfileRead, BackslashesAreFolderSeparators)
{
    TempFolder folder;
    folder.Write("cmd.ini", "[A]\nB=c\n");
    // Only the last separator is a backslash. The system allows that character in a file name, so
    // without translation this would name a file that does not exist.
    std::string windowsStyle = folder.Path() + "\\cmd.ini";
    EXPECT_EQ(Read(windowsStyle, "A", "B"), "c");
}

// Writing one key must leave every other byte of the file as it was, whatever its line endings.
class PrivateProfileWrite : public testing::TestWithParam<const char*> {
protected:
    // Puts the line ending under test in place of each \n, so the runs differ in nothing else. The
    // comments, blank lines and uneven blanks would be lost if a write rebuilt the file from its
    // parsed keys.
    std::string Fixture() const
    {
        std::string text = "; keep this comment\n"
                           "[CHART]\n"
                           "TYPE = Ancestor   ; trailing remark kept by readers as part of the value\n"
                           "  Output=\"/tmp/out\"\n"
                           "\n"
                           "[Ancestor]\n"
                           "Generations= 4 \n"
                           "; a comment inside\n"
                           "Direction=RIGHT\n"
                           "\n"
                           "\n"
                           "[Box]\n"
                           "Width=100\n";
        std::string eol = GetParam();
        std::string out;
        for (char ch : text) {
            if (ch == '\n')
                out += eol;
            else
                out += ch;
        }
        return out;
    }
    std::string Eol() const { return GetParam(); }

    // The test framework makes a new fixture object for every test, so each one has a folder of
    // its own and can use the name cmd.ini again.
    TempFolder m_folder;
};

TEST_P(PrivateProfileWrite, ReplacingAValueChangesOnlyItsLine)
{
    std::string before = Fixture();
    std::string path = m_folder.Write("cmd.ini", before);
    // The value goes in with its own blanks, directly after the equals sign, and the key keeps the
    // spelling of the file. Reading it back trims " 6 " to "6".
    ASSERT_TRUE(WritePrivateProfileString("ancestor", "GENERATIONS", " 6 ", path.c_str()));
    std::string expected = before;
    // 15 is the length of "Generations= 4 " without its line ending, which must stay.
    expected.replace(expected.find("Generations= 4 "), 15, "Generations= 6 ");
    EXPECT_EQ(TempFolder::Read(path), expected);
    EXPECT_EQ(Read(path, "Ancestor", "Generations"), "6");
}

TEST_P(PrivateProfileWrite, NewKeyGoesAtTheEndOfItsSection)
{
    std::string before = Fixture();
    std::string path = m_folder.Write("cmd.ini", before);
    ASSERT_TRUE(WritePrivateProfileString("Ancestor", "Spouses", "TRUE", path.c_str()));
    std::string expected = before;
    // Two blank lines close the section. The new key belongs before them, directly after the last
    // line with text, so that they still part the section from [Box].
    std::string anchor = "Direction=RIGHT" + Eol();
    expected.insert(expected.find(anchor) + anchor.size(), "Spouses=TRUE" + Eol());
    EXPECT_EQ(TempFolder::Read(path), expected);
}

TEST_P(PrivateProfileWrite, NewSectionIsAppended)
{
    std::string before = Fixture();
    std::string path = m_folder.Write("cmd.ini", before);
    ASSERT_TRUE(WritePrivateProfileString("Descendant", "Generations", "3", path.c_str()));
    // The added lines take the line ending of the file, and no blank line is put before the new
    // section.
    EXPECT_EQ(TempFolder::Read(path), before + "[Descendant]" + Eol() + "Generations=3" + Eol());
}

TEST_P(PrivateProfileWrite, NullValueRemovesTheKeyAndNullKeyTheSection)
{
    std::string before = Fixture();
    std::string path = m_folder.Write("cmd.ini", before);
    ASSERT_TRUE(WritePrivateProfileString("CHART", "output", nullptr, path.c_str()));
    std::string expected = before;
    // The indent and the line ending go with the key; otherwise an empty line would stay behind.
    std::string line = "  Output=\"/tmp/out\"" + Eol();
    expected.erase(expected.find(line), line.size());
    EXPECT_EQ(TempFolder::Read(path), expected);

    ASSERT_TRUE(WritePrivateProfileString("Ancestor", nullptr, nullptr, path.c_str()));
    // A section reaches up to the next header, so its comment and its blank lines go with it.
    size_t from = expected.find("[Ancestor]");
    expected.erase(from, expected.find("[Box]") - from);
    EXPECT_EQ(TempFolder::Read(path), expected);
    EXPECT_EQ(Read(path, "Ancestor", "Direction"), "dflt");
}

// Lone CRs end the lines of files from older systems: such a file is no single line.
INSTANTIATE_TEST_SUITE_P(LineEndings, PrivateProfileWrite, testing::Values("\n", "\r\n", "\r"),
    [](const testing::TestParamInfo<const char*>& info) {
        // A test name may hold only letters, digits and underscores, so the endings need names.
        // Copying to a string makes the comparisons below look at the text and not at pointers.
        const std::string eol = info.param;
        return eol == "\n" ? "LF" : eol == "\r\n" ? "CRLF" : "CR";
    });

TEST(PrivateProfileWriteFile, CreatesMissingFileAndEndsAnUnterminatedLastLine)
{
    TempFolder folder;
    std::string path = folder.File("new.ini");
    ASSERT_TRUE(WritePrivateProfileString("A", "B", "1", path.c_str()));
    // There is no earlier line to take an ending from, so \n is used.
    EXPECT_EQ(TempFolder::Read(path), "[A]\nB=1\n");

    std::string open = folder.Write("open.ini", "[A]\r\nB=1");
    ASSERT_TRUE(WritePrivateProfileString("A", "C", "2", open.c_str()));
    // The open last line is ended first, or the two keys would run together as "B=1C=2". Both
    // endings added are CRLF, like the one already there.
    EXPECT_EQ(TempFolder::Read(open), "[A]\r\nB=1\r\nC=2\r\n");
}

TEST(PrivateProfileWriteFile, DamagedBytesAroundSurviveAWrite)
{
    TempFolder folder;
    // The length of 10 keeps the leading NUL, without which the string would be empty. The byte C3
    // starts a UTF-8 sequence that "(" does not continue, so a pass through a strict decoder would
    // change it.
    std::string junk("\x00\xFF\xC3(\x01junk\n", 10);
    std::string before = junk + "[S]\nK=old\n" + junk + "tail without newline";
    std::string path = folder.Write("damaged.ini", before);
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "new", path.c_str()));
    std::string expected = before;
    // The last line has no ending and is given none, since the changed line is an earlier one.
    expected.replace(expected.find("K=old"), 5, "K=new");
    EXPECT_EQ(TempFolder::Read(path), expected);
}

TEST(PrivateProfileWriteFile, FailuresReturnFalseAndLeaveTheFile)
{
    TempFolder folder;
    std::string before = "[A]\nB=1\n";
    std::string readOnly = folder.Write("ro.ini", before);
    // Renaming a new file over an old one needs write permission on the folder only, so the
    // refusal has to come from the mode of the file itself.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileString("A", "B", "2", readOnly.c_str()));
    EXPECT_EQ(TempFolder::Read(readOnly), before);

    EXPECT_FALSE(WritePrivateProfileString("A", "B", "2", folder.File("no-such-folder/x.ini").c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", "B", "2", folder.Path().c_str()));

    // A line break in a name or value would add lines of its own to the file.
    std::string path = folder.Write("cmd.ini", before);
    EXPECT_FALSE(WritePrivateProfileString("A", "B", "2\n[Injected]", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", "B\nC", "2", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A]\n[B", "C", "2", path.c_str()));
    // "B=C=2" would read back as key B with the value "C=2".
    EXPECT_FALSE(WritePrivateProfileString("A", "B=C", "2", path.c_str()));
    EXPECT_EQ(TempFolder::Read(path), before);

    // No temporary file is left behind by the writes that did happen or failed.
    ASSERT_TRUE(WritePrivateProfileString("A", "B", "3", path.c_str()));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    // The two are ro.ini and cmd.ini, so the refused writes created nothing either.
    EXPECT_EQ(files, 2u);
}

TEST(PrivateProfileWriteFile, WriteKeepsModeAndSymbolicLinks)
{
    TempFolder folder;
    std::string target = folder.Write("real.ini", "[A]\nB=1\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::string link = folder.File("link.ini");
    std::filesystem::create_symlink(target, link);
    // The write must reach real.ini through the link. Replacing the link itself would leave the
    // old text in its target.
    ASSERT_TRUE(WritePrivateProfileString("A", "B", "2", link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::Read(target), "[A]\nB=2\n");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // A newly created file would get its mode from the creating call and the umask, so 0640 has to
    // be carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(PrivateProfileWriteFile, UnchangedValueLeavesTheFileAlone)
{
    TempFolder folder;
    std::string path = folder.Write("cmd.ini", "[A]\nB = 1\n");
    struct stat before, after;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Both calls succeed with nothing to do: the value already reads as "1", and a missing key
    // needs no removal. Writing the line anew could lose the blanks around its equals sign.
    ASSERT_TRUE(WritePrivateProfileString("a", "b", "1", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("a", "missing", nullptr, path.c_str()));
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A replaced file would have a new inode.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(TempFolder::Read(path), "[A]\nB = 1\n");
}

// A file saved as UTF-16 with its byte-order mark (an editor's "Unicode") is read as its text: it was
// taken for no command file. A write changes only its own lines, and the file keeps its encoding and
// every other byte. One that is not whole UTF-16 after its mark holds no settings and is not written.
TEST(PrivateProfileWriteFile, Utf16FilesAreReadAndWrittenBackAsUtf16)
{
    // The two unusual characters test both forms of UTF-16: U+00FC is one unit and two bytes of
    // UTF-8, while U+1D11E is a pair of units and four bytes.
    const std::u16string text = u"; Ahnentafel M\u00FCller \U0001D11E\r\n[CHART]\r\nTYPE=HOURGLASS\r\n"
                                u"Title=M\u00FCller \U0001D11E\r\n[HourGlass]\r\nAncestorGenerations=3\r\n";
    for (const bool bBigEndian : { false, true }) {
        SCOPED_TRACE(bBigEndian ? "big-endian" : "little-endian");
        TempFolder folder;
        const std::string path = folder.Write("cmd.ini", Utf16Bytes(text, bBigEndian));
        EXPECT_EQ(Read(path, "chart", "type"), "HOURGLASS");
        EXPECT_EQ(Read(path, "CHART", "Title"), "M\xC3\xBCller \xF0\x9D\x84\x9E");
        ASSERT_TRUE(WritePrivateProfileString("HourGlass", "AncestorGenerations", " 4 ", path.c_str()));
        // The file has no [Ancestor] section, so this write appends one, in the byte order and
        // with the CRLF endings of the rest.
        ASSERT_TRUE(WritePrivateProfileString("Ancestor", "Generations", " 4 ", path.c_str()));
        std::u16string expected = text;
        // 21 counts UTF-16 units, not bytes, since the change is made before the text is turned
        // into bytes.
        expected.replace(expected.find(u"AncestorGenerations=3"), 21, u"AncestorGenerations= 4 ");
        EXPECT_EQ(TempFolder::Read(path), Utf16Bytes(expected + u"[Ancestor]\r\nGenerations= 4 \r\n", bBigEndian));
    }
    // A second mark is a character of the text, and stays.
    TempFolder twice;
    const std::string path = twice.Write("twice.ini", Utf16Bytes(u"\uFEFF[A]\r\nB=1\r\n", false));
    EXPECT_EQ(Read(path, "A", "B"), "1");
    ASSERT_TRUE(WritePrivateProfileString("A", "B", "2", path.c_str()));
    EXPECT_EQ(TempFolder::Read(path), Utf16Bytes(u"\uFEFF[A]\r\nB=2\r\n", false));

    // Bytes added to damaged UTF-16 could make it whole UTF-16 of other text.
    TempFolder folder;
    for (const std::string& damaged : { Utf16Bytes(u"[A]\r\nB=1\r\n", false) + "x", Utf16Bytes(u"[A]\r\nB=\xD800\r\n", false) }) {
        const std::string path = folder.Write("damaged.ini", damaged);
        EXPECT_EQ(Read(path, "A", "B"), "dflt");
        EXPECT_FALSE(WritePrivateProfileString("C", "D", "1", path.c_str()));
        // Removing what is absent from a readable file succeeds; here the result is false, because
        // the file could not be read as text at all.
        EXPECT_FALSE(WritePrivateProfileString("A", nullptr, nullptr, path.c_str()));
        EXPECT_EQ(TempFolder::Read(path), damaged);
    }
}

} // namespace
