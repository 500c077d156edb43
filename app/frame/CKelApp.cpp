/*
 * Starts the program and runs command files in chart windows. Start-up registers resources and
 * classes, checks the file named on the command line, makes the main frame and an empty chart,
 * then runs the file in that chart's view. Later runs from the menu go through
 * NewChartFromCommandFile, which opens a window of its own and takes it away again if nothing was
 * built. Both paths meet in RunInActiveView, which remembers the view and controller until
 * OnViewDestroyed clears them.
 */
#include "app/frame/CKelApp.h"
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/document/KelClassRegistry.h"
#include "app/frame/CAboutDlg.h"
#include "app/frame/CChildFrame.h"
#include "app/frame/CMainFrame.h"
#include "app/view/CKelView.h"
#include "genealogy/CCommandParser.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CCommandLineInfo.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/CMDIFrameWnd.h"
#include "platform/ui/ole/OleTypes.h"
#include "resources/KelResource.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CKelApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_FILE_RUN_COMMAND, OnRunCommandFile)
END_MESSAGE_MAP()

CKelApp::CKelApp()
    : CWinApp("kel")
{
}

CKelApp* KelApp() { return dynamic_cast<CKelApp*>(AfxGetApp()); }

const char* CKelApp::GetBuildDate() { return __DATE__; }

const char* CKelApp::GetBuildTime() { return __TIME__; }

CString CKelApp::CommandFileProblem(BOOL* pbHidden) const
{
    if (pbHidden)
        *pbHidden = FALSE;
    // No name and a chart file both count as runnable, and neither can ask for hidden windows, so
    // *pbHidden stays FALSE for them.
    if (m_strCommandFile.IsEmpty() || CKelController::IsChartFile(m_strCommandFile))
        return CString();
    CCommandParser parser(m_strCommandFile.GetString());
    CString problem = CKelController::WhyNotACommandFile(parser);
    // Read only from a file that passed the check, so a refused file never asks for hiding.
    if (pbHidden && problem.IsEmpty())
        *pbHidden = parser.ReadBool("CHART", "HideWindows");
    return problem;
}

BOOL CKelApp::InitInstance()
{
    // Comes first because the failure message below is already looked up by its resource id.
    RegisterKelResources();
    // Every chart view then accepts drops, from the program's other windows and from other programs.
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    RegisterKelClasses();
    // The help file is KEL2.HLP beside the program: its name is upper-cased, its folder keeps its case.
    CString help(m_pszHelpFilePath ? m_pszHelpFilePath : "");
    // Without a slash ReverseFind gives -1, so the name starts at 0. "/opt/kel/kel.hlp" splits at
    // 9, its name becomes "KEL.HLP" and then "KEL2.HLP", and the path ends as "/opt/kel/KEL2.HLP".
    const int nNameAt = help.ReverseFind('/') + 1;
    CString name = help.Mid(nNameAt);
    name.MakeUpper();
    name.Replace("KEL.", "KEL2.");
    help = help.Left(nNameAt) + name;
    // The path is held as malloc memory: the old one is freed only after its text was copied into
    // help, and the new one comes from strdup.
    std::free(const_cast<char*>(m_pszHelpFilePath));
    m_pszHelpFilePath = strdup(help.GetString());

    SetRegistryKey("Tavelin2");
    LoadStdProfileSettings(10);
    // The application owns the template from here on. It must be added before ProcessShellCommand,
    // whose FileNew makes the first chart from it.
    AddDocTemplate(new CMultiDocTemplate(
        IDR_KELTYPE, RUNTIME_CLASS(CKelDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKelView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The name is taken out of cmdInfo and the command forced to FileNew, so the shell command
    // only opens an empty chart; RunInActiveView then deals with the file.
    m_strCommandFile = cmdInfo.m_strFileName;
    cmdInfo.m_strFileName.Empty();
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    // Decided before any window is made: a run nobody watches shows nothing at all, and a file that
    // cannot be run ends the program at once with a word on standard error, never with an empty window
    // that waits for nobody.
    BOOL bHidden = FALSE;
    const CString problem = CommandFileProblem(&bHidden);
    if (!problem.IsEmpty() || bHidden)
        SetHiddenRun(TRUE);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONSTOP);
        PostQuitMessage(CKelController::kNotACommandFile);
        return FALSE;
    }

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete pMainFrame;
        return FALSE;
    }
    // Set before the first chart is made, since RunInActiveView finds the active view through
    // m_pMainWnd.
    m_pMainWnd = pMainFrame;
    pMainFrame->DragAcceptFiles();
    if (!IsHiddenRun())
        pMainFrame->RestorePlacement(m_nCmdShow);

    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // Raised around this one run only, so runs started later from the menu do not count as the
    // start-up run.
    m_bStartupRun = TRUE;
    RunInActiveView();
    m_bStartupRun = FALSE;
    return TRUE;
}

int CKelApp::RunInActiveView()
{
    auto* pMainFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CFrameWnd* pFrame = pMainFrame ? pMainFrame->GetActiveFrame() : nullptr;
    auto* pView = pFrame ? dynamic_cast<CKelView*>(pFrame->GetActiveView()) : nullptr;
    if (!pView)
        return CKelController::kChartNotBuilt;
    // Stored before the run, so that OnViewDestroyed can clear them if the view goes meanwhile,
    // and NewChartFromCommandFile can find the view afterwards.
    m_pView = pView;
    m_pController = pView->GetController();
    return m_pController ? m_pController->RunCommandFile() : CKelController::kChartNotBuilt;
}

void CKelApp::NewChartFromCommandFile()
{
    if (CString problem = CommandFileProblem(); !problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONSTOP);
        return;
    }
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    CMDIChildWnd* pBefore = pMainFrame ? pMainFrame->MDIGetActive() : nullptr;
    OnFileNew();
    CKelView* pView = nullptr;
    // If OnFileNew made no window, the active view is still the one in front before, and its frame
    // equals pBefore; that chart must not be closed.
    if (RunInActiveView() != CKelController::kChartNotBuilt || !(pView = m_pView) || pView->GetParentFrame() == pBefore)
        return;
    // Nothing was built: the empty window goes, and the windows are as they were.
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->OnCloseDocument();
    // The earlier window may have been destroyed during the run, so its handle is tested first.
    if (pBefore && pMainFrame && ::IsWindow(pBefore->GetSafeHwnd()))
        pMainFrame->MDIActivate(pBefore);
}

void CKelApp::OnViewDestroyed(CKelView* pView)
{
    // Another chart's view may close at any time; only the remembered one clears the pointers.
    if (m_pView != pView)
        return;
    m_pView = nullptr;
    m_pController = nullptr;
}

void CKelApp::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal();
}

void CKelApp::OnRunCommandFile()
{
    const char* ext = CStringTable::Find(IDS_COMMAND_FILE_EXT);
    const char* filter = CStringTable::Find(IDS_COMMAND_FILE_FILTER);
    CFileDialog dialog(TRUE, ext, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    m_strCommandFile = dialog.GetPathName();
    NewChartFromCommandFile();
}
