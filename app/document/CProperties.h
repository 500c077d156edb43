#pragma once
// The chart properties dialog: the build facts of a chart document as lines of text.
#include "platform/ui/dialogs/CDialog.h"

class CKelDoc;

class CProperties : public CDialog {
public:
    explicit CProperties(CWnd* pParent = nullptr);

    // Not owned; null leaves the text empty.
    void SetDocument(CKelDoc* pDoc) { m_pDoc = pDoc; }
    void SetScreenDpi(int dpi) { m_nScreenDpi = dpi; }
    // The text the dialog shows for the document.
    CString BuildText() const;

    BOOL OnInitDialog() override;

private:
    CKelDoc* m_pDoc = nullptr;
    int m_nScreenDpi = 0;
};
