#pragma once
// The full-screen view of a frame: the frame fills the screen without its menu bar, tool bars and
// status bar, and a small floating bar offers one button that leaves the view again. Leaving brings
// back the window state and the bars that were shown before.
#include "platform/base/CString.h"
#include "platform/ui/WinUser.h"

#include <QPointer>
#include <vector>

class CFrameWnd;
class QToolBar;
class QWidget;

// Styles of the full-screen view.
#define FSVIEW_CLOSEBAR 0x0001 // show the floating bar with the button that leaves the view
#define FSVIEW_HIDEMENU 0x0002 // hide the frame's menu bar too

class CFullScreenView {
public:
    CFullScreenView() = default;
    ~CFullScreenView();
    CFullScreenView(const CFullScreenView&) = delete;
    CFullScreenView& operator=(const CFullScreenView&) = delete;

    // Enters (bOn) or leaves the view of the frame; the bar's button has the title as its text and
    // sends nCloseCommand to the frame. Entering twice or leaving when not in the view does nothing.
    void SetFSMode(CFrameWnd* pFrame, BOOL bOn, LPCTSTR lpszBarTitle = "Close Full Screen",
        UINT nStyle = FSVIEW_CLOSEBAR | FSVIEW_HIDEMENU, UINT nCloseCommand = 0);
    BOOL GetFSMode() const { return m_bOn; }

private:
    BOOL m_bOn = FALSE;
    CFrameWnd* m_pFrame = nullptr;
    bool m_wasMaximized = false;
    bool m_menuShown = true;
    std::vector<QPointer<QWidget>> m_hiddenBars;
    QPointer<QToolBar> m_closeBar;
};
