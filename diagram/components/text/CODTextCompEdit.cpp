/*
 * Catches the keys that end or abandon in-place editing before they are dispatched, and reports
 * them to the owner window as WM_NOTIFY codes. The control does not close itself or change the
 * text component; that is left to the receiver.
 */
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/ODPropertyIds.h"

bool CODTextCompEdit::EnterMakesNewLine() const
{
    auto* pMultiline = m_pText ? dynamic_cast<CODIntValueProperty*>(m_pText->FindProperty(OD_PROP_MULTILINE)) : nullptr;
    return pMultiline && pMultiline->GetInt() == 1;
}

void CODTextCompEdit::Notify(UINT nCode)
{
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    NMHDR header { m_hWnd, UINT_PTR(GetDlgCtrlID()), nCode };
    if (pOwner)
        pOwner->SendNotifyMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&header));
}

BOOL CODTextCompEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd)
        return CEdit::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_RETURN:
        // FALSE lets the key go on to the edit control, which then breaks the line.
        if (EnterMakesNewLine())
            return FALSE;
        Notify(kNotifyEndEdit);
        return TRUE;
    case VK_ESCAPE:
        Notify(kNotifyCancelEdit);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // The key is handled at once, and TRUE stops its normal dispatch, so the caret does not
        // move twice.
        DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    default:
        return CEdit::PreTranslateMessage(pMsg);
    }
}
