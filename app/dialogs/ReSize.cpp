#include "app/dialogs/ReSize.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "resources/KelResource.h"

ReSize::ReSize(CWnd* pParent)
    : CDialog(IDD_RESIZE, pParent)
{
}

void ReSize::SetDrawing(float fWidth, float fHeight, const CString& strUnit)
{
    m_fWidth = fWidth;
    m_fHeight = fHeight;
    m_strUnit = strUnit;
    m_fNewSize = fWidth;
}

BOOL ReSize::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strText;
    strText.Format("Enter the size of the new dimension.\n\nYour diagram is:\n\t%0.2f %s wide and\n\t%0.2f %s tall.",
        double(m_fWidth), m_strUnit.GetString(), double(m_fHeight), m_strUnit.GetString());
    SetDlgItemText(IDC_RESIZE_TEXT, strText);
    SetDlgItemText(IDC_RESIZE_UNIT, m_strUnit);
    CString strSize;
    strSize.Format("%0.2f", double(m_fWidth));
    SetDlgItemText(IDC_RESIZE_NEW_SIZE, strSize);
    return TRUE;
}

void ReSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RESIZE_HORIZONTAL, m_nDirection);
    DDX_Text(pDX, IDC_RESIZE_NEW_SIZE, m_fNewSize);
    DDV_MinMaxFloat(pDX, m_fNewSize, 0.0f, 999999.0f);
}

void ReSize::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nDirection == kHorizontal)
        m_fFactor = m_fNewSize / m_fWidth;
    else if (m_nDirection == kVertical)
        m_fFactor = m_fNewSize / m_fHeight;
    else
        m_fFactor = 100.0f;
    EndDialog(IDOK);
}
