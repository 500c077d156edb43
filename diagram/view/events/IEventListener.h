/*
 * Declares the receiving side of event dispatch as abstract interfaces: a router offers an event
 * through HandleEvent, and the family handlers take the message parameters already decoded. The
 * families derive from IEventListener non-virtually, so a class that implements two of them has
 * two IEventListener bases and must pick one when it is added to a router.
 */
#pragma once
// The listeners that events dispatch themselves to. An event asks the listener for the interface of
// its family (IQueryGuid) and calls the handler of its message; every handler answers TRUE when it
// handled the event.
#include "diagram/base/IEvent.h"
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/CPoint.h"
#include "platform/ui/WinUser.h"

class CCmdUI;
class CDC;

// {E23EB3AA-37AD-41F8-9BE4-594D72118510}
DEFINE_GUID(IID_IEventListener, 0xE23EB3AA, 0x37AD, 0x41F8, 0x9B, 0xE4, 0x59, 0x4D, 0x72, 0x11, 0x85, 0x10);
// {F6D393EC-87E9-474E-AD7F-81802A500DE9}
DEFINE_GUID(IID_IMouseListener, 0xF6D393EC, 0x87E9, 0x474E, 0xAD, 0x7F, 0x81, 0x80, 0x2A, 0x50, 0x0D, 0xE9);
// {E45A751E-6D74-43A9-9BB1-3AAA22D203FD}
DEFINE_GUID(IID_IKeyboardListener, 0xE45A751E, 0x6D74, 0x43A9, 0x9B, 0xB1, 0x3A, 0xAA, 0x22, 0xD2, 0x03, 0xFD);
// {CC41A9ED-4F05-48A7-8FCC-6D4A766A3AA8}
DEFINE_GUID(IID_IWindowListener, 0xCC41A9ED, 0x4F05, 0x48A7, 0x8F, 0xCC, 0x6D, 0x4A, 0x76, 0x6A, 0x3A, 0xA8);
// {57C5F5F4-4573-4558-9305-92F417CCD998}
DEFINE_GUID(IID_IScrollListener, 0x57C5F5F4, 0x4573, 0x4558, 0x93, 0x05, 0x92, 0xF4, 0x17, 0xCC, 0xD9, 0x98);
// {5F80FD08-7654-4C54-846B-F251F288BE59}
DEFINE_GUID(IID_ICommandListener, 0x5F80FD08, 0x7654, 0x4C54, 0x84, 0x6B, 0xF2, 0x51, 0xF2, 0x88, 0xBE, 0x59);

class IEventListener : public IRefCount, public IQueryGuid {
public:
    // IEventRouterImpl calls this on its listed listeners even after another one has answered
    // TRUE, so an implementation cannot assume that the event is still unhandled.
    virtual BOOL HandleEvent(IEvent* pEvent) = 0;
};

class IMouseListener : public IEventListener {
public:
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnRButtonUp(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnRButtonDblClk(UINT nFlags, CPoint pt) = 0;
    virtual BOOL OnMouseMove(UINT nFlags, CPoint pt) = 0;
    // WM_SETCURSOR carries no position, so this handler gets no point, unlike the others here.
    virtual BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT nMessage) = 0;
};

class IWindowListener : public IEventListener {
public:
    virtual BOOL OnCreate(LPCREATESTRUCT lpCreateStruct) = 0;
    virtual BOOL OnDestroy() = 0;
    virtual BOOL OnSize(UINT nType, int cx, int cy) = 0;
    virtual BOOL OnEraseBkgnd(CDC* pDC) = 0;
    // Takes the raw wParam, as IWindowPaintEvent adds no accessor.
    virtual BOOL OnPaint(WPARAM wParam) = 0;
    // Timer events are not filtered by id before they arrive: compare nIDEvent with your own
    // timer's.
    virtual BOOL OnTimer(UINT_PTR nIDEvent) = 0;
};

class IKeyboardListener : public IEventListener {
public:
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    // nChar is a character here and in the other Char handlers, but a virtual key in the KeyDown
    // and KeyUp ones.
    virtual BOOL OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnSysDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
};

class IScrollListener : public IEventListener {
public:
    // By the Win32 rules nPos counts only for the thumb codes, and hScrollBar is null for a
    // window's standard scroll bar.
    virtual BOOL OnHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) = 0;
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) = 0;
};

class ICommandListener : public IEventListener {
public:
    virtual BOOL OnCmdUpdate(CCmdUI* pCmdUI) = 0;
    virtual BOOL OnCommand(UINT nID, int nCode) = 0;
};
