#pragma once
// The base of the system's common dialogs (colour, font): dialogs of Qt's own, run modally. In
// unattended runs they follow CModalLoop: Cancel at once, or the hook, which may fill in the
// dialog's result structure and end it with EndDialog(IDOK).
#include "platform/ui/dialogs/CDialog.h"

#include <functional>

class QWidget;

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)

public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // Runs the Qt dialog (interactive) or the unattended rule; answers IDOK or IDCANCEL.
    INT_PTR RunCommon(const std::function<bool(QWidget* parent)>& interactive);
};
