#include "platform/ui/frames/FrameWindowClasses.h"
#include "platform/ui/frames/FileDrop.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace {

// The child frame of a sub-window (null once its window is gone).
HWND ChildOf(QMdiSubWindow* sub)
{
    HWND hwnd = sub && sub->widget() ? WindowFromWidget(sub->widget()) : nullptr;
    return hwnd && hwnd->widget == sub->widget() ? hwnd : nullptr;
}

class CFrameWidget : public QMainWindow {
public:
    explicit CFrameWidget(QWidget* parent)
        : QMainWindow(parent, parent ? Qt::Widget : Qt::Window)
    {
    }

protected:
    bool event(QEvent* e) override
    {
        if (HWND hwnd = WindowFromWidget(this); hwnd && hwnd->widget == this && HandleFileDropEvent(hwnd, e))
            return true;
        return HandleWindowEvent(this, e, true) || QMainWindow::event(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        if (HWND hwnd = WindowFromWidget(this); hwnd && hwnd->widget == this)
            WindowGeometryChanged(hwnd);
    }
};

// Closing the sub-window asks the child frame (WM_CLOSE), which decides.
class CMdiSubWindowWidget : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (HWND child = ChildOf(this))
            SendMessage(child, WM_CLOSE, 0, 0);
    }
};

// The area tells the children when the active one changes. A null activation (the main window losing
// the focus) changes nothing: the child stays the frame's active one.
class CMdiAreaWidget : public QMdiArea {
public:
    explicit CMdiAreaWidget(QWidget* parent)
        : QMdiArea(parent)
    {
        connect(this, &QMdiArea::subWindowActivated, this, &CMdiAreaWidget::Activated);
    }

    QPointer<QMdiSubWindow> m_active;

    void Activated(QMdiSubWindow* sub)
    {
        if (!sub || sub == m_active)
            return;
        HWND previous = ChildOf(m_active);
        m_active = sub;
        HWND next = ChildOf(sub);
        if (IsLiveWindow(previous))
            SendMessage(previous, WM_MDIACTIVATE, WPARAM(previous), LPARAM(next));
        if (IsLiveWindow(next))
            SendMessage(next, WM_MDIACTIVATE, WPARAM(previous), LPARAM(next));
    }

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QMdiArea::event(e); }
};

// The windows overlap, each a title bar's height below and right of the one behind it, the one in front
// last. Each is the area's size less the room the offsets take, never smaller than half the area while
// the windows find room in that. More windows than one stack holds go in several stacks, each a title
// bar's height below the one before, so no window lies exactly over another and each shows the right
// end of its title bar; the fewest stacks that fit are taken. (The area's own cascade gives each window
// its size hint, a chart's is a bare title bar: the view in it asks for no size.)
void Cascade(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isHidden() && !sub->isMinimized())
            windows << sub;
    }
    if (windows.isEmpty())
        return;
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    const int step
        = std::max(1, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front()));
    const QSize room = area->viewport()->size();
    const int places = 1 + std::min(room.width(), room.height()) / 2 / step;
    const int count = int(windows.size());
    // The places a stack's windows and the stacks' own offsets take along the diagonal.
    auto taken = [count](int stacks) { return (count + stacks - 1) / stacks + stacks - 1; };
    int stacks = 1;
    for (int tried = 2; tried <= count && taken(stacks) > places; ++tried) {
        if (taken(tried) < taken(stacks))
            stacks = tried;
    }
    const int inStack = (count + stacks - 1) / stacks;
    const int across = (inStack - 1) * step, down = (taken(stacks) - 1) * step;
    const QSize size(std::max(step, room.width() - across), std::max(step, room.height() - down));
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int offset = i % inStack * step;
        sub->setGeometry(QRect(QPoint(offset, offset + i / inStack * step), size));
        sub->raise();
    }
}

class CFrameClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND, QWidget* parent) const override { return new CFrameWidget(parent); }
    bool PaintsItself() const override { return false; }
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override
    {
        if (message == WM_PAINT || message == WM_ERASEBKGND)
            return 0; // Qt draws the frame; its children cover it
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
};

