// The Edit Frame dialog: its width's range, and the file's controls enabled only for "Other File:".
#include "charts/boxes/CIndiFrameDlg.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// SendMessage does not return until the click has been handled, so the caller can look at the
// dialog's state on the next line.
void Press(CWnd& dialog, int id)
{
    ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool Enabled(CWnd& dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }

} // namespace

TEST(CIndiFrameDlg, WidthAboveItsRangeKeepsTheDialogOpen)
{
    CIndiFrameDlg dialog;
    MessageCapture capture;
    bool stayedOpen = false;
    // The script runs against the open dialog, inside DoModal. 901 is one above the limit, so OK
    // has to report the range and leave the window alive; IDCANCEL below confirms that OK was not
    // what ended the dialog.
    ModalScript script([&](CWnd& wnd) {
        wnd.SetDlgItemText(1024, "901");
        Press(wnd, IDOK);
        stayedOpen = wnd.m_hWnd && ::IsWindow(wnd.m_hWnd);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(capture.Texts(), std::vector<CString> { "Please enter an integer between 0 and 900." });
    EXPECT_TRUE(stayedOpen);
}

TEST(CIndiFrameDlg, FileControlsFollowTheChoice)
{
    CIndiFrameDlg dialog;
    std::vector<std::vector<bool>> seen;
    ModalScript script([&](CWnd& wnd) {
        auto look = [&] {
            std::vector<bool> row;
            for (int id : { 1017, 1024, 1022, 1018, 1027, 1026 })
                row.push_back(Enabled(wnd, id));
            seen.push_back(row);
        };
        look();
        Press(wnd, 1021);
        look();
        Press(wnd, 1023);
        look();
        // The choice goes back to 1021 because 1023 has just disabled the controls, the width's
        // edit 1024 among them, and the test ends by expecting choiceOtherFile with a width of 25.
        Press(wnd, 1021);
        wnd.SetDlgItemText(1024, "25");
        Press(wnd, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::vector<bool> off(6, false), on(6, true);
    EXPECT_EQ(seen, (std::vector<std::vector<bool>> { off, on, off }));
    EXPECT_EQ(dialog.m_nChoice, CIndiFrameDlg::choiceOtherFile);
    EXPECT_EQ(dialog.m_nWidth, 25);
}
