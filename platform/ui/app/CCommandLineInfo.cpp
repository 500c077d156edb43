/*
 * Sorts each command-line parameter into a file name, a printer name or a shell command; unknown
 * flags are ignored.
 */
#include "platform/ui/app/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL)
{
    CString param(pszParam);
    if (!bFlag) {
        if (m_strFileName.IsEmpty()) {
            m_strFileName = param;
            // Replaces only the default command, so "-p a.txt" and "a.txt -p" both end as
            // FilePrint.
            if (m_nShellCommand == FileNew)
                m_nShellCommand = FileOpen;
        } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
            // Taken only when "-pt" came earlier; otherwise a second plain name is dropped.
            m_strPrinterName = param;
        }
        return;
    }
    if (param.CompareNoCase("p") == 0)
        m_nShellCommand = FilePrint;
    else if (param.CompareNoCase("pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (param.CompareNoCase("nologo") == 0)
        m_bShowSplash = FALSE;
    else if (param.CompareNoCase("regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (param.CompareNoCase("unregserver") == 0 || param.CompareNoCase("unregister") == 0)
        m_nShellCommand = AppUnregister;
}