class CMdiChildClass : public CFrameClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override
    {
        auto* area = qobject_cast<QMdiArea*>(parent);
        if (!area)
            return CFrameClass::CreateWidget(hwnd, parent);
        auto* content = new CFrameWidget(nullptr);
        auto* sub = new CMdiSubWindowWidget;
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(content);
        area->addSubWindow(sub);
        sub->hide();
        // The window's widget is the content; the sub-window goes with it.
        QObject::connect(content, &QObject::destroyed, sub, &QObject::deleteLater);
        return content;
    }
    QWidget* FrameWidget(HWND hwnd) const override
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(hwnd->widget->parentWidget());
        return sub ? sub : hwnd->widget.data();
    }
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override
    {
        LRESULT result = CFrameClass::Procedure(hwnd, message, wParam, lParam);
        if (message == WM_SETTEXT && hwnd->widget)
            FrameWidget(hwnd)->setWindowTitle(QString::fromUtf8(hwnd->text.GetString()));
        if (message == WM_DESTROY) {
            QWidget* frame = FrameWidget(hwnd);
            frame->hide(); // not left empty while the widgets wait to be deleted
            auto* sub = qobject_cast<QMdiSubWindow*>(frame);
            if (auto* area = sub ? dynamic_cast<CMdiAreaWidget*>(sub->mdiArea()) : nullptr) {
                if (area->m_active == sub)
                    area->m_active = nullptr;
                // Out of the area at once: Qt counts a child that was never shown as the last one
                // active, and would bring another forward in its stead when it goes later.
                area->removeSubWindow(sub);
            }
        }
        return result;
    }
};

class CMdiClientClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND, QWidget* parent) const override
    {
        auto* area = new CMdiAreaWidget(parent);
        if (auto* frame = qobject_cast<QMainWindow*>(parent))
            frame->setCentralWidget(area);
        return area;
    }
    bool PaintsItself() const override { return false; }
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
};

LRESULT CMdiClientClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    auto* area = static_cast<CMdiAreaWidget*>(hwnd->widget.data());
    QMdiSubWindow* sub
        = IsLiveWindow(reinterpret_cast<HWND>(wParam)) ? MdiSubWindow(reinterpret_cast<HWND>(wParam)) : nullptr;
    switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    case WM_MDIACTIVATE:
        if (sub) {
            area->setActiveSubWindow(sub);
            area->Activated(sub); // also while the frame is hidden
        }
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = area->m_active && area->m_active->isMaximized();
        return LRESULT(ChildOf(area->m_active));
    case WM_MDIMAXIMIZE:
        if (sub)
            sub->showMaximized();
        return 0;
    case WM_MDIRESTORE:
        if (sub)
            sub->showNormal();
        return 0;
    case WM_MDINEXT: {
        // The child after wParam's (or the active one) in creation order; lParam non-zero: before it.
        const QList<QMdiSubWindow*> windows = area->subWindowList();
        QMdiSubWindow* from = sub ? sub : area->m_active.data();
        qsizetype at = windows.indexOf(from);
        if (windows.size() > 1 && at >= 0) {
            qsizetype next = (at + (lParam ? windows.size() - 1 : 1)) % windows.size();
            area->setActiveSubWindow(windows[next]);
            area->Activated(windows[next]);
        }
        return 0;
    }
    case WM_MDIDESTROY:
        if (sub)
            DestroyWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDICASCADE:
        Cascade(area);
        return TRUE;
    case WM_MDITILE:
    case WM_MDIICONARRANGE:
        area->tileSubWindows();
        return TRUE;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}

} // namespace

void AfxRegisterFrameClasses()
{
    static const CFrameClass frame;
    static const CMdiChildClass child;
    static const CMdiClientClass client;
    CWindowClass::Register(KEL_FRAME_CLASS, frame);
    CWindowClass::Register(KEL_MDICHILD_CLASS, child);
    CWindowClass::Register(KEL_MDICLIENT_CLASS, client);
}

QMainWindow* FrameMainWindow(HWND hwnd)
{
    return IsLiveWindow(hwnd) ? qobject_cast<QMainWindow*>(hwnd->widget) : nullptr;
}

QMdiArea* MdiArea(HWND client) { return IsLiveWindow(client) ? qobject_cast<QMdiArea*>(client->widget) : nullptr; }

QMdiSubWindow* MdiSubWindow(HWND child)
{
    return IsLiveWindow(child) && child->widget ? qobject_cast<QMdiSubWindow*>(child->widget->parentWidget()) : nullptr;
}
