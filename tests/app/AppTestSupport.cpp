/*
 * Sets up the application for tests, opens charts in it and fills them with boxes. KelFixture
 * builds the application, main frame and chart template in a fixed order with windows hidden, and
 * takes them down again in its destructor. Whether windows are hidden is a static setting of
 * CWinApp, shared by the fixture, ShownMainFrame and OpenExampleChart, so these must be used one
 * inside the other and in turn.
 */
#include "tests/app/AppTestSupport.h"
#include "app/document/KelClassRegistry.h"
#include "app/frame/CChildFrame.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODStringProperty.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/ole/OleTypes.h"
#include "resources/KelResource.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>

KelFixture::KelFixture(const char* registryKey)
{
    GdiEnsureGuiApplication();
    AfxOleInit(); // as the program's start does: every chart view accepts drops
    // Resources and classes are registered before the frame is loaded and the template is made,
    // which refer to them by id and by class.
    RegisterKelResources();
    RegisterKelClasses();
    app.SetCommandLine({ "kel" });
    app.InitApplication();
    app.SetRegistryKey(registryKey);
    // Must come before LoadFrame, so that the frame is made under the hidden setting.
    CWinApp::SetHiddenRun(TRUE);
    frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        // The pointer is cleared so that NewChart and the destructor skip the frame; no template
        // is added either.
        frame = nullptr;
        return;
    }
    app.m_pMainWnd = frame;
    app.AddDocTemplate(new CMultiDocTemplate(
        IDR_KELTYPE, RUNTIME_CLASS(CKelDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKelView)));
}

KelFixture::~KelFixture()
{
    app.SetRunningCommandFile(FALSE);
    app.CloseAllDocuments(TRUE);
    if (frame && frame->GetSafeHwnd())
        frame->DestroyWindow();
    // The quit message is posted before the loop is run, so that Run deals with what is still
    // waiting and then returns.
    PostQuitMessage(0);
    app.Run();
    // The setting is static and would otherwise outlive this fixture.
    CWinApp::SetHiddenRun(FALSE);
}

CKelView* KelFixture::NewChart()
{
    app.OnFileNew();
    // The new chart is taken to be the active child window; a view of another class gives null.
    CMDIChildWnd* pChild = frame ? frame->MDIGetActive() : nullptr;
    return pChild ? dynamic_cast<CKelView*>(pChild->GetActiveView()) : nullptr;
}

ShownMainFrame::ShownMainFrame(KelFixture& fixture)
{
    CWinApp::SetHiddenRun(FALSE);
    fixture.frame->ShowWindow(SW_SHOW);
    // Lets the events caused by showing the frame be handled before the test goes on.
    QCoreApplication::processEvents();
}

ShownMainFrame::~ShownMainFrame() { CWinApp::SetHiddenRun(TRUE); }

CKelView* OpenExampleChart(KelFixture& fixture, const TempFolder& folder, const char* example)
{
    CWinApp::SetHiddenRun(FALSE);
    fixture.frame->MoveWindow(0, 0, 1100, 900);
    fixture.frame->ShowWindow(SW_SHOW);
    std::string text = TempFolder::Read(std::string(KEL_EXAMPLES_DIR) + "/" + example + ".ini");
    // The example must contain this exact text, as well as the OUTPUT and file entries below: when
    // find fails, replace and erase throw std::out_of_range.
    text.replace(text.find("HideWindows=TRUE"), 16, "HideWindows=FALSE");
    const size_t output = text.find("OUTPUT=");
    // Removes the entry with its line end, so no empty line stays behind.
    text.erase(output, text.find('\n', output) + 1 - output);
    // The changed copy is written to another folder, so the family file is named with the
    // examples' folder.
    text.replace(text.find("file=family.ged"), 15, "file=" + std::string(KEL_EXAMPLES_DIR) + "/family.ged");
    fixture.app.m_strCommandFile = folder.Write(std::string(example) + ".ini", text).c_str();
    fixture.app.NewChartFromCommandFile();
    QCoreApplication::processEvents();
    return fixture.app.GetChartView();
}

void CommandThroughFileDialog(CMainFrame* frame, UINT nID, const std::string& path)
{
    // Must exist before the command is sent, as SendMessage does not return until the command has
    // been handled, dialog included. A window that is not a file dialog makes the cast throw
    // std::bad_cast.
    ModalScript person([&](CWnd& target) {
        auto& dialog = dynamic_cast<CFileDialog&>(target);
        dialog.SetResult(path.c_str());
        dialog.EndDialog(IDOK);
    });
    frame->SendMessage(WM_COMMAND, nID);
}

CODComponent* AddBox(CODModel& model, const CRect& rc, int id, const char* type, COLORREF fill)
{
    auto* pBox = new CODRectComponent;
    pBox->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODFillProperties fillProps;
    fillProps.SetColor(fill);
    pBox->SetProperty(&fillProps);
    // Zero counts as an id; a negative one leaves the box without the property.
    if (id >= 0) {
        CODIntProperty personId(65539, id);
        pBox->SetProperty(&personId);
    }
    CODStringProperty typeText(340, type);
    pBox->SetProperty(&typeText);
    model.AppendChild(pBox);
    return pBox;
}

CIndiBox* AddPersonBox(CODComponent& parent, const CPoint& topLeft, int id, const char* type)
{
    // A static call: it resets settings of the class, not of one box.
    CIndiBox::ResetSettings();
    auto* pBox = new CIndiBox;
    const CString line(type);
    pBox->SetLines(1, &line);
    CODIntProperty personId(INDI_PROP_PERSON_ID, id);
    pBox->AddProperty(&personId);
    pBox->MoveTo(topLeft.x, topLeft.y);
    parent.AppendChild(pBox);
    return pBox;
}
