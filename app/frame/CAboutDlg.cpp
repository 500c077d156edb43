#include "app/frame/CAboutDlg.h"
#include "app/frame/CExecImageVersion.h"
#include "app/frame/CKelApp.h"
#include "resources/KelResource.h"

#include <FreeImage.h>

CAboutDlg::CAboutDlg(CWnd* pParent)
    : CDialog(IDD_ABOUTBOX, pParent)
{
}

CString CAboutDlg::BuildText()
{
    CString text;
    text.Format("Build Date: %s  %s  [%s]", CKelApp::GetBuildDate(), CKelApp::GetBuildTime(),
        CExecImageVersion().GetFileVersion().GetString());
    return text;
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strBuild = BuildText();
    SetDlgItemText(IDC_ABOUT_BUILD, m_strBuild);
    SetDlgItemText(IDC_ABOUT_LIBRARY, FreeImage_GetCopyrightMessage());
    return TRUE;
}
