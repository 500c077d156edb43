// The common dialogs: in a run nobody watches they answer Cancel at once, or what a test's hook chose;
// the file dialog reads the class library's filter strings and splits the chosen path; the printer
// dialogs write the chosen paper and orientation back into the very blocks their holders keep.
#include "platform/gdi/GdiGuiApp.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/commdlg/CPageSetupDialog.h"
#include "platform/ui/commdlg/CPrintDialog.h"
#include "platform/ui/commdlg/PrinterHandles.h"
#include "platform/ui/dialogs/CModalLoop.h"

#include <QPrinter>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace {

// DoModal is checked with nobody there to answer, then with a CModalLoop hook that answers through
// SetResult and EndDialog. SetResult also serves the path checks directly, without running a
// dialog. The printer test needs no dialog either: StorePrinterHandles writes one printer's
// choices into global memory, and ApplyPrinterHandles reads them into another. The hook applies to
// whichever dialog runs next, so the test that sets it also puts the previous one back.
TEST(CommonDialogs, NobodyToAskMeansCancelAtOnce)
{
    CFileDialog open(TRUE, "ini", "run.ini", OFN_FILEMUSTEXIST, "Command Files (*.ini)|*.ini||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), "run.ini") << "the proposed name stays";
    CPrintDialog print(FALSE);
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    CPageSetupDialog setup;
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
}

TEST(CommonDialogs, AHookAnswersForThePersonWithoutShowingAnything)
{
    std::vector<CString> seen;
    CModalLoop::Hook previous = CModalLoop::SetHook([&](CWnd& dialog) {
        seen.push_back(dialog.GetRuntimeClass()->m_lpszClassName);
        EXPECT_FALSE(dialog.IsWindowVisible());
        // The path is stored before EndDialog, so it is in place when DoModal returns IDOK.
        if (auto* file = dynamic_cast<CFileDialog*>(&dialog))
            file->SetResult("/tmp/chosen.ini");
        // The page setup dialog is left open on purpose, to show what DoModal returns when the
        // hook makes no choice.
        if (!dynamic_cast<CPageSetupDialog*>(&dialog))
            static_cast<CDialog&>(dialog).EndDialog(IDOK);
    });
    // No name is proposed here, so the path found afterwards can only come from the hook.
    CFileDialog open(TRUE, "ini", nullptr, OFN_FILEMUSTEXIST, "Command Files (*.ini)|*.ini||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/tmp/chosen.ini");
    CPrintDialog print(TRUE);
    EXPECT_EQ(print.DoModal(), IDOK);
    CPageSetupDialog setup;
    EXPECT_EQ(setup.DoModal(), IDCANCEL) << "a hook that does not end the dialog leaves the default";
    // The hook holds a reference to seen, so it must be taken out before this function returns.
    CModalLoop::SetHook(previous);
    EXPECT_EQ(seen, (std::vector<CString> { "CFileDialog", "CPrintDialog", "CPageSetupDialog" }));
}

TEST(CommonDialogs, FileDialogReadsFiltersAndSplitsThePath)
{
    CFileDialog dialog(FALSE, "jpg", nullptr, OFN_OVERWRITEPROMPT,
        "JPeg Images (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp;*.dib|All Files (*.*)|*.*||");
    using Filters = std::vector<std::pair<CString, CString>>;
    // The closing "||" ends the list and must not add an empty fourth pair.
    EXPECT_EQ(dialog.GetFilters(),
        (Filters {
            { "JPeg Images (*.jpg)", "*.jpg" }, { "Bitmaps (*.bmp)", "*.bmp;*.dib" }, { "All Files (*.*)", "*.*" } }));
    // lpstrFilter holds them as the structure does: pairs ended by '\0', and a second '\0' at the end.
    const char* p = dialog.m_ofn.lpstrFilter;
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "JPeg Images (*.jpg)");
    // Steps over the 19 characters of the name and its '\0', 20 in all, to the pattern that
    // belongs to it.
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "*.jpg");
    EXPECT_STREQ(dialog.m_ofn.lpstrDefExt, "jpg");

    struct Case {
        const char* path;
        const char* name;
        const char* ext;
        const char* title;
        const char* folder;
    };
    // The second path has its only dot in the folder, so there is no extension. In the third only
    // the last dot counts: "gz" is the extension and "x.tar" the title.
    const Case cases[] = {
        { "/home/a/chart.KL2", "chart.KL2", "KL2", "chart", "/home/a" },
        { "/home/a.b/chart", "chart", "", "chart", "/home/a.b" },
        { "/home/a/x.tar.gz", "x.tar.gz", "gz", "x.tar", "/home/a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // One dialog takes all the paths in turn, so parts left over from the path before would
        // show: the second must clear the "KL2" of the first. The filter index counts from 1, so 2
        // means the bitmaps.
        dialog.SetResult(c.path, 2);
        EXPECT_EQ(dialog.GetPathName(), c.path);
        EXPECT_EQ(dialog.GetFileName(), c.name);
        EXPECT_EQ(dialog.GetFileExt(), c.ext);
        EXPECT_EQ(dialog.GetFileTitle(), c.title);
        EXPECT_EQ(dialog.GetFolderPath(), c.folder);
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
        // The offset counts from the start of the path: for "/home/a/chart.KL2" it is 8, the
        // length of "/home/a/".
        EXPECT_STREQ(dialog.m_ofn.lpstrFile + dialog.m_ofn.nFileOffset, c.name);
    }

    // Filter strings that are empty or lack their proper ending must still be read without
    // trouble, giving one pair at most.
    for (const char* odd : { "", "|||", "Name only", "Name|*.x" }) {
        SCOPED_TRACE(odd);
        CFileDialog unfinished(TRUE, nullptr, nullptr, 0, odd);
        EXPECT_LE(unfinished.GetFilters().size(), 1u);
    }
}

