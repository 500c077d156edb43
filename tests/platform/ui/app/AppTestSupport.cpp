/*
 * Builds a small MDI application that tests can drive with commands and files. Constructing a
 * CTestApp prepares Qt and registers the shared resource tables, after which MdiFixture loads the
 * main frame from them and adds the document template that ties document, child frame and view
 * together. Documents pass through one archive format, which WriteTestDocument produces and
 * CTestDoc reads. The fixture's destructor takes all this down in order and leaves no quit message
 * for the next test.
 */
#include "tests/platform/ui/app/AppTestSupport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/res/AcceleratorTable.h"
#include "platform/ui/res/MenuResource.h"

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)

int CTestDoc::s_alive = 0;

// kCmdDisabled has only an update handler and kCmdUnhandled has no entry at all, so neither ever
// reaches m_commands.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(kCmdEnabled, OnEnabled)
ON_COMMAND(kCmdChecked, OnChecked)
ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(kCmdChecked, OnUpdateChecked)
END_MESSAGE_MAP()

void RegisterTestResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A popup's items follow it directly, and MF_END closes a level: "E&xit" ends the File menu,
    // while "&Test" carries the flag as the last entry of the bar itself.
    static const MENUITEMRESOURCE mainMenu[] = {
        { MF_POPUP, 0, "&File" },
        { 0, ID_FILE_NEW, "&New\tCtrl+N" },
        { 0, ID_FILE_OPEN, "&Open..." },
        { MF_SEPARATOR, 0, nullptr },
        { 0, ID_FILE_MRU_FILE1, "Recent File" },
        { MF_END, ID_APP_EXIT, "E&xit" },
        { MF_POPUP | MF_END, 0, "&Test" },
        { 0, kCmdEnabled, "&Enabled" },
        { 0, kCmdDisabled, "&Disabled" },
        { 0, kCmdChecked, "&Checked" },
        { MF_END, kCmdUnhandled, "&Unhandled" },
    };
    static const MENUITEMRESOURCE docMenu[] = {
        { MF_POPUP, 0, "&File" },
        { 0, ID_FILE_NEW, "&New" },
        { 0, ID_FILE_SAVE, "&Save" },
        { MF_END, ID_FILE_CLOSE, "&Close" },
        { MF_POPUP | MF_END, 0, "&Window" },
        { MF_END, ID_WINDOW_CASCADE, "&Cascade" },
    };
    static const ACCEL accelerators[] = {
        { FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW },
        { FVIRTKEY | FCONTROL | FSHIFT, 'E', kCmdEnabled },
        { FVIRTKEY | FCONTROL, 'D', kCmdDisabled },
    };
    // The kDocId string holds seven fields split by newlines. The first, the window title, is
    // empty; the second, "Doc", is the base of titles such as "Doc1".
    static const StringTableEntry strings[] = {
        { kMainFrameId, "Main" },
        { kDocId, "\nDoc\nDoc\nTest Files (*.tst)\n.tst\nTest.Document\nTest Document" },
        { ID_INDICATOR_CAPS, "CAP" },
        { kCmdEnabled, "Runs the enabled command\nEnabled" },
    };
    AfxRegisterMenu(kMainFrameId, mainMenu);
    AfxRegisterMenu(kDocId, docMenu);
    AfxRegisterAccelerators(kMainFrameId, accelerators);
    CStringTable::Register(strings);
}

CTestApp::CTestApp(const char* registryKey)
    : CWinApp("KelTest")
{
    GdiEnsureGuiApplication();
    RegisterTestResources();
    SetCommandLine({ "kel-test" });
    InitApplication();
    // Key and application name together place the settings, as in KelWinAppProfile/KelTest.ini, so
    // tests with different keys stay apart.
    SetRegistryKey(registryKey);
}

void CTestApp::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CTestApp::OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

void CTestDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

MdiFixture::MdiFixture(const char* registryKey)
    : app(registryKey)
{
    frame = new CMDIFrameWnd;
    // On failure the pointer is cleared, so tests must check frame before they use it.
    if (!frame->LoadFrame(kMainFrameId)) {
        frame = nullptr;
        return;
    }
    app.m_pMainWnd = frame;
    app.AddDocTemplate(
        new CMultiDocTemplate(kDocId, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTestView)));
}

MdiFixture::~MdiFixture()
{
    app.CloseAllDocuments(TRUE);
    if (frame && frame->GetSafeHwnd())
        frame->DestroyWindow();
    // Run() returns only on a quit message, so one is posted in case no main window left any.
    PostQuitMessage(0);
    app.Run(); // takes the quit message the main window left
}

void WriteTestDocument(const std::string& path, const char* text)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << CString(text);
    // Closing the archive flushes its buffer, so it must come before the file is closed.
    ar.Close();
    file.Close();
}
