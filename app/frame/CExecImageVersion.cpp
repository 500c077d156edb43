#include "app/frame/CExecImageVersion.h"
#include "platform/ui/app/CWinApp.h"

#ifndef KEL_FILE_VERSION
#define KEL_FILE_VERSION "3.2.0.0"
#endif

CExecImageVersion::CExecImageVersion()
{
    CWinApp* pApp = AfxGetApp();
    m_strFileName = CString(pApp && pApp->m_pszExeName ? pApp->m_pszExeName : "kel") + ".exe";
}

// The version is compiled into the program: a Linux executable carries no version block.
CString CExecImageVersion::GetFileVersion() const
{
    CString version;
    version.Format("%s", KEL_FILE_VERSION);
    return version;
}
