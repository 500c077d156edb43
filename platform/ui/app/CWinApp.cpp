// The application object: its names, documents, command line and commands.
#include "platform/ui/app/CWinApp.h"
#include "platform/gdi/Printers.h"
#include "platform/sys/CSettingsStore.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CCommandLineInfo.h"
#include "platform/ui/app/CDocManager.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/commdlg/CPrintDialog.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/user/WindowManager.h"

#include <cstdlib>
#include <cstring>

// The map below updates only the first recent-file id, because the list rebuilds the items of its
// other entries from there. The command range runs to the sixteenth id, matching the cap of 16 in
// LoadStdProfileSettings.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;
BOOL g_hiddenRun = FALSE;
// The message boxes' unattended state from before the hidden run, put back when that run is
// switched off.
bool g_unattendedBefore = false;

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->GetMainWnd() : nullptr; }

// The text belongs to the application object: don't free it, and don't keep it past a change of
// the name.
LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : nullptr; }

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    SetOwnedString(m_pszAppName, lpszAppName);
    g_app = this;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    for (LPCTSTR* owned : { &m_pszAppName, &m_pszExeName, &m_pszHelpFilePath, &m_pszRegistryKey, &m_pszProfileName })
        SetOwnedString(*owned, nullptr);
    std::free(m_lpCmdLine);
    // A CWinApp constructed later has taken over g_app, and destroying this one must not clear
    // that.
    if (g_app == this)
        g_app = nullptr;
}

// Frees the old text before copying the new, so value must not point into the member's own text.
// Null just frees and clears.
void CWinApp::SetOwnedString(LPCTSTR& member, LPCTSTR value)
{
    std::free(const_cast<char*>(member));
    member = value ? ::strdup(value) : nullptr;
}

void CWinApp::SetCommandLine(const std::vector<CString>& arguments)
{
    m_arguments = arguments;
    CString tail;
    // The tail is joined without quoting, so an argument with a blank in it can't be told from two
    // here; ParseCommandLine works from m_arguments, which keeps the boundaries.
    for (size_t i = 1; i < arguments.size(); ++i)
        tail += (i > 1 ? " " : "") + arguments[i];
    std::free(m_lpCmdLine);
    m_lpCmdLine = ::strdup(tail.GetString());
    CString program = arguments.empty() ? CString("kel") : arguments.front();
    int slash = program.ReverseFind('/');
    CString exeName = program.Mid(slash + 1);
    // Names that are already set, such as one given to the constructor, are kept.
    if (!m_pszExeName)
        SetOwnedString(m_pszExeName, exeName);
    if (!m_pszAppName) {
        CString title;
        SetOwnedString(m_pszAppName, title.LoadString(AFX_IDS_APP_TITLE) ? title.GetString() : exeName.GetString());
    }
    if (!m_pszHelpFilePath) {
        // A dot counts as an extension only after the last slash: "/opt/kel/draw.bin" gives
        // "/opt/kel/draw.HLP", while "/opt/v1.2/draw" (dot at 7, slash at 9) gives
        // "/opt/v1.2/draw.HLP".
        int dot = program.ReverseFind('.');
        SetOwnedString(m_pszHelpFilePath, ((dot > slash ? program.Left(dot) : program) + ".HLP").GetString());
    }
}

BOOL CWinApp::InitApplication()
{
    // AddDocTemplate or DoPromptFileName may have made the manager already; replacing it would
    // lose its templates.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    return TRUE;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::SetHiddenRun(BOOL bHidden)
{
    // Without this return a second call with TRUE would overwrite g_unattendedBefore with the
    // state the first call had set.
    if (bHidden == g_hiddenRun)
        return;
    g_hiddenRun = bHidden;
    SetTopLevelShowSuppressed(bHidden);
    if (bHidden) {
        g_unattendedBefore = CMessageBoxSink::IsUnattended();
        CMessageBoxSink::SetUnattended(true);
    } else {
        CMessageBoxSink::SetUnattended(g_unattendedBefore);
    }
}

BOOL CWinApp::IsHiddenRun() { return g_hiddenRun; }

// Calls the process's count directly; AfxAppWaitCursor would lead straight back here.
void CWinApp::DoWaitCursor(int nCode) { AfxDoWaitCursor(nCode); }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

// pos must be a non-null position from GetFirstDocTemplatePosition, which answers null when there
// is no manager; none is checked for here.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return m_pDocManager->GetNextDocTemplate(pos); }

int CWinApp::GetOpenDocumentCount() { return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0; }

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

// Without a manager there is nothing to save, which counts as success.
BOOL CWinApp::SaveAllModified() { return !m_pDocManager || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::DoPromptFileName(
    CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    return AfxGetAppPrinter()->GetPrinterDeviceDefaults(pPrintDlg);
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    AfxGetAppPrinter()->SelectPrinter(hDevNames, hDevMode, bFreeOld);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    if (!dialog.GetDefaults())
        return;
    // The dialog writes the choice into the application's own blocks.
    dialog.DoModal();
}

// Sends WM_CLOSE instead of posting a quit, so the main window's own close handling decides what
// follows.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    // The command range keeps nID at or above the first id, so the index is never negative: the
    // first id plus 2 gives index 2, the third path. It can still lie past the end of a list with
    // fewer than 16 entries.
    int index = int(nID - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || index >= m_pRecentFileList->GetSize())
        return;
    // Takes a copy, since operator[] gives a reference into the list and opening a document may
    // change the list. A path that fails to open is dropped from it.
    CString path = (*m_pRecentFileList)[index];
    if (!path.IsEmpty() && !OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (size_t i = 1; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        // A lone "-" is passed on as a plain argument. For "-p a.drw" ParseParam gets "p" as a
        // flag, then "a.drw" as no flag and marked as the last.
        BOOL flag = argument.GetLength() > 1 && argument[0] == '-';
        rCmdInfo.ParseParam(flag ? argument.GetString() + 1 : argument.GetString(), flag, i + 1 == m_arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Routing the command first lets a program's own File New handler run; OnFileNew is the
        // fallback when nothing handles it. Success is judged by whether a main window exists
        // afterwards.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (!OpenDocumentFile(rCmdInfo.m_strFileName))
            return FALSE;
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // SendMessage returns after the print command has been handled, so the quit comes behind
        // it. Posted during start-up, it makes Run skip its loop.
        PostQuitMessage(0);
        return TRUE;
    }
    default:
        return TRUE;
    }
}
