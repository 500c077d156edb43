// The diagram window's Export and Page Setup commands: the file written follows a picture extension of
// the name chosen, else the filter chosen, and a page setup left with Cancel changes nothing.
#include "diagram/components/page/CODPageSettings.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/commdlg/CPageSetupDialog.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <string>

namespace {

// Sent as plain numbers, so they must equal the identifiers the window handles.
constexpr UINT kExport = 44565;
constexpr UINT kPageSetup = 57605;

enum class Kind { None, Bitmap, Metafile };

// Goes by the content and not by the name, so a metafile written under a bitmap's name is found
// out. The size checks keep the comparisons inside the data; an empty or unknown file gives None,
// which no case expects.
Kind KindOf(const std::string& bytes)
{
    if (bytes.size() > 2 && bytes.compare(0, 2, "BM") == 0)
        return Kind::Bitmap;
    if (bytes.size() > 44 && bytes[0] == 1 && bytes.compare(40, 4, " EMF") == 0)
        return Kind::Metafile;
    return Kind::None;
}

TEST_F(Controller, ExportWritesWhatAPictureExtensionSaysAndOtherwiseWhatTheFilterSays)
{
    TempFolder folder;
    // A name is completed only when it has no extension: "c" with filter 2 becomes "c.emf".
    // "family.v2" keeps its name, but since ".v2" is no picture extension the filter still picks
    // the metafile.
    struct Case {
        const char* chosen;
        DWORD nFilter; // 1 bitmaps, 2 metafiles
        const char* written;
        Kind kind;
    };
    const Case cases[] = {
        { "a.emf", 1, "a.emf", Kind::Metafile },
        { "b.bmp", 2, "b.bmp", Kind::Bitmap },
        { "c", 2, "c.emf", Kind::Metafile },
        { "d", 1, "d.bmp", Kind::Bitmap },
        { "E.EMF", 1, "E.EMF", Kind::Metafile },
        { "f.dib", 2, "f.dib", Kind::Bitmap },
        { "family.v2", 2, "family.v2", Kind::Metafile },
        { "family.v3", 1, "family.v3", Kind::Bitmap },
    };
    CString title;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Must stand before the command is sent, because the command returns only after the dialog
        // has been ended from in here.
        ModalScript script([&](CWnd& dialog) {
            auto& file = dynamic_cast<CFileDialog&>(dialog);
            title = file.m_ofn.lpstrTitle;
            file.SetResult(folder.File(c.chosen).c_str(), c.nFilter);
            file.EndDialog(IDOK);
        });
        Command(kExport);
        EXPECT_EQ(title, "Export As");
        EXPECT_EQ(KindOf(TempFolder::Read(folder.File(c.written))), c.kind);
    }
}

TEST_F(Controller, AnExportThatCannotBeWrittenIsSaid)
{
    TempFolder folder;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::string path = folder.File("missing/picture.bmp");
    MessageCapture capture;
    ModalScript script([&](CWnd& dialog) {
        auto& file = dynamic_cast<CFileDialog&>(dialog);
        file.SetResult(path.c_str(), 1);
        file.EndDialog(IDOK);
    });
    Command(kExport);
    EXPECT_EQ(capture.Texts(), std::vector<CString> { CString(("Could not save file\n" + path).c_str()) });
}

TEST_F(Controller, PageSetupStoresTheMarginsChosenAndCancelLeavesTheSettingsAsTheyWere)
{
    CODPageSettings& settings = m_window.m_model.GetPageSettings();
    settings.ConvertUnits(PSD_INHUNDREDTHSOFMILLIMETERS);
    // 1000 hundredths of a millimetre are 10 millimetres.
    settings.SetMargins(CRect(1000, 1000, 1000, 1000)); // 1 cm
    RECT shown {};
    DWORD nShownUnits = 0;
    // bOk is captured by value because this parameter is gone by the time the dialog opens; the
    // variables outside are captured by reference so that the test can read them.
    auto setup = [&](bool bOk) {
        return ModalScript([&, bOk](CWnd& dialog) {
            auto& page = dynamic_cast<CPageSetupDialog&>(dialog);
            shown = page.m_psd.rtMargin;
            nShownUnits = page.m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS);
            // Changed before Cancel as well, so there is something for Cancel to discard.
            page.m_psd.rtMargin = CRect(500, 500, 500, 500);
            page.EndDialog(bOk ? IDOK : IDCANCEL);
        });
    };
    {
        auto script = setup(false);
        Command(kPageSetup);
    }
    EXPECT_EQ(nShownUnits, DWORD(PSD_INTHOUSANDTHSOFINCHES)) << "the dialog shows the ruler's unit, inches";
    // 1000 hundredths of a millimetre are 1000 / 2540 = 0.3937 inch, or 394 thousandths.
    EXPECT_NEAR(shown.left, 394, 1);
    RECT margins;
    settings.GetMargins(margins);
    EXPECT_EQ(settings.GetUnits(), DWORD(PSD_INHUNDREDTHSOFMILLIMETERS)) << "Cancel changed nothing";
    EXPECT_EQ(margins.left, 1000);
    {
        auto script = setup(true);
        Command(kPageSetup);
    }
    settings.GetMargins(margins);
    EXPECT_EQ(settings.GetUnits(), DWORD(PSD_INTHOUSANDTHSOFINCHES));
    // OK stores the dialog's unit along with its numbers, so 500 now means half an inch.
    EXPECT_EQ(margins.left, 500);
}

} // namespace
