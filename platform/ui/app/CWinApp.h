#pragma once
// The application object: one global instance of a class derived from CWinApp, made before start-up.
// AfxWinMain makes Qt's application object, runs InitInstance, the message loop (Run) and
// ExitInstance. The object keeps the program's name, its settings (the registry's profile, kept by
// CSettingsStore), the recent-file list, the document templates (through CDocManager) and the main
// window. Commands that no window handles end here, last in the routing.
#include "platform/base/CString.h"
#include "platform/base/Position.h"
#include "platform/gdi/PrinterTypes.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CCmdTarget.h"

#include <functional>
#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CSettingsStore;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Owned copies (free() them before replacing, as with strdup), set by AfxWinMain when null:
    // the name from string AFX_IDS_APP_TITLE, else the program file's name.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr; // the program file's name without folder
    LPCTSTR m_pszHelpFilePath = nullptr; // the program's path with ".HLP" in place of its extension
    LPCTSTR m_pszRegistryKey = nullptr; // set by SetRegistryKey
    LPCTSTR m_pszProfileName = nullptr; // the application's name under the registry key
    LPTSTR m_lpCmdLine = nullptr; // the arguments after the program's name, separated by blanks
    int m_nCmdShow = 1; // SW_SHOWNORMAL
    CWnd* m_pMainWnd = nullptr; // not owned; cleared when the window goes
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;

    // ---- Start and end ----
    virtual BOOL InitApplication();
    // Answers FALSE to end the program at once.
    virtual BOOL InitInstance();
    // The answer is the program's exit code: the code PostQuitMessage gave (0 without one).
    virtual int ExitInstance();
    // The message loop: runs until PostQuitMessage (at once when one was posted during start-up),
    // calling OnIdle whenever the queue has been worked off; answers ExitInstance().
    virtual int Run();
    // lCount counts the calls since the queue last became empty. Call 0 updates the command states of
    // the main window's bars. TRUE asks for another call.
    virtual BOOL OnIdle(LONG lCount);
    // Waits for the next messages and dispatches them; FALSE once a quit has been posted.
    virtual BOOL PumpMessage();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    // Our own: dispatches every message and event waiting now, without waiting for more. Without
    // bUserInput, keys, mouse input and requests to close windows stay queued for later, so that code
    // running a long operation is not re-entered by the person's actions. FALSE once a quit was posted.
    BOOL PumpWaitingMessages(BOOL bUserInput = FALSE);

    // ---- Help (CWinAppHelp.cpp) ----
    // Opens the help file (m_pszHelpFilePath) at the context (HELP_CONTEXT) or at its contents
    // (HELP_FINDER) with the viewer the system has for it; a help file that is not there, or that
    // nothing can show, is said in a message.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // ---- The wait cursor: 1 begins, -1 ends, 0 shows it again after something changed it ----
    virtual void DoWaitCursor(int nCode);

    // ---- Profile (the registry under m_pszRegistryKey / m_pszProfileName) ----
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // The value is read back at once; the settings file is written as the program ends (AfxWinMain).
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new[] (the caller deletes it); FALSE when the value is missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Reads the recent-file list of nMaxMRU entries (section "Recent File List", "File1" ...).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // Our own: the store behind the profile functions.
    CSettingsStore& GetSettingsStore();

    // ---- Documents ----
    // The template becomes the application's (it is deleted with the application).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount();
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks every modified document whether to save it; FALSE when one answer was Cancel.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // A file dialog for a document name; FALSE when cancelled.
    virtual BOOL DoPromptFileName(
        CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // The shell's registration of document types and the shell's open command have no meaning here:
    // the program is started on a file by its command line alone.
    void EnableShellOpen() { }
    void RegisterShellFileTypes(BOOL = FALSE) { }

    // ---- The application's printer (AfxGetAppPrinter; its DCs come from there) ----
    // Its blocks (its own: the caller must not free them); FALSE when there is no printer at all.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // Makes the blocks the application's printer (taking them), freeing the old ones when asked.
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);

    // ---- The command line ----
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // File New, File Open, printing (then the program ends), or nothing. FALSE when it failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Our own: the arguments AfxWinMain was given (the program's name first).
    void SetCommandLine(const std::vector<CString>& arguments);
    const std::vector<CString>& GetArguments() const { return m_arguments; }

    // ---- The framework's commands (a program maps those it offers: New, Open, Print Setup) ----
    void OnFileNew();
    void OnFileOpen();
    // The print setup dialog on the application's printer; OK changes it.
    void OnFilePrintSetup();
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnOpenRecentFile(UINT nID);

    // ---- Our own: a run that nobody watches ----
    // On: top-level windows are never shown (whatever show command they are given), and message boxes
    // and dialogs answer their default at once (message boxes writing their texts to standard error).
    static void SetHiddenRun(BOOL bHidden);
    static BOOL IsHiddenRun();

private:
    void SetOwnedString(LPCTSTR& member, LPCTSTR value);

    std::vector<CString> m_arguments;
    std::unique_ptr<CSettingsStore> m_settings;
};

// The application object, or null before it is made.
CWinApp* AfxGetApp();
// The application's main window (the active in-place frame, when there is one), or null.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// Ends the message loop with the exit code once the messages before it are handled. Until the loop
// has taken it, a later quit message changes nothing.
void PostQuitMessage(int nExitCode);

// Runs the application object's program: start-up, message loop, end. Afterwards it destroys the
// windows that are left, closes the documents, runs the exit cleanups and then lets Qt's application
// object go. Answers the program's exit code.
int AfxWinMain(int argc, char** argv);
// Our own: a cleanup that AfxWinMain runs at the end while Qt's application object still exists
// (the diagram layer drains its caches of pens, brushes and pictures this way). Newest first.
void AfxAddExitCleanup(std::function<void()> cleanup);
