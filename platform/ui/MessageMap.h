#pragma once
// Message maps: static tables, built by the macros below, that tie a window message, a command id or
// a control notification to a member function with the class library's handler signature. A class
// declares its table with DECLARE_MESSAGE_MAP() and defines it between BEGIN_MESSAGE_MAP(Class, Base)
// and END_MESSAGE_MAP(); the tables of its bases are searched after its own.
//
// Handler signatures (the names callers use):
//   ON_WM_CREATE            int OnCreate(LPCREATESTRUCT)
//   ON_WM_DESTROY           void OnDestroy()
//   ON_WM_PAINT             void OnPaint()
//   ON_WM_ERASEBKGND        BOOL OnEraseBkgnd(CDC*)
//   ON_WM_SIZE              void OnSize(UINT type, int cx, int cy)
//   ON_WM_xBUTTONyyy, ON_WM_MOUSEMOVE   void OnXxx(UINT flags, CPoint point)
//   ON_WM_MOUSEWHEEL        BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
//   ON_WM_SETCURSOR         BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message)
//   ON_WM_CONTEXTMENU       void OnContextMenu(CWnd* window, CPoint screenPoint)
//   ON_WM_KEYDOWN/KEYUP/CHAR/SYSKEYDOWN/SYSKEYUP/SYSCHAR   void OnXxx(UINT key, UINT repeat, UINT flags)
//   ON_WM_TIMER             void OnTimer(UINT_PTR id)
//   ON_WM_CTLCOLOR          HBRUSH OnCtlColor(CDC*, CWnd* control, UINT ctlColor): for WM_CTLCOLOR and
//                           for each of WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC (ctlColor CTLCOLOR_*)
//   ON_WM_HSCROLL/VSCROLL   void OnXScroll(UINT code, UINT pos, CScrollBar* bar)
//   ON_WM_SETFOCUS/KILLFOCUS, ON_WM_CAPTURECHANGED   void OnXxx(CWnd* other)
//   ON_WM_CLOSE             void OnClose()
//   ON_WM_SIZING            void OnSizing(UINT edge, LPRECT screenRect): the user drags an edge; the
//                           handler may change the rectangle the window is given
//   ON_WM_INITMENUPOPUP     void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu)
//   ON_MESSAGE(msg, f)      LRESULT f(WPARAM, LPARAM)
//   ON_COMMAND(id, f)       void f()
//   ON_COMMAND_RANGE(a, b, f)   void f(UINT id)
//   ON_COMMAND_EX_RANGE(a, b, f)   BOOL f(UINT id)  (FALSE: the command goes on to the next target)
//   ON_UPDATE_COMMAND_UI(id, f), ON_UPDATE_COMMAND_UI_RANGE(a, b, f)   void f(CCmdUI*)  (a handler that
//                           calls CCmdUI::ContinueRouting leaves the state to the next target)
//   ON_CONTROL(code, id, f), ON_EN_CHANGE(id, f) ...   void f()
//   ON_NOTIFY(code, id, f)  void f(NMHDR*, LRESULT*)
//   ON_BN_CLICKED(id, f), ON_LBN_SELCHANGE(id, f), ON_CBN_SELCHANGE(id, f) ...   void f()
//   ON_CONTROL_RANGE(code, a, b, f)   void f(UINT id)
//   In a control's own map, for the notifications it sent to its parent (CWnd::OnChildNotify):
//   ON_CONTROL_REFLECT(code, f)    void f()  (the parent's handlers do not see it)
//   ON_CONTROL_REFLECT_EX(code, f) BOOL f()  (FALSE lets the parent's handlers see it too)
//   ON_NOTIFY_REFLECT(code, f)     void f(NMHDR*, LRESULT*)
#include "platform/base/CPoint.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/controls/WinControls.h"

#include <bit>

class CCmdTarget;
class CCmdUI;
class CDC;
class CMenu;
class CScrollBar;
class CWnd;

typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CWnd::*AFX_PMSGW)();