TEST(CommonDialogs, PrinterChoicesGoBackIntoTheBlocksTheirHoldersKeep)
{
    // Qt needs its application object before a QPrinter is made.
    GdiEnsureGuiApplication();
    QPrinter chosen(QPrinter::HighResolution);
    // PDF output makes the test independent of the printers installed on the machine.
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setPageSize(QPageSize(QPageSize::A5));
    chosen.setPageOrientation(QPageLayout::Landscape);

    // A DEVMODE with the driver's own bytes after its public part, held by someone else too.
    HGLOBAL devMode = GlobalAlloc(GHND, sizeof(DEVMODEA) + 4);
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(devMode));
    // These two sizes tell a reader where the public part ends and how many driver bytes follow
    // it.
    dm->dmSize = sizeof(DEVMODEA);
    dm->dmDriverExtra = 4;
    dm->dmCopies = 3;
    std::memcpy(reinterpret_cast<BYTE*>(dm) + sizeof(DEVMODEA), "priv", 4);
    GlobalUnlock(devMode);
    HGLOBAL held = devMode;
    HGLOBAL devNames = nullptr;

    StorePrinterHandles(chosen, devNames, devMode);
    // Another holder has only the handle's value. A new block would leave it with the old paper,
    // so the handle must not change.
    EXPECT_EQ(devMode, held) << "changed in place";
    DEVMODEA stored;
    ASSERT_TRUE(ReadDevMode(devMode, stored));
    EXPECT_EQ(stored.dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(stored.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(stored.dmCopies, 3) << "what the dialog does not choose stays";
    // The size is asserted first, because the comparison below reads the four bytes after the
    // public part.
    ASSERT_EQ(GlobalSize(devMode), sizeof(DEVMODEA) + 4);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(devMode));
    EXPECT_EQ(std::memcmp(bytes + sizeof(DEVMODEA), "priv", 4), 0);
    GlobalUnlock(devMode);

    // This printer was never told about A5 or landscape, so it can only have them from the blocks.
    QPrinter next(QPrinter::HighResolution);
    next.setOutputFormat(QPrinter::PdfFormat);
    ApplyPrinterHandles(next, devNames, devMode);
    EXPECT_TRUE(next.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(next.pageLayout().orientation(), QPageLayout::Landscape);
    GlobalFree(devMode);
    GlobalFree(devNames);
}

} // namespace
