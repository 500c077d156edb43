// The application's help: the help file beside the program, shown by the viewer the system has for it.
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/app/CWinApp.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void CWinApp::WinHelp(DWORD_PTR, UINT)
{
    // A help file opens at its start: which topic a context names is known only to a viewer of the
    // old help format, and no such viewer is there to ask.
    const QString path = QString::fromUtf8(m_pszHelpFilePath ? m_pszHelpFilePath : "");
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        AfxMessageBox("Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
}
