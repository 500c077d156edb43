#pragma once
// The JPEG settings asked for when a person exports a JPEG picture: quality, smoothing, and whether
// to write the HTML image map page beside the picture.
#include "platform/ui/dialogs/CDialog.h"

class JPegParam : public CDialog {
public:
    explicit JPegParam(CWnd* pParent = nullptr);

    int m_nQuality = 95;
    int m_nSmoothing = 0;
    int m_bCreateMap = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
