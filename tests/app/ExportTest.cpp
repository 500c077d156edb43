// Picture exports of a chart: what is written can be read back as the chart's picture.
#include "genealogy/CCommandParser.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECJpeg.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class ExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        CODModel& model = KelFixture::Doc(pView)->GetModel();
        model.SetCanvasSize(CSize(300, 200));
        AddBox(model, CRect(50, 40, 150, 120), 1, "Red box");
    }

    KelFixture fixture;
    TempFolder folder;
    CKelView* pView = nullptr;
};

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance
        && std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// While the JPEG settings are asked, the panel that asks the person to wait for the picture stands
// aside, not under their box; the picture is written once they are given.
TEST_F(ExportTest, ThePleaseWaitPanelIsNotUnderTheJpegSettings)
{
    ShownMainFrame shown(fixture);
    const std::string chosen = folder.File("chart.jpg");
    bool bPanelMade = false, bPanelShownWhileAsked = true;
    {
        ModalScript person([&](CWnd& target) {
            if (auto* files = dynamic_cast<CFileDialog*>(&target)) {
                files->SetResult(chosen.c_str());
                files->EndDialog(IDOK);
                return;
            }
            bPanelShownWhileAsked = false;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                HWND hwnd = WindowFromWidget(widget);
                if (!hwnd || hwnd == target.m_hWnd || widget->windowTitle() != "Export Image")
                    continue;
                bPanelMade = true;
                bPanelShownWhileAsked = bPanelShownWhileAsked || widget->isVisible();
            }
            ::SendMessage(::GetDlgItem(target, IDOK), BM_CLICK, 0, 0);
        });
        fixture.frame->SendMessage(WM_COMMAND, ID_FILE_EXPORT);
    }
    EXPECT_TRUE(bPanelMade);
    EXPECT_FALSE(bPanelShownWhileAsked);
    EXPECT_TRUE(std::filesystem::exists(chosen));
}

} // namespace

TEST_F(ExportTest, PicturesHoldTheCanvasWithItsBoxes)
{
    struct Case {
        const char* type;
        const char* file;
        std::unique_ptr<SECImage> reader;
        int tolerance; // JPEG and GIF colours are near, not equal
    } cases[] = {
        { "BMP", "chart.bmp", std::make_unique<SECDib>(), 0 },
        { "JPG", "chart.jpg", std::make_unique<SECJpeg>(), 24 },
        { "GIF", "chart.gif", std::make_unique<SECGif>(), 24 },
    };
    CKelController* pController = KelFixture::Controller(pView);
    fixture.app.SetRunningCommandFile(TRUE); // no JPEG settings dialog
    for (Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string path = folder.File(c.file);
        ASSERT_TRUE(pController->ExportFile(path.c_str(), c.type, 90, 0));
        ASSERT_TRUE(c.reader->LoadImage(path.c_str()));
        EXPECT_EQ(c.reader->GetWidth(), 300u);
        EXPECT_EQ(c.reader->GetHeight(), 200u);
        EXPECT_TRUE(Near(c.reader->GetPixel(100, 80), RGB(255, 0, 0), c.tolerance)) << "inside the box";
        EXPECT_TRUE(Near(c.reader->GetPixel(10, 10), RGB(255, 255, 255), c.tolerance)) << "the white canvas";
    }
    std::string emf = folder.File("chart.emf");
    ASSERT_TRUE(pController->ExportFile(emf.c_str(), "EMF", 95, 0));
    std::string bytes = TempFolder::Read(emf);
    ASSERT_GE(bytes.size(), 88u);
    EXPECT_EQ(bytes.substr(40, 4), " EMF") << "the metafile header's signature";

    EXPECT_FALSE(pController->ExportFile(folder.File("chart.png").c_str(), "PNG", 95, 0));
    EXPECT_FALSE(std::filesystem::exists(folder.File("chart.png")));
}

TEST_F(ExportTest, ExportsReplaceOldFilesOnlyWhenWritten)
{
    CKelController* pController = KelFixture::Controller(pView);
    std::string path = folder.Write("chart.bmp", "old picture");
    KelFixture::Doc(pView)->GetModel().SetCanvasSize(CSize(0, 0));
    EXPECT_FALSE(pController->SaveBitmapFile(path.c_str())) << "an empty canvas makes no picture";
    EXPECT_EQ(TempFolder::Read(path), "old picture");
}

