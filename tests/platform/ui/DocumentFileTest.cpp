// Saving a document never puts the previous file at risk: it is written beside the old file and
// renamed over it only when complete, and every failure on the way (no file, a full disk, an error
// of the document's own, a rename that cannot be done) leaves the old file as it was, removes the
// half-written one and is reported. A modified document asks before it closes.
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/dialogs/CModalLoop.h"
#include "tests/platform/ui/app/AppTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A file that fills up after a number of bytes, as a full disk does.
class CFullDiskFile : public CFile {
public:
    CFullDiskFile(int hFile, UINT room)
        : CFile(hFile)
        , m_room(room)
    {
    }
    // Takes a block whole or not at all: with 3 bytes of room a write of 3 passes and leaves 0,
    // while a write of 4 throws before a byte is written.
    void Write(const void* lpBuf, UINT nCount) override
    {
        if (nCount > m_room)
            AfxThrowFileException(CFileException::diskFull, 28, GetFilePath());
        // The check above keeps this unsigned subtraction from wrapping round to a huge amount of
        // room.
        m_room -= nCount;
        CFile::Write(lpBuf, nCount);
    }

private:
    UINT m_room;
};

// The document of a fault: where its save goes wrong.
enum class Fault { None, NoFile, DiskFull, ArchiveError };

// Puts one fault into a save through the two virtual calls that a save makes: the one that
// supplies the file and the one that writes the data. With Fault::None it behaves as its base
// does.
class CFaultyDoc : public CTestDoc {
public:
    Fault m_fault = Fault::None;

