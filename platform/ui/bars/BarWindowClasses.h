#pragma once
// The bar controls as window classes (not for callers outside platform/ui): the tool bar is a QToolBar
// that docks in its frame's QMainWindow, the status bar a QStatusBar drawing its parts and their
// texts.
#include "platform/ui/bars/CommCtrl.h"

class QStatusBar;
class QToolBar;

// The QToolBar of a tool bar window, or null.
QToolBar* ToolBarWidget(HWND hwnd);
// The QStatusBar of a status bar window, or null.
QStatusBar* StatusBarWidget(HWND hwnd);
