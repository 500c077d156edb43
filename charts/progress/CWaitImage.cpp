/*
 * Registers a captioned dialog template with one static text about the image being built, then has
 * ShowWaitPanel create and show the window from it, except in a hidden run.
 */
#include "charts/progress/CWaitImage.h"
#include "charts/progress/WaitPanel.h"

namespace {

constexpr UINT kStaticId = 0xFFFF; // a text no code looks up

const DialogItemTemplate kItems[] = {
    { kStaticId, "STATIC",
        "Depending on the size of chart you are exporting, building the image may take from a few seconds to a "
        "several minutes.\n\nPlease be patient.\nand\nWatch the status bar for progress information.",
        SS_CENTER | WS_VISIBLE, 7, 7, 175, 72 },
};

} // namespace

CWaitImage::CWaitImage(CWnd* pParent)
{
    // Must precede ShowWaitPanel, which knows the template only by IDD.
    CDialogTemplates::Register(
        IDD, "Export Image", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 189, 86, "MS Sans Serif", 8, kItems);
    ShowWaitPanel(*this, IDD, pParent);
}
