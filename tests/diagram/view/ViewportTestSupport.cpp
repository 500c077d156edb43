/*
 * Routes a view window's messages, commands, sizing and printing to a viewport, hosts that view in
 * a window, and feeds it Qt input. Open makes the host, then the view, whose creation makes the
 * viewport and gives it the model; the initial update and a paint follow, so the pixels can be
 * read. Input is delivered synchronously, except by SendMouseLater, which needs a running event
 * loop.
 */
#include "tests/diagram/view/ViewportTestSupport.h"
#include "platform/ui/user/WindowHandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

BEGIN_MESSAGE_MAP(CViewportView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CViewportView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_pViewport->Create(this, nullptr))
        return -1;
    m_pViewport->SetModel(m_pModel);
    return 0;
}

void CViewportView::OnSize(UINT, int cx, int cy) { m_pViewport->SetSize(cx, cy); }

BOOL CViewportView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The viewport gets messages first, and one it handles never reaches the view's own map.
    // WM_CREATE is held back because its handler, OnCreate, is what creates the viewport.
    if (m_pViewport && message != WM_CREATE && m_pViewport->OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CViewportView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands go the other way round from messages: the viewport gets only what the view leaves
    // unhandled.
    if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pViewport && m_pViewport->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CViewportView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    m_pViewport->PreparePrintDC(pDC, pInfo);
}

BOOL CViewportView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return m_pViewport->PreparePrinting(pInfo) && DoPreparePrinting(pInfo);
}

class ViewportWindow::CHostWnd : public CWnd { };

ViewportWindow::ViewportWindow()
{
    m_model.GetPageSettings().ResetToDefaults();
    m_model.SetCanvasSize(CSize(1000, 800));
}

ViewportWindow::~ViewportWindow()
{
    // Runs while m_model still exists, since the view points to it. The view goes down with its
    // parent and deletes itself.
    if (m_pHost)
        m_pHost->DestroyWindow();
}

bool ViewportWindow::Open(std::unique_ptr<CODViewport> pViewport, int cx, int cy)
{
    m_pHost = std::make_unique<CHostWnd>();
    if (!m_pHost->CreateEx(0, "KelTestWindow", "viewport", WS_OVERLAPPED | WS_VISIBLE, CRect(50, 50, 50 + cx, 50 + cy),
            nullptr, 0))
        return false;
    m_pView = new CViewportView(std::move(pViewport), &m_model);
    CRect rc;
    m_pHost->GetClientRect(&rc);
    if (!m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), m_pHost.get(), 0xE900)) {
        m_pView = nullptr;
        return false;
    }
    Viewport()->OnInitialUpdate();
    Viewport()->InvalidateAll();
    Paint();
    // A new window finds no modifier key held, whatever a test before it left pressed: the key state
    // is the program's, not the window's.
    for (int key : { Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt })
        SendKey(Widget(), QEvent::KeyRelease, key);
    return true;
}

QWidget* ViewportWindow::Widget() const { return m_pView ? m_pView->m_hWnd->widget.data() : nullptr; }

void ViewportWindow::Paint()
{
    if (m_pView)
        m_pView->UpdateWindow();
}

const QImage& ViewportWindow::Image() const { return m_pView->m_hWnd->image; }

COLORREF ViewportWindow::PixelAt(int x, int y) const { return ColorOf(Image().pixel(x, y)); }

// QRgb holds red in the high colour byte, COLORREF in the low one; alpha is dropped. So 0xFF0A141E
// becomes 0x001E140A.
COLORREF ColorOf(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

void SendMouse(QWidget* w, int type, QPoint at, int button, int buttons, int modifiers)
{
    QMouseEvent e(QEvent::Type(type), QPointF(at), QPointF(w->mapToGlobal(at)), Qt::MouseButton(button),
        Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(w, &e);
}

void SendMouseLater(std::vector<MouseStep> steps, int delayMs)
{
    if (steps.empty())
        return;
    // Each shot sends one step and starts the next timer only after that step's handling returns:
    // three steps at 20 ms go out at about 20, 40 and 60 ms, or later. The widgets must live until
    // then.
    QTimer::singleShot(delayMs, [steps = std::move(steps), delayMs]() mutable {
        const MouseStep step = steps.front();
        steps.erase(steps.begin());
        SendMouse(step.widget, step.type, step.at, step.button, step.buttons, step.modifiers);
        SendMouseLater(std::move(steps), delayMs);
    });
}

void SendWheel(QWidget* w, QPoint at, QPoint angleDelta, int modifiers)
{
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), angleDelta, Qt::NoButton,
        Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void SendKey(QWidget* w, int type, int key, int modifiers, const QString& text)
{
    QKeyEvent e(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers), text);
    QCoreApplication::sendEvent(w, &e);
}

void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Qt's letter codes equal the capitals' codes, so 'n' gives Key_A + 13, which is Key_N,
        // while '5' keeps its own code. The case typed travels in the event's text.
        int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        SendKey(w, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        SendKey(w, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

bool RunEventLoopUntil(const std::function<bool()>& done, int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked between loop runs of about 5 ms, and once more after the deadline,
    // so it must bear repeated calls. If it holds at the start, no events are processed.
    while (!done() && clock.elapsed() < deadlineMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}
