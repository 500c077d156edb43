#pragma once
// An application, a document and a view for the tests of the application, frame and bar classes, with
// small resource tables of their own: the main frame's menu and accelerators (kMainFrameId) and a
// document template (kDocId) whose documents keep one line of text.
#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/frames/CMDIFrameWnd.h"

#include <string>
#include <vector>

constexpr UINT kMainFrameId = 800;
constexpr UINT kDocId = 900;
// Commands of the test menus: one always enabled, one disabled and one checked by update handlers,
// and one nobody handles.
constexpr UINT kCmdEnabled = 33001;
constexpr UINT kCmdDisabled = 33002;
constexpr UINT kCmdChecked = 33003;
constexpr UINT kCmdUnhandled = 33004;

// Registers the test menus, accelerators and strings (once).
void RegisterTestResources();

// Counts its commands; the settings go to a registry key of the test's own.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(const char* registryKey);
    std::vector<UINT> m_commands;

    void OnEnabled() { m_commands.push_back(kCmdEnabled); }
    void OnChecked() { m_commands.push_back(kCmdChecked); }
    void OnUpdateDisabled(CCmdUI* pCmdUI);
    void OnUpdateChecked(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// A document of one line of text, read and written through the archive.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)

public:
    CTestDoc() { ++s_alive; }
    ~CTestDoc() override { --s_alive; }
    static int s_alive;
    CString m_text;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_text.Empty(); }
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    int m_initialUpdates = 0;
    void OnDraw(CDC*) override { }
    void OnInitialUpdate() override { ++m_initialUpdates; }
};

// A main frame with the MDI client, made from kMainFrameId, as the application's main window, and the
// test document template; the frame stays hidden unless shown.
struct MdiFixture {
    explicit MdiFixture(const char* registryKey);
    ~MdiFixture();
    CTestApp app;
    CMDIFrameWnd* frame = nullptr; // deletes itself with its window
};

// Writes a file that CTestDoc reads as the text.
void WriteTestDocument(const std::string& path, const char* text);
