#pragma once
// A modeless panel that asks the person to wait while a command file builds a chart. It has no fields
// and no handlers of its own; its window goes with the object. In a run nobody watches no window is made: the
// progress goes to standard error instead.
#include "platform/ui/dialogs/CDialog.h"

class CWaitAwhile : public CDialog {
public:
    enum { IDD = 150 };
    // Creates and shows the panel over the parent (none: a top-level panel).
    explicit CWaitAwhile(CWnd* pParent = nullptr);
};
