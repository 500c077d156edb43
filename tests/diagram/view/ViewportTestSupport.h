#pragma once
// Fixtures of the viewport tests: a view window that hands its drawing, printing, sizing, messages and
// commands to a viewport as the program's view does; the full viewport stack of the chart window; a
// model with a fixed printer; real Qt input sent into a window; reading the window's pixels.
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "diagram/view/wrappers/CODRulerWrapper_T.h"
#include "diagram/view/wrappers/MvcBufferedWrapper_T.h"
#include "diagram/view/wrappers/MvcScrollWrapper_T.h"
#include "platform/ui/CView.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The chart window's stack below the program's own viewport class, and the scroll bars over it.
class CTestChartViewport : public MvcBufferedWrapper_T<CODRulerWrapper_T<CODViewport>> { };
typedef MvcScrollWrapper_T<CTestChartViewport> CTestViewportStack;

// A view that routes everything to its viewport (owned; destroyed with the view's window).
class CViewportView : public CView {
    DECLARE_MESSAGE_MAP()

public:
    explicit CViewportView(std::unique_ptr<CODViewport> pViewport, CODModel* pModel)
        : m_pViewport(std::move(pViewport)), m_pModel(pModel)
    {
    }

    CODViewport* GetViewport() const { return m_pViewport.get(); }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDraw(CDC* pDC) override { m_pViewport->Draw(pDC); }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_pViewport->PrintPage(pDC, pInfo); }
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

private:
    std::unique_ptr<CODViewport> m_pViewport;
    CODModel* m_pModel;
};

// A top-level window with a viewport view filling its client area, over a model of its own.
class ViewportWindow {
public:
    // The model: 1000 x 800 at (0, 0), its printer an A4 page of the fake catalog.
    ViewportWindow();
    ~ViewportWindow();

    // Creates the windows with the viewport (the view's client area cx x cy) and runs the initial
    // update. FALSE when the window or the viewport could not be made.
    bool Open(std::unique_ptr<CODViewport> pViewport, int cx = 400, int cy = 300);
    CODViewport* Viewport() const { return m_pView ? m_pView->GetViewport() : nullptr; }
    CViewportView* View() const { return m_pView; }
    QWidget* Widget() const;
    // Paints what is invalid now, as the event loop would.
    void Paint();
    // The window's image (client coordinates).
    const QImage& Image() const;
    COLORREF PixelAt(int x, int y) const;

    CFakePrinterCatalog m_printers;
    CODModel m_model;

private:
    class CHostWnd;
    std::unique_ptr<CHostWnd> m_pHost;
    CViewportView* m_pView = nullptr; // deletes itself with its window
};

// Real Qt input into a widget.
void SendMouse(QWidget* w, int type, QPoint at, int button, int buttons, int modifiers = 0);
void SendWheel(QWidget* w, QPoint at, QPoint angleDelta, int modifiers = 0);
void SendKey(QWidget* w, int type, int key, int modifiers = 0, const QString& text = QString());
void TypeText(QWidget* w, const QString& text);
// What a person does with the mouse in a viewport window, for a fixture whose ViewWindow() gives the
// window: window points of logical points, and left-button presses, moves, clicks and drags.
template <class Fixture> class ViewportMouse {
public:
    QPoint At(int x, int y) const
    {
        CPoint pt(x, y);
        Window().Viewport()->LPtoDPPoints(&pt, 1);
        return QPoint(pt.x, pt.y);
    }
    void Press(QPoint at, int modifiers = 0)
    {
        SendMouse(Window().Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void MoveTo(QPoint at, int modifiers = 0, int buttons = Qt::LeftButton)
    {
        SendMouse(Window().Widget(), QEvent::MouseMove, at, Qt::NoButton, buttons, modifiers);
    }
    void Release(QPoint at, int modifiers = 0)
    {
        SendMouse(Window().Widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Click(QPoint at, int modifiers = 0)
    {
        Press(at, modifiers);
        Release(at, modifiers);
    }
    // Pressed at the first point, dragged through the others, released at the last.
    void Drag(std::vector<QPoint> path, int modifiers = 0)
    {
        Press(path.front(), modifiers);
        for (size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i], modifiers);
        Release(path.back(), modifiers);
    }

private:
    const ViewportWindow& Window() const { return static_cast<const Fixture*>(this)->ViewWindow(); }
};

// Mouse input sent later, from the event loop, one step at a time and each a while after the one before
// was handled: a loop that starts meanwhile (a drag's) gets the steps that follow.
struct MouseStep {
    QWidget* widget;
    int type;
    QPoint at;
    int button;
    int buttons;
    int modifiers = 0;
};
void SendMouseLater(std::vector<MouseStep> steps, int delayMs = 20);
// Runs the event loop until done() holds or the deadline passes: a deadline a busy machine does not reach
// before what is waited for comes, since waiting ends as soon as it does.
bool RunEventLoopUntil(const std::function<bool()>& done, int deadlineMs = 30000);

COLORREF ColorOf(QRgb rgb);
