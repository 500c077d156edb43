#pragma once
// The wait cursor for the life of the object (CWinApp::DoWaitCursor 1 on making, -1 on going).
#include "platform/base/WinTypes.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something replaced it.
    void Restore();
};

// Our own: the process's wait-cursor count behind CWinApp::DoWaitCursor, for code that runs without
// an application object too. 1 begins (the first shows the wait cursor over every window), -1 ends
// (the last one brings the normal cursors back), 0 shows the wait cursor again while one is begun.
void AfxDoWaitCursor(int nCode);
// The number of wait cursors begun and not yet ended.
int AfxGetWaitCursorCount();
// Our own: the application's DoWaitCursor, or the process's count when there is no application object.
void AfxAppWaitCursor(int nCode);