// The signatures the dispatcher knows.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_vv, // void ()
    AfxSig_vw, // void (UINT)
    AfxSig_is, // int (LPCREATESTRUCT)
    AfxSig_bD, // BOOL (CDC*)
    AfxSig_vwii, // void (UINT, int, int)
    AfxSig_vwp, // void (UINT, CPoint)
    AfxSig_bwsp, // BOOL (UINT, short, CPoint)
    AfxSig_bWww, // BOOL (CWnd*, UINT, UINT)
    AfxSig_vWp, // void (CWnd*, CPoint)
    AfxSig_vwww, // void (UINT, UINT, UINT)
    AfxSig_vt, // void (UINT_PTR)
    AfxSig_hDWw, // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_vwwS, // void (UINT, UINT, CScrollBar*)
    AfxSig_vW, // void (CWnd*)
    AfxSig_vMwb, // void (CMenu*, UINT, BOOL)
    AfxSig_lwl, // LRESULT (WPARAM, LPARAM)
    AfxSig_cmdui, // void (CCmdUI*)
    AfxSig_notify, // void (NMHDR*, LRESULT*)
    AfxSig_bv, // BOOL ()
    AfxSig_bw, // BOOL (UINT)
    AfxSig_vwR, // void (UINT, LPRECT)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message; WM_COMMAND or WM_NOTIFY for commands and notifications
    UINT nCode; // CN_COMMAND, CN_UPDATE_COMMAND_UI or a control notification code
    UINT nID; // first command or control id
    UINT nLastID; // last one
    UINT nSig; // AfxSig
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

template<typename T>
T AfxMsgHandler(AFX_PMSG pfn)
{
    return std::bit_cast<T>(pfn);
}

// What OnCmdMsg fills in instead of calling, when asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// pExtra of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

#define DECLARE_MESSAGE_MAP()                                                                                       \
protected:                                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                \
    {                                                                                                              \
        typedef theClass ThisClass;                                                                                \
        typedef baseClass TheBaseClass;                                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                           \
    { 0, 0, 0, 0, AfxSig_end, nullptr }                                                                            \
    }                                                                                                              \
    ;                                                                                                              \
    static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] };               \
    return &messageMap;                                                                                            \
    }

// A handler of the given member-function type, stored as the table's generic pointer (all member
// function pointers have one size and layout); AfxMsgHandler gives it back as its own type.
#define KEL_MSG_PFN(type, member) std::bit_cast<AFX_PMSG>(static_cast<type>(member))
#define KEL_ON_WM(message, sig, type, member) { message, 0, 0, 0, sig, KEL_MSG_PFN(type, &ThisClass::member) },

#define ON_WM_CREATE() KEL_ON_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() KEL_ON_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() KEL_ON_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() KEL_ON_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() KEL_ON_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_ERASEBKGND() KEL_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() KEL_ON_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_SIZING() KEL_ON_WM(WM_SIZING, AfxSig_vwR, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOUSEMOVE() KEL_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() KEL_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() KEL_ON_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KEL_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KEL_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() KEL_ON_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KEL_ON_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KEL_ON_WM(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() KEL_ON_WM(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MOUSEWHEEL() KEL_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_SETCURSOR() KEL_ON_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CONTEXTMENU() KEL_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_KEYDOWN() KEL_ON_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() KEL_ON_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() KEL_ON_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() KEL_ON_WM(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() KEL_ON_WM(WM_SYSKEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() KEL_ON_WM(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_TIMER() KEL_ON_WM(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_CTLCOLOR() KEL_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_HSCROLL() KEL_ON_WM(WM_HSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() KEL_ON_WM(WM_VSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SETFOCUS() KEL_ON_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() KEL_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() KEL_ON_WM(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_INITMENUPOPUP()                                                                                       \
    KEL_ON_WM(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)

#define ON_MESSAGE(message, memberFxn)                                                                              \
    { message, 0, 0, 0, AfxSig_lwl, KEL_MSG_PFN(LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn) },

#define ON_COMMAND(id, memberFxn)                                                                                   \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, KEL_MSG_PFN(void (CCmdTarget::*)(), &ThisClass::memberFxn) },
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                     \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw,                                                \
        KEL_MSG_PFN(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                  \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_bw,                                                \
        KEL_MSG_PFN(BOOL (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                         \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSig_cmdui,                                       \
        KEL_MSG_PFN(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn) },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                           \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSig_cmdui,                                   \
        KEL_MSG_PFN(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn) },
#define ON_CONTROL(code, id, memberFxn)                                                                             \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vv, KEL_MSG_PFN(void (CCmdTarget::*)(), &ThisClass::memberFxn) },
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                               \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vw,                                              \
        KEL_MSG_PFN(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                         \
    { WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(code), 0, 0, AfxSig_vv,                                            \
        KEL_MSG_PFN(void (CCmdTarget::*)(), &ThisClass::memberFxn) },
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                                      \
    { WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(code), 0, 0, AfxSig_bv,                                            \
        KEL_MSG_PFN(BOOL (CCmdTarget::*)(), &ThisClass::memberFxn) },
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                          \
    { WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(code), 0, 0, AfxSig_notify,                                         \
        KEL_MSG_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn) },
#define ON_NOTIFY(code, id, memberFxn)                                                                              \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_notify,                                               \
        KEL_MSG_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn) },
