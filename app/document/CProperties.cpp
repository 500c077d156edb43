/*
 * Turns a document's build facts into lines of text and puts them in one control as the dialog
 * opens. The text is built once, in OnInitDialog, so the document and the screen's dpi must be set
 * before the dialog is shown.
 */
#include "app/document/CProperties.h"
#include "app/document/CKelDoc.h"
#include "resources/KelResource.h"

CProperties::CProperties(CWnd* pParent)
    : CDialog(IDD_CHART_PROPERTIES, pParent)
{
}

CString CProperties::BuildText() const
{
    CString text;
    if (!m_pDoc)
        return text;
    text.AppendFormat("Title:\t\t\t %s\n", m_pDoc->GetTitle().GetString());
    text.AppendFormat("DataBase used:\t\t %s\n", m_pDoc->GetDatabaseName().GetString());
    text.AppendFormat("DPI at chart build:\t %d\n", m_pDoc->GetVideoDpi());
    text.AppendFormat("DPI of current screen:\t %d\n", m_nScreenDpi);
    // Sizes come from the last parsed properties block, not from the chart as now edited. A width
    // of 10 inches reads "10.00 inches [25.40 cm]".
    text.AppendFormat("Width at last save:\t %0.2f inches [%0.2f cm]\n", m_pDoc->GetWidthInches(),
        m_pDoc->GetWidthInches() * 2.54);
    text.AppendFormat("Height at last save:\t %0.2f inches [%0.2f cm]\n", m_pDoc->GetHeightInches(),
        m_pDoc->GetHeightInches() * 2.54);
    text.AppendFormat("KEL version at last save:\t %s - %s\n", m_pDoc->GetBuildDate().GetString(),
        m_pDoc->GetBuildVersion().GetString());
    text.AppendFormat("\n\nSystem used to build:\t %s\n", m_pDoc->GetSystemInfo().GetString());
    return text;
}

BOOL CProperties::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROPERTIES_TEXT, BuildText());
    return TRUE;
}