// A person exporting a JPEG with the map box checked gets the page beside the picture, and no page
// when the picture cannot be written (here a chart taller than a JPEG holds).
TEST_F(ExportTest, MapPageOfAJpegExportComesOnlyWithItsPicture)
{
    struct Row {
        int height;
        bool saved;
    } rows[] = { { 200, true }, { 65501, false } };
    ModalScript person([](CWnd& dialog) {
        for (int id : { IDC_JPEG_CREATE_MAP, IDOK })
            ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        KelFixture::Doc(pView)->GetModel().SetCanvasSize(CSize(300, row.height));
        std::string picture = folder.File("smith" + std::to_string(row.height) + ".jpg");
        EXPECT_EQ(bool(KelFixture::Controller(pView)->SaveJpegFile(picture.c_str(), 95, 0)), row.saved);
        EXPECT_EQ(std::filesystem::exists(picture), row.saved);
        EXPECT_EQ(std::filesystem::exists(folder.File("smith" + std::to_string(row.height) + ".htm")), row.saved);
    }
}

// A chart whose picture would take more bytes than any picture may have is refused before it is drawn,
// naming the size it would have had, in a command file's output step and in the Export dialog alike;
// the old file stays as it was. A GIF is held whole, so memory bounds it; a BMP is written band by band
// as it is drawn, and only a picture beyond what its header can state is refused.
TEST_F(ExportTest, APictureLargerThanAnyPictureMayBeIsRefusedBeforeItIsDrawn)
{
    KelFixture::Doc(pView)->GetModel().SetCanvasSize(CSize(40000, 40000));
    const std::string bmpSize = "The picture would be 40,000 x 40,000 pixels, 4,800,000,000 bytes: a BMP picture may "
                                "have at most 4,000,000,000 bytes.";
    const std::string gifSize = "The picture would be 20,000 x 20,000 pixels, 1,200,000,000 bytes: a GIF picture may "
                                "have at most 1,073,741,824 bytes.";
    std::string old = folder.Write("chart.BMP", "old picture");
    std::string commandFile = folder.Write("run.ini", "[CHART]\nOUTPUT=" + folder.File("chart") + "\nOutPutBmp=TRUE\n");
    MessageCapture messages;
    fixture.app.SetRunningCommandFile(TRUE);
    EXPECT_FALSE(KelFixture::Controller(pView)->WriteOutputFiles(CCommandParser(commandFile.c_str())));
    fixture.app.SetRunningCommandFile(FALSE);
    KelFixture::Doc(pView)->GetModel().SetCanvasSize(CSize(20000, 20000));
    {
        ModalScript person([&](CWnd& target) {
            auto& dialog = dynamic_cast<CFileDialog&>(target);
            dialog.SetResult(folder.File("chart.gif").c_str(), 3);
            dialog.EndDialog(IDOK);
        });
        fixture.frame->SendMessage(WM_COMMAND, ID_FILE_EXPORT);
    }
    EXPECT_EQ(messages.Texts(),
        (std::vector<CString> {
            ("Unable to create the output file " + folder.File("chart") + ".BMP\n" + bmpSize).c_str(),
            ("Could not save file\n" + folder.File("chart.gif") + "\n" + gifSize).c_str() }));
    EXPECT_EQ(TempFolder::Read(old), "old picture");
    EXPECT_FALSE(std::filesystem::exists(folder.File("chart.gif")));
}

// The Export dialog proposes the chart's name (not its chart file's) with the extension of the type it
// starts on, offers every type it writes, and says why a save failed. The JPEG settings have a title
// and a Cancel, which writes nothing and says nothing.
TEST_F(ExportTest, ExportDialogProposesItsTypeAndSaysWhyASaveFailed)
{
    KelFixture::Doc(pView)->SetTitle("smith.KL2"); // a chart opened from its file
    struct Row {
        std::string chosen;
        int jpegButton; // 0: no JPEG settings are asked
        std::string told; // empty: nothing
        bool written;
    };
    const Row rows[] = {
        { folder.File("missing/chart.bmp"), 0, "The folder " + folder.File("missing") + " does not exist.", false },
        { folder.File("chart.png"), 0, "A chart is exported as a .jpg, .bmp, .gif or .emf file.", false },
        { folder.File("chart.jpg"), IDCANCEL, "", false },
        { folder.File("chart.jpg"), IDOK, "", true },
        { folder.File("chart.gif"), 0, "", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen + " " + std::to_string(row.jpegButton));
        CString proposed, jpegTitle;
        std::vector<CString> types;
        bool jpegCancel = false;
        MessageCapture messages;
        {
            ModalScript person([&](CWnd& target) {
                if (auto* files = dynamic_cast<CFileDialog*>(&target)) {
                    proposed = files->GetPathName();
                    for (const auto& filter : files->GetFilters())
                        types.push_back(filter.second);
                    files->SetResult(row.chosen.c_str());
                    files->EndDialog(IDOK);
                    return;
                }
                target.GetWindowText(jpegTitle);
                jpegCancel = ::GetDlgItem(target, IDCANCEL) != nullptr;
                ::SendMessage(::GetDlgItem(target, row.jpegButton), BM_CLICK, 0, 0);
            });
            fixture.frame->SendMessage(WM_COMMAND, ID_FILE_EXPORT);
        }
        EXPECT_EQ(proposed, "smith.jpg");
        EXPECT_EQ(types, (std::vector<CString> { "*.jpg", "*.bmp", "*.gif", "*.emf", "*.*" }));
        if (row.jpegButton) {
            EXPECT_EQ(jpegTitle, "Jpeg image settings");
            EXPECT_TRUE(jpegCancel);
        }
        if (row.told.empty())
            EXPECT_TRUE(messages.Texts().empty());
        else
            EXPECT_EQ(messages.Texts(),
                (std::vector<CString> { ("Could not save file\n" + row.chosen + "\n" + row.told).c_str() }));
        EXPECT_EQ(std::filesystem::exists(row.chosen), row.written);
        std::filesystem::remove(row.chosen);
    }
}

TEST_F(ExportTest, LargeBackgroundsAreFilledInTiles)
{
    CKelViewport* pViewport = pView->GetViewport();
    CRecordingDC dc(40000, 40000);
    pViewport->FillBackground(&dc, CRect(0, 0, 20000, 100));
    std::vector<QRect> fills;
    for (const RecordedCall& call : dc.Calls())
        fills.push_back(call.rect);
    EXPECT_EQ(fills, (std::vector<QRect> { QRect(0, 0, 16000, 100), QRect(16000, 0, 4000, 100) }));
    dc.Clear();
    pViewport->FillBackground(&dc, CRect(0, 0, 15999, 15999));
    EXPECT_EQ(dc.Calls().size(), 1u);
}
