/*
 * Routes commands, state queries and notifications to member functions by walking the message maps
 * from the object's own class up through its bases. OnCmdMsg finds the first matching entry, and
 * AfxDispatchCmdMsg casts the entry's stored pointer back to the signature it names and calls it.
 * The map of CCmdTarget itself is empty and has no base, so the walk ends there.
 */
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/app/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The entry loop stops only at AfxSig_end, so even an empty map needs this entry.
const AFX_MSGMAP_ENTRY kNoEntries[] = { { 0, 0, 0, 0, AfxSig_end, nullptr } };
const AFX_MSGMAP kCmdTargetMap = { nullptr, kNoEntries };

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kCmdTargetMap; }

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL AfxDispatchCmdMsg(CCmdTarget* target, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT nSig)
{
    switch (nSig) {
    case AfxSig_vv:
        (target->*pfn)();
        return TRUE;
    case AfxSig_vw:
        (target->*AfxMsgHandler<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    // A handler that returns BOOL decides itself whether the command counts as handled; FALSE lets
    // the caller offer it elsewhere.
    case AfxSig_bv:
        return (target->*AfxMsgHandler<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSig_bw:
        return (target->*AfxMsgHandler<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSig_cmdui: {
        // A handler that cannot tell the state (a frame asked about a bar it does not have) lets the
        // next target answer.
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so that a ContinueRouting left from an earlier target does not
        // count for this one.
        pCmdUI->m_bContinueRouting = FALSE;
        (target->*AfxMsgHandler<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSig_notify: {
        auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
        (target->*AfxMsgHandler<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(notify->pNMHDR, notify->pResult);
        return TRUE;
    }
    default:
        (void)nCode;
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message rides in the high word: WM_NOTIFY, or a notification reflected back to the control
    // that sent it (WM_REFLECT_BASE + WM_COMMAND or + WM_NOTIFY).
    UINT message = WM_COMMAND;
    UINT code = UINT(nCode);
    // A state query is kept whole. MAKELONG(5, WM_NOTIFY) splits into the message WM_NOTIFY and
    // the code 5.
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) != 0) {
        message = HIWORD(code);
        code = LOWORD(code);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            // Notification codes may be negative, and packing keeps only 16 bits of them: -2
            // arrives as 0xFFFE, so the entry's code is cut to its low word as well.
            UINT entryCode = message == WM_COMMAND ? e->nCode : LOWORD(e->nCode);
            if (e->nMessage != message || entryCode != code || nID < e->nID || nID > e->nLastID)
                continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pmf = e->pfn;
                return TRUE;
            }
            // The first match settles the answer: when its handler returns FALSE, later entries
            // and base maps are not tried.
            return AfxDispatchCmdMsg(this, nID, nCode, e->pfn, pExtra, e->nSig);
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() { AfxAppWaitCursor(1); }

void CCmdTarget::EndWaitCursor() { AfxAppWaitCursor(-1); }

void CCmdTarget::RestoreWaitCursor() { AfxAppWaitCursor(0); }
