#pragma once
// What the two wait panels share: their dialog's window made and shown at once over the parent, unless
// the run is one nobody watches.
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/CDialogTemplates.h"

inline void ShowWaitPanel(CDialog& panel, UINT nTemplate, CWnd* pParent)
{
    if (CWinApp::IsHiddenRun() || !panel.Create(nTemplate, pParent))
        return;
    panel.ShowWindow(SW_SHOWNORMAL);
    panel.CenterWindow();
    panel.UpdateWindow();
}
