#pragma once
// "Select Window": the list of every child window of a multiple-document frame, for the windows the
// Window menu has no room for. A double click or OK chooses the selected one.
#include "platform/ui/dialogs/CDialog.h"

#include <vector>

class CWindowListDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // The windows' titles in the order listed; the one at nActive is selected at first.
    CWindowListDialog(std::vector<CString> titles, int nActive, CWnd* pParent);

    // The chosen window's place in the list after OK; -1 when none.
    int GetChosen() const { return m_nChosen; }

    enum { IDD = 0x7803, kList = 1000 };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDoubleClick() { OnOK(); }

private:
    std::vector<CString> m_titles;
    int m_nActive;
    int m_nChosen = -1;
};
