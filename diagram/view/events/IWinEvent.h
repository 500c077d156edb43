#pragma once
// The events a viewport makes of window messages for its listeners. Every window event carries its
// message with both parameters and a result; each family adds accessors that decode the parameters.
// An event starts with one reference, held by whoever made it.
#include "diagram/base/IEvent.h"
#include "diagram/base/IQueryGuid.h"
#include "platform/base/CPoint.h"
#include "platform/ui/WinUser.h"

class CCmdUI;
class CDC;

// {927EBBF2-C588-4A31-BB2F-C2F4B7C2D1D2}
DEFINE_GUID(IID_IWinEvent, 0x927EBBF2, 0xC588, 0x4A31, 0xBB, 0x2F, 0xC2, 0xF4, 0xB7, 0xC2, 0xD1, 0xD2);
// {0F5F5DE3-B582-4539-9145-E749250F2FDA}
DEFINE_GUID(IID_IMouseEvent, 0x0F5F5DE3, 0xB582, 0x4539, 0x91, 0x45, 0xE7, 0x49, 0x25, 0x0F, 0x2F, 0xDA);
// {1DEB62B4-C0FD-420D-A16C-D8B14624099B}
DEFINE_GUID(IID_IMouseSetCursorEvent, 0x1DEB62B4, 0xC0FD, 0x420D, 0xA1, 0x6C, 0xD8, 0xB1, 0x46, 0x24, 0x09, 0x9B);
// {CB724DB4-B842-4F28-BD9D-6397A2647739}
DEFINE_GUID(IID_IKeyboardEvent, 0xCB724DB4, 0xB842, 0x4F28, 0xBD, 0x9D, 0x63, 0x97, 0xA2, 0x64, 0x77, 0x39);
// {4A8B5B9A-F543-4498-8611-F5B2242A98C9}
DEFINE_GUID(IID_IScrollEvent, 0x4A8B5B9A, 0xF543, 0x4498, 0x86, 0x11, 0xF5, 0xB2, 0x24, 0x2A, 0x98, 0xC9);
// {64B5F6E7-7371-49CB-B985-F9D7FE333D43}
DEFINE_GUID(IID_IWindowCreateEvent, 0x64B5F6E7, 0x7371, 0x49CB, 0xB9, 0x85, 0xF9, 0xD7, 0xFE, 0x33, 0x3D, 0x43);
// {B9465652-A832-43DE-AF36-B1D4ED0447F6}
DEFINE_GUID(IID_IWindowSizeEvent, 0xB9465652, 0xA832, 0x43DE, 0xAF, 0x36, 0xB1, 0xD4, 0xED, 0x04, 0x47, 0xF6);
// {BBE5C827-85B9-46FE-B4FD-843080DDC99B}
DEFINE_GUID(IID_IWindowPaintEvent, 0xBBE5C827, 0x85B9, 0x46FE, 0xB4, 0xFD, 0x84, 0x30, 0x80, 0xDD, 0xC9, 0x9B);
// {2C995397-0840-4C41-97DB-55F52BC5E1CE}
DEFINE_GUID(IID_IWindowEraseBkgndEvent, 0x2C995397, 0x0840, 0x4C41, 0x97, 0xDB, 0x55, 0xF5, 0x2B, 0xC5, 0xE1, 0xCE);
// {51B6B093-667A-4F4A-A57B-EAC12BB5ABC2}
DEFINE_GUID(IID_IWindowTimerEvent, 0x51B6B093, 0x667A, 0x4F4A, 0xA5, 0x7B, 0xEA, 0xC1, 0x2B, 0xB5, 0xAB, 0xC2);
// {0C04E05E-BC2B-4996-A2ED-16E4900153AE}
DEFINE_GUID(IID_ICommandEvent, 0x0C04E05E, 0xBC2B, 0x4996, 0xA2, 0xED, 0x16, 0xE4, 0x90, 0x01, 0x53, 0xAE);
// {8EFDB861-D636-4BB6-8D71-23FEDED2720F}
DEFINE_GUID(IID_ICommandQueryEvent, 0x8EFDB861, 0xD636, 0x4BB6, 0x8D, 0x71, 0x23, 0xFE, 0xDE, 0xD2, 0x72, 0x0F);

class IWinEvent : public IEvent, public IQueryGuid {
public:
    virtual UINT GetMessageID() const = 0;
    virtual WPARAM GetWParam() const = 0;
    virtual void SetWParam(WPARAM wParam) = 0;
    virtual LPARAM GetLParam() const = 0;
    virtual void SetLParam(LPARAM lParam) = 0;
    virtual LRESULT GetResult() const = 0;
    virtual void SetResult(LRESULT lResult) = 0;
};

// WM_MOUSEMOVE to WM_RBUTTONDBLCLK. The point is in the window's client coordinates; under capture it
// may lie left of or above the window and is then negative.
class IMouseEvent : public IWinEvent {
public:
    virtual CPoint GetPoint() const = 0;
    virtual void SetPoint(const CPoint& pt) = 0;
    // Whether wParam holds any of the MK_ bits of the mask.
    virtual BOOL TestKeys(UINT nMask) const = 0;
};

class IMouseSetCursorEvent : public IWinEvent {
public:
    virtual HWND GetWindow() const = 0;
    virtual UINT GetHitTest() const = 0;
    virtual UINT GetMouseMessage() const = 0;
};

class IKeyboardEvent : public IWinEvent {
public:
    // The virtual key, or the character for the character messages.
    virtual UINT GetKey() const = 0;
    virtual UINT GetRepeatCount() const = 0;
    virtual UINT GetKeyFlags() const = 0;
    virtual UINT GetScanCode() const = 0;
};

class IScrollEvent : public IWinEvent {
public:
    virtual UINT GetScrollCode() const = 0;
    virtual UINT GetPosition() const = 0;
    virtual HWND GetScrollBar() const = 0;
};

class IWindowCreateEvent : public IWinEvent {
public:
    virtual LPCREATESTRUCT GetCreateStruct() const = 0;
};

class IWindowSizeEvent : public IWinEvent {
public:
    virtual UINT GetSizeType() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};

class IWindowPaintEvent : public IWinEvent { };

class IWindowEraseBkgndEvent : public IWinEvent {
public:
    virtual CDC* GetDC() const = 0;
};

class IWindowTimerEvent : public IWinEvent {
public:
    virtual UINT_PTR GetTimerID() const = 0;
};

class ICommandEvent : public IWinEvent {
public:
    virtual UINT GetCommandID() const = 0;
    virtual int GetNotifyCode() const = 0;
    virtual HWND GetControl() const = 0;
    // Each keeps the other half of wParam.
    virtual void SetCommandID(UINT nID) = 0;
    virtual void SetNotifyCode(int nCode) = 0;
    virtual void SetControl(HWND hWnd) = 0;
};

// A request for a command's state (not a window message).
class ICommandQueryEvent : public IEvent, public IQueryGuid {
public:
    virtual CCmdUI* GetCmdUI() const = 0;
    virtual void SetCmdUI(CCmdUI* pCmdUI) = 0;
};
