/*
 * Checks what a message box answers and where its text goes when nobody clicks it. Without a
 * capture, an unattended run writes the message to standard error as one line and answers with the
 * default button worked out from the type flags. While a MessageCapture lives it takes the calls
 * instead, answering from its queue first and with the default button once the queue is empty.
 * Captures nest by scope, so the order in which they are created and destroyed decides which one
 * sees a message.
 */
#include "platform/sys/CStringTable.h"
#include "platform/ui/CMessageBoxSink.h"
#include "tests/support/MessageCapture.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(CMessageBoxSink, DefaultAnswerIsTheDefaultButton)
{
    struct Row {
        const char* name;
        UINT type;
        int expected;
    };
    // The MB_DEFBUTTON bits choose a button by its position, and a position the box does not have
    // falls back to the first: MB_YESNOCANCEL with MB_DEFBUTTON4 gives IDYES.
    const Row rows[] = {
        { "ok", MB_OK | MB_ICONEXCLAMATION, IDOK },
        { "ok, a default past the only button", MB_OK | MB_DEFBUTTON2, IDOK },
        { "ok cancel", MB_OKCANCEL, IDOK },
        { "ok cancel, second", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL },
        { "yes no", MB_YESNO | MB_ICONQUESTION, IDYES },
        { "yes no, second", MB_YESNO | MB_DEFBUTTON2, IDNO },
        { "yes no cancel, third", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL },
        { "yes no cancel, fourth does not exist", MB_YESNOCANCEL | MB_DEFBUTTON4, IDYES },
        { "abort retry ignore", MB_ABORTRETRYIGNORE, IDABORT },
        { "abort retry ignore, second", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY },
        { "retry cancel", MB_RETRYCANCEL, IDRETRY },
        { "cancel try continue, third", MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CMessageBoxSink::DefaultAnswer(row.type), row.expected);
    }
}

TEST(CMessageBoxSink, UnattendedRunsWriteToStandardErrorAndAnswerAtOnce)
{
    ASSERT_TRUE(CMessageBoxSink::IsUnattended()); // the test main switches it on
    testing::internal::CaptureStderr();
    // The null caption is printed as "Error", and the second button of a Yes/No box is No.
    int answer = MessageBox(nullptr, "Overwrite the chart?", nullptr, MB_YESNO | MB_DEFBUTTON2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(err, "Error: Overwrite the chart?\n");
}

// A log of an unattended run holds one line per message, however many lines the box would show.
TEST(CMessageBoxSink, UnattendedMessagesTakeOneLineEach)
{
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Lines are trimmed and blank ones dropped. A line that ends in a full stop or colon is joined
    // to the next by a space, another by "; ", so "a.ged" and "Error Number = 3" become "a.ged;
    // Error Number = 3".
    const Row rows[] = {
        { "one line", "Done.", "Done." },
        { "sentences", "The chart could not be built.\nNo files were written.\n",
            "The chart could not be built. No files were written." },
        { "fields", "Error Opening Database a.ged\nError Number = 3\n Error Message = Cannot open.\n",
            "Error Opening Database a.ged; Error Number = 3; Error Message = Cannot open." },
        { "carriage returns and blank lines", "First:\r\n\r\n  second  \r\n", "First: second" },
        { "empty", "\n\n", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CMessageBoxSink::OneLine(row.text), row.expected);
    }
    testing::internal::CaptureStderr();
    AfxMessageBox("Error locating or opening the library\nIt is necessary.\n");
    std::string err = testing::internal::GetCapturedStderr();
    // The break inside the text and the one at its end must both go, leaving the one that ends the
    // entry.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(CMessageBoxSink, CaptureSeesEveryMessageAndCanAnswer)
{
    MessageCapture capture;
    // One answer for three calls: the first takes it, and the others get their default button,
    // which for the last is the second of Retry and Cancel.
    capture.QueueAnswers({ IDNO });
    EXPECT_EQ(AfxMessageBox("Replace the file?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Retry?", "Export", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ASSERT_EQ(capture.Calls().size(), 3u);
    EXPECT_EQ(capture.Texts(), (std::vector<CString> { "Replace the file?", "Done.", "Retry?" }));
    EXPECT_EQ(capture.Calls()[2].caption, "Export");
    EXPECT_EQ(capture.Calls()[2].type, MB_RETRYCANCEL | MB_DEFBUTTON2);
}

TEST(CMessageBoxSink, CapturesNestAndRestore)
{
    MessageCapture outer;
    {
        // The block ends this capture before the next message, which must then reach the outer
        // one.
        MessageCapture inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.Calls().size(), 1u);
    }
    AfxMessageBox("outer");
    EXPECT_EQ(outer.Texts(), std::vector<CString> { "outer" });
}

TEST(CMessageBoxSink, StringIdsComeFromTheStringTable)
{
    static const StringTableEntry strings[] = { { 61001, "Error Opening Database" } };
    ASSERT_TRUE(CStringTable::Register(strings));
    MessageCapture capture;
    EXPECT_EQ(AfxMessageBox(61001u, MB_OKCANCEL), IDOK);
    EXPECT_EQ(capture.Texts(), std::vector<CString> { "Error Opening Database" });
}

} // namespace