    // A file that cannot be made is told by a null return with pError filled in, from which the
    // message is made. The full disk is different: the file looks good here and throws only when
    // written to.
    CFile* GetSaveFile(int hFile, CFileException* pError) override
    {
        if (m_fault == Fault::NoFile) {
            *pError = CFileException(CFileException::accessDenied, "", 13);
            return nullptr;
        }
        if (m_fault == Fault::DiskFull)
            return new CFullDiskFile(hFile, 3); // the archive's buffer reaches it only when flushed
        return CTestDoc::GetSaveFile(hFile, pError);
    }
    // The base writes first, so the error strikes a record already begun. Loading is left alone,
    // whatever the fault.
    void Serialize(CArchive& ar) override
    {
        CTestDoc::Serialize(ar);
        if (m_fault == Fault::ArchiveError && ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
    }
};

// Lists names only, sorted because a directory iterator promises no order. Comparing the whole
// list also shows up a temporary file under whatever name it was given.
std::vector<std::string> FolderEntries(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Starts each test with an old file on disk and a document holding other text, so that reading the
// file tells which of the two it holds.
class DocumentSave : public testing::Test {
protected:
    void SetUp() override
    {
        m_old = m_folder.Write("chart.tst", "the old chart");
        // The document is a member of the fixture and not on the heap, so it must not delete
        // itself on closing.
        m_doc.m_bAutoDelete = FALSE;
        // Far longer than the 3 bytes the full-disk file has room for, so that save cannot succeed
        // by chance.
        m_doc.m_text = "the new chart, longer than the old one";
    }
    // Declared first and therefore destroyed last, after the document and the message capture.
    TempFolder m_folder;
    std::string m_old;
    CFaultyDoc m_doc;
    MessageCapture m_messages;
};

TEST_F(DocumentSave, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    struct Case {
        const char* name;
        Fault fault;
        const char* reported;
    };
    const Case cases[] = {
        { "the new file cannot be made", Fault::NoFile, "cannot be written to." },
        { "the disk fills up midway", Fault::DiskFull, "The disk is full" },
        { "the document's own record fails", Fault::ArchiveError, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.m_fault = c.fault;
        m_doc.SetModifiedFlag(TRUE);
        // The capture still holds the messages of earlier cases, so one failure is checked as one
        // message more than before.
        size_t shown = m_messages.Texts().size();
        EXPECT_FALSE(m_doc.OnSaveDocument(m_old.c_str()));
        EXPECT_EQ(TempFolder::Read(m_old), "the old chart");
        EXPECT_EQ(FolderEntries(m_folder), std::vector<std::string> { "chart.tst" });
        EXPECT_TRUE(m_doc.IsModified()) << "the changes are still unsaved";
        ASSERT_EQ(m_messages.Texts().size(), shown + 1);
        CString text = m_messages.Texts().back();
        EXPECT_TRUE(text.Find("Failed to save document") >= 0) << text.GetString();
        EXPECT_TRUE(text.Find("chart.tst") >= 0) << "named after the document, not the temporary file";
        EXPECT_TRUE(text.Find(c.reported) >= 0) << text.GetString();
    }
}

TEST_F(DocumentSave, ARenameThatCannotBeDoneLeavesNoTemporaryFile)
{
    // A file cannot be renamed over a directory, so this save gets through its writing and fails
    // at the last step.
    std::string folderInTheWay = m_folder.File("taken");
    std::filesystem::create_directory(folderInTheWay);
    m_folder.Write("taken/keep", "x");
    EXPECT_FALSE(m_doc.OnSaveDocument(folderInTheWay.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(FolderEntries(m_folder), (std::vector<std::string> { "chart.tst", "taken" }));
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

TEST_F(DocumentSave, ASaveReplacesTheFileKeepingItsPermissionsAndLinks)
{
    ::chmod(m_old.c_str(), 0640);
    std::string link = m_folder.File("link.tst");
    std::filesystem::create_symlink(m_old, link);
    m_doc.SetModifiedFlag(TRUE);
    // Renaming over the link's own path would turn the link into a plain file, so the save has to
    // replace the file the link leads to.
    ASSERT_TRUE(m_doc.OnSaveDocument(link.c_str()));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays; its target gets the new chart";
    struct stat info { };
    ASSERT_EQ(::stat(m_old.c_str(), &info), 0);
    // st_mode also holds the file type, which the mask removes before the permissions are
    // compared.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderEntries(m_folder), (std::vector<std::string> { "chart.tst", "link.tst" }));
    // Read back through a document, because what Serialize writes need not be the bare text.
    CTestDoc reread;
    reread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reread.OnOpenDocument(m_old.c_str()));
    EXPECT_EQ(reread.m_text, "the new chart, longer than the old one");
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentSave, AModifiedDocumentAsksBeforeItCloses)
{
    struct Case {
        const char* name;
        int answer;
        BOOL mayClose;
        const char* fileAfter;
    };
    const Case cases[] = {
        { "Yes saves to its path", IDYES, TRUE, "saved" },
        { "No closes without saving", IDNO, TRUE, "the old chart" },
        { "Cancel keeps it open", IDCANCEL, FALSE, "the old chart" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Yes case overwrites the file and a save clears the modified flag, so each case sets
        // up file, path, text and flag again.
        m_folder.Write("chart.tst", "the old chart");
        m_doc.SetPathName(m_old.c_str(), FALSE);
        m_doc.m_text = "saved";
        m_doc.SetModifiedFlag(TRUE);
        m_messages.QueueAnswers({ c.answer });
        // The result says whether closing may go on, not whether anything was saved: No gives TRUE
        // with the old file untouched.
        EXPECT_EQ(m_doc.SaveModified(), c.mayClose);
        EXPECT_TRUE(m_messages.Texts().back().Find("Save changes to") >= 0);
        // Only after Yes does the file hold what Serialize wrote. In the other cases it still
        // holds the plain text written above.
        if (c.answer == IDYES) {
            CTestDoc reread;
            reread.m_bAutoDelete = FALSE;
            ASSERT_TRUE(reread.OnOpenDocument(m_old.c_str()));
            EXPECT_EQ(reread.m_text, c.fileAfter);
        } else {
            EXPECT_EQ(TempFolder::Read(m_old), c.fileAfter);
        }
    }
    m_doc.SetModifiedFlag(FALSE);
    size_t asked = m_messages.Texts().size();
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(m_messages.Texts().size(), asked) << "an unmodified document closes without a question";
}

TEST_F(DocumentSave, SaveAsTakesThePathFromTheDialogAndNothingWhenNobodyAnswers)
{
    CTestApp app("KelDocumentSaveAs");
    EXPECT_FALSE(m_doc.DoSave(nullptr)) << "in a run nobody watches the dialog answers Cancel";
    std::string chosen = m_folder.File("chosen.tst");
    // The hook plays the user: it gets the window whose modal loop would run, enters the path and
    // only then ends the dialog with OK. The cast to a reference throws if any other kind of
    // window turns up.
    CModalLoop::Hook previous = CModalLoop::SetHook([&](CWnd& target) {
        auto& dialog = dynamic_cast<CFileDialog&>(target);
        dialog.SetResult(chosen.c_str());
        dialog.EndDialog(IDOK);
    });
    EXPECT_TRUE(m_doc.DoSave(nullptr));
    // The hook refers to a local variable of this test, so it must not stay installed afterwards.
    // The check before it is an EXPECT, which lets the test go on to this line even on failure.
    CModalLoop::SetHook(previous);
    EXPECT_EQ(m_doc.GetPathName(), chosen.c_str());
    EXPECT_EQ(m_doc.GetTitle(), "chosen.tst");
    EXPECT_TRUE(std::filesystem::exists(chosen));
}

} // namespace
