/*
 * Ties a plain window's Qt widget to its handle. Events are offered to the message translation
 * before Qt's own handling, and painting, sizing and moving look the handle up anew and act only
 * while it still names this widget.
 */
#include "platform/ui/user/WindowWidget.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QPaintEvent>
#include <QPainter>

CWindowWidget::CWindowWidget(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true); // Win32 reports moves without a button down too
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool CWindowWidget::event(QEvent* e)
{
    if (HandleWindowEvent(this, e, false))
        return true;
    return QWidget::event(e);
}

void CWindowWidget::paintEvent(QPaintEvent* e)
{
    HWND hwnd = WindowFromWidget(this);
    if (!hwnd || hwnd->widget != this)
        return;
    SendPaintMessage(hwnd);
    // Handling WM_PAINT may destroy the window, so the handle is checked again before its image is
    // touched.
    if (!IsLiveWindow(hwnd))
        return;
    FlushWindowDCs(hwnd);
    QPainter painter(this);
    painter.drawImage(e->rect().topLeft(), WindowImage(hwnd), e->rect());
}

void CWindowWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    HWND hwnd = WindowFromWidget(this);
    if (!hwnd || hwnd->widget != this)
        return;
    // WM_SIZING may correct the rectangle, so it precedes WM_SIZE.
    UserResized(hwnd);
    if (IsLiveWindow(hwnd))
        WindowGeometryChanged(hwnd);
}

void CWindowWidget::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (HWND hwnd = WindowFromWidget(this); hwnd && hwnd->widget == this)
        UserMoved(hwnd);
}
