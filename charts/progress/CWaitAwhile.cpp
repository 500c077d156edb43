/*
 * Registers a dialog template with one static please-wait text, then has ShowWaitPanel create and
 * show the window from it, except in a hidden run.
 */
#include "charts/progress/CWaitAwhile.h"
#include "charts/progress/WaitPanel.h"

namespace {

constexpr UINT kStaticId = 0xFFFF; // a text no code looks up

const DialogItemTemplate kItems[] = {
    { kStaticId, "STATIC",
        "Depending on the amount of data you requested, building the chart may take from a few moments to a few "
        "minutes.\n\nPlease be patient.\nand\nWatch the status bar for progress information.",
        SS_CENTER | WS_VISIBLE, 7, 7, 175, 72 },
};

} // namespace

CWaitAwhile::CWaitAwhile(CWnd* pParent)
{
    // The template comes first, because ShowWaitPanel creates the window by this IDD.
    CDialogTemplates::Register(IDD, "", WS_POPUP | DS_MODALFRAME, 0, 0, 189, 86, "MS Sans Serif", 8, kItems);
    ShowWaitPanel(*this, IDD, pParent);
}
