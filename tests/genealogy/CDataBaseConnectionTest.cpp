// Binding the library, opening the database, the record count, the memo limit, and the messages every
// library failure shows.
#include "genealogy/CCommandParser.h"
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Reads the fake library's call log through a handle of the test's own (the same library the
// database layer binds, so the same counters).
class FakeLibrary {
public:
    // Must be built before the CDataBase under test: the path variable has to name the fake
    // library by the time the database layer binds it.
    explicit FakeLibrary(const std::string& settings)
        : m_path("KEL_KDFUNCN", KEL_FAKE_KDFUNCN)
    {
        // setenv copies the text, so the settings string need not outlive this call.
        setenv("KEL_FAKE_KD", settings.c_str(), 1);
        m_handle = dlopen(KEL_FAKE_KDFUNCN, RTLD_NOW | RTLD_LOCAL);
        // A library still loaded from an earlier use keeps its counters, so they are set back
        // before the test counts calls.
        if (auto reset = reinterpret_cast<void (*)()>(dlsym(m_handle, "FakeKdReset")))
            reset();
    }
    // dlclose gives up this object's handle alone. Declared ahead of the database, the object is
    // destroyed after it, so the fake and its settings are still there while the database closes.
    ~FakeLibrary()
    {
        unsetenv("KEL_FAKE_KD");
        if (m_handle)
            dlclose(m_handle);
    }
    // Answers -1 when the log cannot be found, so that a failed lookup is never taken for an entry
    // point that was called 0 times.
    int Calls(const char* entry) const
    {
        auto calls = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "FakeKdCalls"));
        return calls ? calls(entry) : -1;
    }
    int LastMemoLimit() const
    {
        auto limit = reinterpret_cast<int (*)()>(dlsym(m_handle, "FakeKdLastMemoLimit"));
        return limit ? limit() : -1;
    }

private:
    // Held as a member so that the path variable stays set for as long as the object lives, not
    // just during the constructor.
    ScopedEnv m_path;
    void* m_handle = nullptr;
};

// Named as this system names the library, never by the other system's name the program asks for.
const char* const bindFailure = "Error locating or opening the libKdFuncn.so\nThis library is necessary to read the database.\n";

} // namespace

