#pragma once
// The program's application object: start-up, the chart document template, the main frame, and the
// entry to the command-file driver. While a command file runs, its run flag keeps the main frame from
// taking commands or closing.
#include "platform/base/CString.h"
#include "platform/ui/app/CWinApp.h"

class CKelController;
class CKelView;

class CKelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CKelApp();

    BOOL InitInstance() override;

    // Opens a new chart window and runs the command file of m_strCommandFile in it; a file that cannot
    // be run is said, and no window opens for it. A run that builds no chart (a chart file that cannot
    // be opened) closes its window again, and the chart that was in front is in front again.
    void NewChartFromCommandFile();

    BOOL IsRunningCommandFile() const { return m_bRunning; }
    // While the file named on the command line runs: only that run may hide the windows and end the
    // program.
    BOOL IsStartupRun() const { return m_bStartupRun; }
    void SetRunningCommandFile(BOOL bRunning) { m_bRunning = bRunning; }
    // The view (and its controller) of the last run; cleared when that view goes.
    CKelView* GetChartView() const { return m_pView; }
    CKelController* GetChartController() const { return m_pController; }
    void OnViewDestroyed(CKelView* pView);

    // When the program was built: "Mmm dd yyyy" and "hh:mm:ss".
    static const char* GetBuildDate();
    static const char* GetBuildTime();

    CString m_strCommandFile;
    BOOL m_bLeftHandleResize = FALSE;

protected:
    void OnAppAbout();
    void OnRunCommandFile();

private:
    // Keeps the active chart view and runs the command file in its controller: how the run ended.
    int RunInActiveView();
    // Why m_strCommandFile cannot be run; empty when it can (no file, a chart file, a command file).
    // pbHidden, when given, receives whether a command file asks for its windows to be hidden.
    CString CommandFileProblem(BOOL* pbHidden = nullptr) const;

    CKelController* m_pController = nullptr; // not owned
    CKelView* m_pView = nullptr; // not owned
    BOOL m_bRunning = FALSE;
    BOOL m_bStartupRun = FALSE;
};

// The application object when it is a CKelApp (null in tests that run without one).
CKelApp* KelApp();
