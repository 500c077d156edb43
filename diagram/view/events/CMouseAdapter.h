#pragma once
// A mouse listener that handles nothing: every handler answers FALSE. It lives inside its owner, so
// its count does nothing (AddRef and Release answer 1). Owners override the handlers they need.
#include "diagram/view/events/CEventListenerBase.h"

class CMouseAdapter : public CEventListenerBase<IMouseListener> {
public:
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Answers IMouseListener and IEventListener.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

    BOOL OnLButtonDown(UINT, CPoint) override { return FALSE; }
    BOOL OnLButtonUp(UINT, CPoint) override { return FALSE; }
    BOOL OnLButtonDblClk(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonDown(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonUp(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonDblClk(UINT, CPoint) override { return FALSE; }
    BOOL OnMouseMove(UINT, CPoint) override { return FALSE; }
    BOOL OnSetCursor(HWND, UINT, UINT) override { return FALSE; }
};
