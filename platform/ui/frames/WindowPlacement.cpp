/*
 * Translates between a QWidget's state and geometry and a WINDOWPLACEMENT, so that a placement
 * read by one function can be given back to the other.
 */
#include "platform/ui/frames/WindowPlacement.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    if (!IsLiveWindow(hWnd) || !hWnd->widget || !lpwndpl)
        return FALSE;
    QWidget* w = hWnd->windowClass->FrameWidget(hWnd);
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    // Qt keeps the minimised and maximised states as separate flags, so both can be set: the
    // window is then reported as minimised, to be restored to maximised.
    lpwndpl->flags = w->isMaximized() && w->isMinimized() ? WPF_RESTORETOMAXIMIZED : 0;
    lpwndpl->showCmd = w->isMinimized() ? SW_SHOWMINIMIZED : w->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT { -1, -1 };
    lpwndpl->ptMaxPosition = POINT { -1, -1 };
    // A window never shown in its normal state has no normal geometry yet: its geometry is that.
    QRect normal
        = w->normalGeometry().isValid() && (w->isMaximized() || w->isMinimized()) ? w->normalGeometry() : w->geometry();
    // RECT's right and bottom are exclusive: left 10 and width 100 give 110, where QRect::right()
    // would give 109.
    lpwndpl->rcNormalPosition
        = RECT { normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height() };
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    if (!IsLiveWindow(hWnd) || !hWnd->widget || !lpwndpl)
        return FALSE;
    QWidget* w = hWnd->windowClass->FrameWidget(hWnd);
    const RECT& r = lpwndpl->rcNormalPosition;
    // The window leaves the special state first, so that the rectangle becomes its normal
    // geometry; ShowWindow then applies showCmd.
    if (w->isMaximized() || w->isMinimized())
        w->showNormal();
    w->setGeometry(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    ShowWindow(hWnd, int(lpwndpl->showCmd));
    return TRUE;
}
