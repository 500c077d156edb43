#pragma once
// "Zoom": a magnification in percent, typed or picked from 50, 75, 100 and 200, accepted only between
// the smallest and the largest magnification. The caller applies it.
#include "platform/ui/dialogs/CDialog.h"

class CODZoomDlg : public CDialog {
public:
    enum { IDD = 22038 };

    explicit CODZoomDlg(CWnd* pParent = nullptr);
    // Another template with the same controls.
    CODZoomDlg(UINT nIDTemplate, CWnd* pParent);

    int m_nMagnification = 100;
    int m_nMinMagnification = 2;
    int m_nMaxMagnification = 400;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