TEST(DataBaseConnection, OpensTheExampleAndCountsItsIndividuals)
{
    // The capture is declared before the database so that messages shown while opening are caught
    // as well.
    MessageCapture messages;
    ExampleDataBase db;
    ASSERT_TRUE(db.Opened());
    EXPECT_TRUE(db->IsOpen());
    EXPECT_EQ(db->GetRecordCount(), 60);
    // Asking for the count must not lose the current individual: the readers walk it next.
    EXPECT_EQ(db->ReadSpouses(), 2);
    // Still the start person's name, although the count and the spouses were read in between.
    EXPECT_EQ(db->GetName(), "William Ashcombe");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(DataBaseConnection, DatabasePathIsTakenFromTheCommandFilesFolder)
{
    // A backslash in the file value becomes the slash of this system, and the result is joined to
    // the folder the command file lies in.
    CommandFile relative("", "data\\family.ged");
    EXPECT_EQ(CDataBase::DatabasePath(relative.Parser()), CString(relative.Folder().File("data/family.ged")));
    // A path that starts at the root is left as it stands, without the command file's folder.
    CommandFile absolute("", "/srv/genealogy/family.ged");
    EXPECT_EQ(CDataBase::DatabasePath(absolute.Parser()), "/srv/genealogy/family.ged");

    // A copy of the example beside the command file opens by its bare name.
    CommandFile beside("", "family.ged");
    std::string bytes = TempFolder::Read(ExamplePath("family.ged"));
    beside.Folder().Write("family.ged", bytes);
    CDataBase db(CDataBase::DatabasePath(beside.Parser()));
    EXPECT_TRUE(db.Open(1));
}

// Read as 0, a start person of letters made a chart of empty boxes without a word: anything but a whole
// number is said and refused. 0 itself asks for the chart of empty boxes.
TEST(DataBaseConnection, TheStartPersonIsAWholeNumber)
{
    struct Row {
        const char* value; // null: no startperson line
        int expected; // -1: refused
        const char* told;
    };
    // Spaces around the number are dropped, so " 7 " is 7. 2147483647 would fit an int but has ten
    // digits, one more than allowed. The "0" is refused here because the call below leaves out the
    // argument that permits it.
    const Row rows[] = {
        { "59", 59, nullptr },
        { " 7 ", 7, nullptr },
        { "0", -1, "The start person 0 ([database] startperson) is nobody" },
        { nullptr, -1, "names no start person" },
        { "", -1, "names no start person" },
        { "-3", -1, "\"-3\" ([database] startperson) is not a person number" },
        { "abc", -1, "\"abc\" ([database] startperson) is not a person number" },
        { "12abc", -1, "is not a person number" },
        { "99999999999", -1, "is not a person number: a person number has at most nine digits." },
        { "2147483647", -1, "is not a person number: a person number has at most nine digits." },
    };
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(none)");
        // A null value leaves the line out, while "" writes "startperson=" with nothing after it.
        // Both end in the same message. The file is written anew under the same name for each row.
        std::string path = folder.Write("run.ini",
            std::string("[database]\nfile=family.ged\n")
                + (row.value ? "startperson=" + std::string(row.value) + "\n" : ""));
        MessageCapture messages;
        // Starts at a value no accepted row expects, so a reader that succeeds without storing the
        // number is noticed.
        int id = -1;
        EXPECT_EQ(CDataBase::ReadStartPerson(CCommandParser(path.c_str()), id), row.expected >= 0);
        if (row.expected >= 0) {
            EXPECT_EQ(id, row.expected);
            EXPECT_TRUE(messages.Texts().empty());
        } else {
            ASSERT_EQ(messages.Texts().size(), 1u);
            // Find answers -1 when the text is absent. The rows give only the telling part of each
            // message.
            EXPECT_NE(messages.Texts()[0].Find(row.told), -1) << messages.Texts()[0];
        }
    }
    // The charts that draw a blank form for it take 0.
    std::string path = folder.Write("run.ini", "[database]\nfile=family.ged\nstartperson=0\n");
    MessageCapture messages;
    int id = -1;
    // The last argument permits 0, which the same reader refused in the rows above.
    EXPECT_TRUE(CDataBase::ReadStartPerson(CCommandParser(path.c_str()), id, true));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(DataBaseConnection, LibraryFailuresShowTheirMessageAndCloseTheDatabase)
{
    const std::string missing = ExamplePath("no-such-file.ged");
    struct Row {
        const char* name;
        std::string path;
        int start;
        std::string message; // the start of the message box's text
    };
    // The two rows fail at different stages: the first has no file to open, while the second finds
    // the file but not individual 999, so the opened database has to be closed again.
    const Row rows[] = {
        { "missing database file", missing, 1, "Error Opening Database " + missing + "\nError Number = 3\n Error Message = " },
        { "unknown start person", ExamplePath("family.ged"), 999,
            "Error Reading Individual 999\nError Number = 5\n Error Message = There is no individual 999." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MessageCapture messages;
        CDataBase db(row.path.c_str());
        EXPECT_FALSE(db.Open(row.start));
        EXPECT_FALSE(db.IsOpen());
        ASSERT_EQ(messages.Texts().size(), 1u);
        // Compares only as many characters as the row gives, since the first row stops before the
        // library's own error text.
        EXPECT_EQ(messages.Texts()[0].Left(int(row.message.size())), CString(row.message));
        // The mask leaves only the bits that choose the buttons, so an icon in the type would not
        // matter here.
        EXPECT_EQ(messages.Calls()[0].type & MB_TYPEMASK, MB_OK);
        // A closed database answers the readers' empty results and shows nothing more.
        EXPECT_EQ(db.GetRecordCount(), 0);
        EXPECT_FALSE(db.ReadIndividual(1));
        // Failure is -1 rather than 0, which keeps it apart from a person who simply has no
        // spouses.
        EXPECT_EQ(db.ReadSpouses(), -1);
        EXPECT_EQ(db.ReadSiblings(), -1);
        EXPECT_EQ(db.GetSortKey(), "");
        EXPECT_EQ(db.GetLifeSpan(0), "");
        // Still the single message from Open: none of the calls on the closed database added
        // another.
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
}

TEST(DataBaseConnection, ReadingAnUnknownIndividualClosesTheDatabase)
{
    MessageCapture messages;
    ExampleDataBase db;
    // The example has 60 individuals, so 61 is the first number past the end.
    EXPECT_FALSE(db->ReadIndividual(61));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Error Reading Individual 61\nError Number = 5\n Error Message = There is no individual 61.\n");
    EXPECT_FALSE(db->IsOpen());
    // Once the database is closed the name is a single space, not an empty string.
    EXPECT_EQ(db->GetName(), " ");
}

TEST(DataBaseConnection, ALibraryWithoutEveryEntryPointIsNotUsed)
{
    struct Row {
        const char* name;
        std::string library;
        const char* reason; // the loader's, after the message
    };
    const Row rows[] = {
        { "one entry point missing", KEL_FAKE_KDFUNCN_INCOMPLETE, "" },
        { "no library at that path", std::string(KEL_FAKE_KDFUNCN) + ".missing", "cannot open shared object file" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to be set before BindLibrary, which looks for the library at this path.
        ScopedEnv path("KEL_KDFUNCN", row.library.c_str());
        MessageCapture messages;
        {
            // The inner block ends the database's life before the messages are counted, so one
            // shown by its destructor would be counted too.
            CDataBase db(ExamplePath("family.ged").c_str());
            EXPECT_FALSE(db.BindLibrary());
            // Open runs into the same missing library, yet the count below allows one message for
            // both calls.
            EXPECT_FALSE(db.Open(1));
            EXPECT_FALSE(db.IsOpen());
        }
        ASSERT_EQ(messages.Texts().size(), 1u);
        const std::string text = messages.Texts()[0].GetString();
        EXPECT_EQ(text.substr(0, strlen(bindFailure)), bindFailure);
        // The search begins after the fixed text, so the reason must follow it. An empty reason is
        // found at once and proves nothing, which is why such rows compare the whole text below.
        EXPECT_NE(text.find(row.reason, strlen(bindFailure)), std::string::npos) << text;
        if (!*row.reason) {
            EXPECT_EQ(text, bindFailure);
        }
    }
}

TEST(DataBaseConnection, EveryReaderFailureShowsItsMessageAndClosesTheDatabase)
{
    // In failures, "KdIndiv@3=5" makes the third call of KdIndiv answer error 5. Open makes the
    // first call and ReadIndividual(1) the second, so the failure falls into act. A lambda used as
    // act can capture nothing, because it has to convert to a plain function pointer.
    struct Row {
        const char* name;
        const char* failures; // KEL_FAKE_KD
        void (*act)(CDataBase&);
        const char* message;
    };
    const Row rows[] = {
        { "record count", "KdIndiv@3=7", [](CDataBase& db) { EXPECT_EQ(db.GetRecordCount(), 0); },
            "Error Reading Database\n Record Count = 0\nError Number = 7\n Error Message = fake KdIndiv failure\n" },
        { "individual", "KdIndiv@3=5", [](CDataBase& db) { EXPECT_FALSE(db.ReadIndividual(4)); },
            "Error Reading Individual 4\nError Number = 5\n Error Message = fake KdIndiv failure\n" },
        { "first name", "KdName=6", [](CDataBase& db) { EXPECT_EQ(db.GetName(), ""); },
            "Error Reading Individual's Initial Name\n Individual = 1\nError Number = 6\n Error Message = fake KdName "
            "failure\n" },
        { "next name", "KdName@2=6,NoPrimaryName", [](CDataBase& db) { EXPECT_EQ(db.GetComposedName(0), ""); },
            "Error Reading Individual's Name\n Individual = 1\nError Number = 6\n Error Message = fake KdName failure\n" },
        { "memo limit", "KdMemoLimit@2=8", [](CDataBase& db) { db.SetMemoLimit(); },
            "Error setting memo buffer size 1000\nError Number = 8\n Error Message = fake KdMemoLimit failure\n" },
        { "spouses", "KdIndiv@3=5", [](CDataBase& db) { EXPECT_EQ(db.ReadSpouses(), -1); },
            "Error Reading Individual 1\nError Number = 5\n Error Message = fake KdIndiv failure\n" },
        { "person filter", "KdIndiv@3=5", [](CDataBase& db) { EXPECT_FALSE(db.UseThisPersonById(9)); },
            "Error Reading Individual 9\nError Number = 5\n Error Message = fake KdIndiv failure\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibrary fake(row.failures);
        MessageCapture messages;
        // These keys are for the person filter row, which has to read person 9 to test the flag.
        // The other rows load them too.
        CommandFile file("UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M");
        {
            CDataBase db("fake.ged");
            ASSERT_TRUE(db.Open(1));
            db.LoadSettings(file.Parser());
            // Takes the first KdMemoLimit call, so that "KdMemoLimit@2=8" strikes in SetMemoLimit
            // and not here.
            db.ClearMemoLimit();
            ASSERT_TRUE(db.ReadIndividual(1)); // the second KdIndiv call
            row.act(db);
            EXPECT_FALSE(db.IsOpen());
            // The failure closed the database in the library too; the destructor closes nothing more.
            EXPECT_EQ(fake.Calls("KdClose"), 1);
        }
        // Asked again after the block, when the destructor has run: a second close would make this
        // 2.
        EXPECT_EQ(fake.Calls("KdClose"), 1);
        // Comparing the whole list also proves that no second message followed the first.
        EXPECT_EQ(messages.Texts(), std::vector<CString> { row.message });
    }
}

TEST(DataBaseConnection, ClosingFailureIsShownWhenTheDatabaseGoes)
{
    // Only closing fails, so Open succeeds and the message can come no earlier than the destructor
    // at the end of the block.
    FakeLibrary fake("KdClose=4");
    MessageCapture messages;
    {
        CDataBase db("fake.ged");
        ASSERT_TRUE(db.Open(1));
    }
    EXPECT_EQ(messages.Texts(),
        std::vector<CString> { "Error Closing Database fake.ged\nError Number = 4\n Error Message = fake KdClose failure\n" });
}

TEST(DataBaseConnection, ADataBaseNeverOpenedShowsAndFreesNothing)
{
    FakeLibrary fake("");
    MessageCapture messages;
    {
        // Constructing alone must not start the library: the KdInit count below stays 0 because
        // Open is never called.
        CDataBase db("fake.ged");
    }
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(fake.Calls("KdClose"), 0);
    EXPECT_EQ(fake.Calls("KdInit"), 0);
}

TEST(DataBaseConnection, MemoLimitFollowsTheLongestMemoItem)
{
    struct Row {
        const char* name;
        const char* settings;
        int limit;
    };
    // The limit is 1000 plus the largest number after '#' in a memo item, over the lists together:
    // M2#20 in XLS1 and M1#5 in XLM1 give 1000 + 20 = 1020, not 1025. The last row's number is far
    // too large for an int and ends at the ceiling of 59000.
    const Row rows[] = {
        { "no memo items", "UseExtendedDetails=TRUE\nXLS1=4 0 A D", 1000 },
        { "a memo part with a limit", "UseExtendedDetails=TRUE\nXLS1=4 0 A M2#20\nXLM1=6 0 M1#5", 1020 },
        { "a '#' first counts for nothing", "UseExtendedDetails=TRUE\nXLS1=4 0 #20", 1000 },
        { "huge numbers stay within the buffers", "UseExtendedDetails=TRUE\nXLD1=5 0 M1#99999999999999", 59000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibrary fake("");
        CommandFile file(row.settings);
        CDataBase db("fake.ged");
        ASSERT_TRUE(db.Open(1));
        // The definitions must be loaded before SetMemoLimit, which works out the limit from them.
        db.LoadSettings(file.Parser());
        db.ClearMemoLimit();
        // Clearing passes 0 to the library, so the value checked after SetMemoLimit cannot be left
        // over from opening.
        EXPECT_EQ(fake.LastMemoLimit(), 0);
        db.SetMemoLimit();
        EXPECT_EQ(fake.LastMemoLimit(), row.limit);
    }
}
