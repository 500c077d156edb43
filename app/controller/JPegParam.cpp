/*
 * Passes the JPEG settings between the controls and the public members, which the caller reads
 * after the dialog closes.
 */
#include "app/controller/JPegParam.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "resources/KelResource.h"

JPegParam::JPegParam(CWnd* pParent)
    : CDialog(IDD_JPEG_PARAM, pParent)
{
}

void JPegParam::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JPEG_QUALITY, m_nQuality);
    // Each range check directly follows its own DDX_Text, since MFC's checks act on the control
    // exchanged last.
    DDV_MinMaxInt(pDX, m_nQuality, 1, 100);
    DDX_Text(pDX, IDC_JPEG_SMOOTHING, m_nSmoothing);
    DDV_MinMaxInt(pDX, m_nSmoothing, 0, 65000);
    DDX_Check(pDX, IDC_JPEG_CREATE_MAP, m_bCreateMap);
}
