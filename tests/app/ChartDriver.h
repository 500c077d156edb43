#pragma once
// A chart window of the program driven as a person drives it: the main frame shown at a fixed size,
// commands sent through the main frame's routing, the mouse as real Qt events on the chart's view at
// logical points of the chart, and what the commands show (enabled, ticked).
#include "platform/ui/CCmdUI.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LittleEndian.h"

#include <QPoint>
#include <string>
#include <vector>

class QImage;
class QWidget;
class TempFolder;

// The enabling and tick mark a command gets now.
struct CommandState : CCmdUI {
    BOOL bEnabled = FALSE;
    int nChecked = -1;
    void Enable(BOOL bOn) override { bEnabled = bOn; }
    void SetCheck(int nCheck) override { nChecked = nCheck; }
};

// The model as the chart file stores it.
Bytes StoredModel(CODModel& model);

// Where two pictures differ (the rectangle around every differing pixel), for a failure message.
std::string ImageDifference(const QImage& a, const QImage& b);

class ChartDriver {
public:
    // A new chart window in design mode, its canvas 1000 x 800, without grid or snapping.
    explicit ChartDriver(KelFixture& fixture);
    // The chart of an example command file as it builds it (OpenExampleChart).
    ChartDriver(KelFixture& fixture, const TempFolder& folder, const char* example);
    ~ChartDriver();
    ChartDriver(const ChartDriver&) = delete;
    ChartDriver& operator=(const ChartDriver&) = delete;

    CODModel& Model() const { return KelFixture::Doc(view)->GetModel(); }
    CKelViewport* Viewport() const { return view->GetViewport(); }
    QWidget* Widget() const;

    // Through the main frame, as a menu item or a key does.
    void Command(UINT nID);
    CommandState Query(UINT nID);

    // Window points of logical points.
    QPoint At(int x, int y) const;
    void Press(QPoint at, int modifiers = 0);
    void MoveTo(QPoint at, int modifiers = 0);
    void Release(QPoint at, int modifiers = 0);
    void Click(QPoint at, int modifiers = 0);
    // A press and release, then the double click's own press and release.
    void DoubleClick(QPoint at);
    // Pressed at the first point, moved through the others, released at the last.
    void Drag(const std::vector<QPoint>& path, int modifiers = 0);
    void Key(int key, int modifiers = 0);
    // The main window's widget, and a quick click on it where the window system hands a click over (on
    // a tool bar button, the menu bar, the chart window's scroll bar): Qt routes it as it routes a
    // person's, to a window that holds the mouse first.
    QWidget* FrameWidget() const;
    void ClickOnFrame(QPoint at);

    // The window as it shows once the pending paints are done, and as a full repaint of the chart
    // shows it: they differ where something drawn on the window was left behind.
    QImage Shown() const;
    QImage Repainted() const;

    // The number of commands that Undo would take back.
    int UndoCount() const;
    std::vector<CODComponent*> Selection() const;

    KelFixture& fixture;
    CKelView* view = nullptr;
    // Each input is followed by the paints that wait, as the event loop runs them between a person's
    // inputs.
    bool paintsBetweenInputs = false;
    CKelController* controller = nullptr;

private:
    void AfterInput();
};
