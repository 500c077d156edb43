// The arrangement commands of the menus: rotating and flipping, nudging, aligning, spacing, giving the
// same size, ordering, grouping and ungrouping. Each works on the selected components that may take
// part (the gesture members while it runs) and records one command; with no such member nothing runs,
// so no empty step enters the history.
#include "diagram/edit/CODController.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/WinUser.h"

template <class RUN> void CODController::WithMembers(const CODComponentSet& comps, RUN run)
{
    if (comps.GetCount() == 0)
        return;
    SetMembers(comps);
    run(m_members);
    ReleaseMembers(m_members);
}

void CODController::OnRotate(int nDirection)
{
    CODComponentSet comps;
    GetRotatableComponents(comps);
    // Left is counter-clockwise on the screen whichever way the logical y axis points.
    const int nAngle = nDirection * 900 * m_pViewport->GetYAxisDirection();
    WithMembers(comps, [&](const CODComponentSet& members) { DoRotate(&members, nAngle); });
}

void CODController::OnFlip(int nVertical)
{
    CODComponentSet comps;
    GetRotatableComponents(comps);
    WithMembers(comps, [&](const CODComponentSet& members) {
        DoScale(&members, nVertical ? 1.0f : -1.0f, nVertical ? -1.0f : 1.0f, 8);
    });
}

void CODController::OnNudge(int nDirection)
{
    // While a text is typed in place, the arrows move its caret.
    static const UINT kKeys[] = { VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT };
    if (CODTextCompEdit* pEdit = m_pEditedText ? m_pEditedText->GetEditControl() : nullptr) {
        pEdit->SendMessage(WM_KEYDOWN, kKeys[nDirection], 1);
        return;
    }
    const int nStep = GetKeyState(VK_SHIFT) < 0 ? 5 : 1;
    const int nDown = nStep * m_pViewport->GetYAxisDirection();
    static const int kDx[] = { 0, 0, -1, 1 };
    const int dx = kDx[nDirection] * nStep;
    const int dy = nDirection == kNudgeUp ? -nDown : nDirection == kNudgeDown ? nDown : 0;
    CODComponentSet comps;
    GetMovableComponents(comps);
    WithMembers(comps, [&](const CODComponentSet& members) { DoMove(&members, dx, dy); });
}

void CODController::OnAlign(int nKind)
{
    // The model's top (kind 0) is the screen's bottom when its y axis points up.
    if (m_pViewport->GetYAxisDirection() < 0 && (nKind == 0 || nKind == 2))
        nKind = 2 - nKind;
    CODComponentSet comps;
    GetMovableComponents(comps);
    WithMembers(comps, [&](const CODComponentSet& members) { DoAlign(&members, nKind); });
}

void CODController::OnSpace(int nVertical)
{
    CODComponentSet comps;
    GetMovableComponents(comps);
    WithMembers(comps, [&](const CODComponentSet& members) {
        if (nVertical)
            DoSpaceDown(&members);
        else
            DoSpaceAcross(&members);
    });
}

void CODController::OnSameSize(int nWhat)
{
    CODComponent* pLast = GetLastSelected();
    if (!pLast)
        return;
    const CSize size = pLast->GetSize();
    CODComponentSet comps;
    GetMovableComponents(comps);
    WithMembers(comps, [&](const CODComponentSet& members) {
        if (nWhat == 0)
            DoSameWidth(&members, size.cx);
        else if (nWhat == 1)
            DoSameHeight(&members, size.cy);
        else
            DoSameSize(&members, size);
    });
}

void CODController::OnOrder(int nKind)
{
    CODComponentSet comps;
    comps.Copy(m_selection);
    DoOrder(&comps, nKind);
}

void CODController::OnGroup(int)
{
    CODComponentSet comps;
    comps.Copy(m_selection);
    DoGroup(&comps);
}

void CODController::OnUngroup(int)
{
    CODComponentSet comps;
    comps.Copy(m_selection);
    DoUngroup(&comps);
}
