// The two wait panels: shown at once over their parent with their text, gone with their object, and
// never made in a run nobody watches.
#include "charts/progress/CWaitAwhile.h"
#include "charts/progress/CWaitImage.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/controls/WinControls.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row for each panel class, so both tests put the two panels through the same checks;
// `textStart` must stand at the very beginning of the panel's text.
struct Panel {
    const char* name;
    std::function<std::unique_ptr<CDialog>(CWnd*)> make;
    const char* caption;
    bool hasCaption;
    const char* textStart;
};

const Panel kPanels[] = {
    { "command file", [](CWnd* p) { return std::make_unique<CWaitAwhile>(p); }, "", false,
        "Depending on the amount of data you requested" },
    { "export", [](CWnd* p) { return std::make_unique<CWaitImage>(p); }, "Export Image", true,
        "Depending on the size of chart you are exporting" },
};

TEST(WaitPanels, ShownAtOnceOverTheParentAndGoneWithTheirObject)
{
    CWinApp app("KelWaitPanelTest");
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Chart"));
    for (const Panel& row : kPanels) {
        SCOPED_TRACE(row.name);
        // Declared outside the inner block because the panel is destroyed where that block ends,
        // and the handle is still needed to ask whether the window went too.
        HWND hWnd = nullptr;
        {
            std::unique_ptr<CDialog> panel = row.make(frame);
            ASSERT_NE(panel->GetSafeHwnd(), nullptr);
            hWnd = panel->GetSafeHwnd();
            EXPECT_TRUE(panel->IsWindowVisible());
            CString caption, text;
            panel->GetWindowText(caption);
            EXPECT_EQ(caption, row.caption);
            // WS_CAPTION is two style bits, WS_BORDER and WS_DLGFRAME together, so the masked
            // style is compared with the whole mask; a window with a border alone would pass a
            // plain non-zero test.
            EXPECT_EQ((panel->GetStyle() & WS_CAPTION) == WS_CAPTION, row.hasCaption);
            panel->GetDlgItemText(0xFFFF, text);
            EXPECT_EQ(text.Find(row.textStart), 0) << text.GetString();
            EXPECT_GE(text.Find("Watch the status bar for progress information."), 0);
        }
        EXPECT_FALSE(::IsWindow(hWnd)) << "the window goes with the panel";
    }
    frame->DestroyWindow();
}

TEST(WaitPanels, ARunNobodyWatchesMakesNoWindow)
{
    CWinApp app("KelWaitPanelTest");
    // The flag belongs to the class and not to this app object, so it is set back at the end; the
    // loop uses EXPECT, which goes on after a failure, so that line is still reached.
    CWinApp::SetHiddenRun(TRUE);
    for (const Panel& row : kPanels) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.make(nullptr)->GetSafeHwnd(), nullptr);
    }
    CWinApp::SetHiddenRun(FALSE);
}

} // namespace
