#pragma once
// The modeless "Export Image" panel shown while the picture export builds a picture. As CWaitAwhile:
// no fields, no handlers, no window in a run nobody watches.
#include "platform/ui/dialogs/CDialog.h"

class CWaitImage : public CDialog {
public:
    enum { IDD = 103 };
    // Creates and shows the panel over the parent.
    explicit CWaitImage(CWnd* pParent = nullptr);
};
