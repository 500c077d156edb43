#pragma once
// The frame of a chart window: maximised, with the document's title in its caption.
#include "platform/ui/frames/CMDIChildWnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame() = default;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
