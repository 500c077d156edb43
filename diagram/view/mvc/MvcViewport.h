#pragma once
// A viewport in a window. Its holder (the view) offers it every window message and command: the
// controller holding the mouse capture gets a message first, then the viewport's event factory makes
// an event for its router, and what no event handled goes to the viewport's own controller (a mouse
// message only when it lies inside the viewport). Conversions through a device context use the
// window's client DC prepared for the viewport.
#include "diagram/view/mvc/CMvcViewport.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/MessageMap.h"

class CEventFactory;
class CWnd;

class MvcViewport : public CMvcViewport {
public:
    // The client device context of a viewport's window (the screen's while it has no window), prepared
    // for the viewport's full mapping when asked. Made on the stack for one measurement or drawing.
    class DC : public CClientDC {
    public:
        DC(MvcViewport* pViewport, BOOL bPrepare);
    };

    MvcViewport() = default;

    using CMvcVisualPart::Create;
    // Stores the window and the container, then Initialize.
    virtual BOOL Create(CWnd* pWnd, CMvcVisualPart* pContainer);
    virtual CWnd* GetWindow() const { return m_pWnd; }
    // Inside the visible area converted to device units (left and top inclusive).
    virtual BOOL ContainsPoint(const CPoint& ptDevice);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // The window's update rectangle (device units); FALSE when there is none.
    virtual BOOL GetUpdateRect(CRect& rc, BOOL bErase);
    // Called before the window is repainted from an off-screen image, and after, with the same DC.
    virtual void PrePaint(CDC*) { }
    virtual void PostPaint(CDC*) { }
    virtual CEventFactory* GetEventFactory() { return nullptr; }

    // Creates the controller and attaches it to the window; TRUE when both succeed.
    BOOL Initialize() override;
    // Widened by one unit right and down, converted to device units and invalidated in the window.
    void InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate) override;
    CSize GetLogSize() override;
    void LPtoDPSize(CSize& size) override;
    void LPtoDPRect(CRect& rc) override;
    void LPtoDPPoints(POINT* pPoints, int nCount) override;
    void DPtoLPSize(CSize& size) override;
    void DPtoLPRect(CRect& rc) override;
    void DPtoLPPoints(POINT* pPoints, int nCount) override;

private:
    CPoint ClientPointOf(UINT message, LPARAM lParam) const;

    CWnd* m_pWnd = nullptr; // not owned
};
