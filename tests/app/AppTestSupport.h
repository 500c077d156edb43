#pragma once
// The program's objects for the tests: the application with its main frame, the chart document
// template and resources, opening chart windows without showing anything; a chart of boxes; command
// files written into a folder.
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/frame/CKelApp.h"
#include "app/frame/CMainFrame.h"
#include "app/view/CKelView.h"

#include <string>

class CIndiBox;
class TempFolder;
class CODComponent;

// An application whose settings go to a registry key of the test's own, with a main frame.
class KelFixture {
public:
    explicit KelFixture(const char* registryKey = "KelAppTest");
    ~KelFixture();
    KelFixture(const KelFixture&) = delete;
    KelFixture& operator=(const KelFixture&) = delete;

    // A new chart window (File New); null when none could be made.
    CKelView* NewChart();
    // The window's parts; valid while it is open.
    static CKelDoc* Doc(CKelView* pView) { return pView->GetDocument(); }
    static CKelController* Controller(CKelView* pView) { return pView->GetController(); }

    CKelApp app;
    CMainFrame* frame = nullptr; // deletes itself with its window
};

// The main frame really shown, as the program's start shows it (the fixture's frame is hidden), and
// the windows and panels a person would see.
class ShownMainFrame {
public:
    explicit ShownMainFrame(KelFixture& fixture);
    ~ShownMainFrame();
    ShownMainFrame(const ShownMainFrame&) = delete;
    ShownMainFrame& operator=(const ShownMainFrame&) = delete;
};

// The chart of the example command file (examples/<example>.ini) built in its window as File > Run
// Command File builds it, but shown and writing no files (the command file goes to the folder); null
// when no chart was made. The main frame is shown at a fixed size; the caller hides it again.
CKelView* OpenExampleChart(KelFixture& fixture, const TempFolder& folder, const char* example);

// Sends the menu command while the file dialog it opens answers with the file.
void CommandThroughFileDialog(CMainFrame* frame, UINT nID, const std::string& path);

// A filled rectangle at the place, with the person box's id (property 65539) when id >= 0 and the
// type text; appended to the model.
CODComponent* AddBox(CODModel& model, const CRect& rc, int id, const char* type, COLORREF fill = RGB(255, 0, 0));

// A person box of one line, the type text, with its top left corner at the point and the person id
// (property 65539); appended to the parent (the model, or a component of it).
CIndiBox* AddPersonBox(CODComponent& parent, const CPoint& topLeft, int id, const char* type);
