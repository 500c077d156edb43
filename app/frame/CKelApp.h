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

    // Opens a new chart window and runs the command file of m_strCommandFile in it.
    void NewChartFromCommandFile();

    BOOL IsRunningCommandFile() const { return m_bRunning; }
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
    // Keeps the active chart view and runs the command file in its controller.
    void RunInActiveView();
    // Whether the command file asks for a run that shows no window (never for a chart file).
    static BOOL WantsHiddenRun(const CString& path);

    CKelController* m_pController = nullptr; // not owned
    CKelView* m_pView = nullptr; // not owned
    BOOL m_bRunning = FALSE;
};

// The application object when it is a CKelApp (null in tests that run without one).
CKelApp* KelApp();
