/*
 * Drives one chart window by sending commands to the main frame and mouse and key events to the
 * chart view's widget. Tests turn logical chart points into widget points with At, and pass these
 * to the mouse methods, which all end in AfterInput, where waiting paints may run. Results are
 * read back as command states, pictures, the selection or the undo count. Both constructors may
 * leave the view null, so callers check it before using anything else. The hidden-run setting is
 * shared by the whole program, and the destructor turns it on again.
 */
#include "tests/app/ChartDriver.h"
#include "app/view/CKelViewport.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// The cast selects the archive's operator for object pointers, so the model is stored as an object
// and not by a direct call of its Serialize.
Bytes StoredModel(CODModel& model)
{
    return StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&model); });
}

// Grows one rectangle over the differing pixels: with (3,4) and (10,6) differing, the answer names
// 3,4 and 8x3. Equal pictures give 0,0 and 0x0, so the caller compares them first.
std::string ImageDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "the sizes differ";
    QRect differing;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
        }
    }
    return "pixels differ in " + std::to_string(differing.x()) + "," + std::to_string(differing.y()) + " "
        + std::to_string(differing.width()) + "x" + std::to_string(differing.height());
}

ChartDriver::ChartDriver(KelFixture& f)
    : fixture(f)
{
    CWinApp::SetHiddenRun(FALSE);
    fixture.frame->MoveWindow(0, 0, 1100, 900);
    fixture.frame->ShowWindow(SW_SHOW);
    view = fixture.NewChart();
    // The controller stays null as well, and the test has to stop on the null view.
    if (!view)
        return;
    controller = KelFixture::Controller(view);
    CODModel& model = Model();
    model.SetDesignMode(TRUE);
    model.SetCanvasSize(CSize(1000, 800));
    Viewport()->m_bSnapToGrid = FALSE;
    Viewport()->m_bGridVisible = FALSE;
    // Lets the waiting show, size and paint events run before the first input.
    QCoreApplication::processEvents();
}

// Sets neither size, design mode nor grid, so the chart keeps what opening the example gave it.
ChartDriver::ChartDriver(KelFixture& f, const TempFolder& folder, const char* example)
    : fixture(f)
    , view(OpenExampleChart(f, folder, example))
{
    if (view)
        controller = KelFixture::Controller(view);
}

ChartDriver::~ChartDriver() { CWinApp::SetHiddenRun(TRUE); }

QWidget* ChartDriver::Widget() const { return view->m_hWnd->widget.data(); }

void ChartDriver::Command(UINT nID) { fixture.frame->SendMessage(WM_COMMAND, nID); }

// The command's handler answers through the overridden Enable and SetCheck. If nothing answers,
// the state stays disabled with a tick value of -1.
CommandState ChartDriver::Query(UINT nID)
{
    CommandState state;
    state.m_nID = nID;
    fixture.frame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state;
}

QPoint ChartDriver::At(int x, int y) const
{
    CPoint pt(x, y);
    Viewport()->LPtoDPPoints(&pt, 1);
    return QPoint(pt.x, pt.y);
}

void ChartDriver::Press(QPoint at, int modifiers)
{
    SendMouse(Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    AfterInput();
}

// A move changes no button but reports the left one as held, so it counts as part of a drag.
void ChartDriver::MoveTo(QPoint at, int modifiers)
{
    SendMouse(Widget(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    AfterInput();
}

void ChartDriver::Release(QPoint at, int modifiers)
{
    SendMouse(Widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    AfterInput();
}

// Does nothing unless a test sets paintsBetweenInputs; otherwise several inputs may pass before a
// paint.
void ChartDriver::AfterInput()
{
    if (!paintsBetweenInputs || !view)
        return;
    QCoreApplication::processEvents();
    view->UpdateWindow();
}

void ChartDriver::Click(QPoint at, int modifiers)
{
    Press(at, modifiers);
    Release(at, modifiers);
}

void ChartDriver::DoubleClick(QPoint at)
{
    Click(at);
    SendMouse(Widget(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    AfterInput();
    Release(at);
}

// The path needs at least one point. With just one, this is a click.
void ChartDriver::Drag(const std::vector<QPoint>& path, int modifiers)
{
    Press(path.front(), modifiers);
    for (size_t i = 1; i < path.size(); ++i)
        MoveTo(path[i], modifiers);
    Release(path.back(), modifiers);
}

QWidget* ChartDriver::FrameWidget() const { return fixture.frame->m_hWnd->widget.data(); }

void ChartDriver::ClickOnFrame(QPoint at)
{
    // Both wait in the queue before either is handled, as a quick click comes from the window system.
    QWindow* window = FrameWidget()->windowHandle();
    const QPointF global = window->mapToGlobal(QPointF(at));
    // The event queue owns posted events and deletes them, so they are not freed here.
    QCoreApplication::postEvent(window,
        new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    QCoreApplication::postEvent(window,
        new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier));
    QCoreApplication::processEvents();
    AfterInput();
}

void ChartDriver::Key(int key, int modifiers)
{
    SendKey(Widget(), QEvent::KeyPress, key, modifiers);
    SendKey(Widget(), QEvent::KeyRelease, key, modifiers);
    AfterInput();
}

// Draws only what is already waiting to be painted. The picture is a deep copy, so later paints
// cannot change it.
QImage ChartDriver::Shown() const
{
    QCoreApplication::processEvents();
    view->UpdateWindow();
    return view->m_hWnd->image.copy();
}

// Marks the whole view for painting first, so nothing of the earlier picture is reused.
QImage ChartDriver::Repainted() const
{
    Viewport()->InvalidateAll();
    view->UpdateWindow();
    return view->m_hWnd->image.copy();
}

int ChartDriver::UndoCount() const
{
    // A model without a transaction history counts as having nothing to undo.
    MvcTransactionModel* pHistory = Model().GetTransactionModel();
    return pHistory ? pHistory->GetUndoStack().GetElementCount() : 0;
}

std::vector<CODComponent*> ChartDriver::Selection() const
{
    const CODComponentSet& selection = controller->GetSelection();
    return std::vector<CODComponent*>(selection.GetData(), selection.GetData() + selection.GetCount());
}
