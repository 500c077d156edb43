#pragma once
// The about box: when and which version of the program was built, and the picture library it uses.
#include "platform/ui/dialogs/CDialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // "Build Date: <date>  <time>  [<version>]".
    static CString BuildText();

    CString m_strBuild;
};
