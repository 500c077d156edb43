// The controller's mouse handlers by state, the select press and click selection, undo and redo.
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/components/windows/CODWndComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"

// Runs mouse gestures as a state machine on m_nState: a press starts a gesture from a ready state,
// moves begin and track it, and the release ends it or treats it as a click. Button and move
// handlers return at once outside design mode. The select press tries handles, then vertices, then
// components, and leaves m_pHitComp and m_bClickOnSelected for EndClick to use on release. Shift
// and Control replay the last mouse position through OnMouseMove, so a drag follows the keys
// without the mouse moving. Tab stops and undo act differently depending on design mode and on an
// open text edit.
void CODController::OnLButtonDown(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode() || GiveUpLinkOnPressOutside(point))
        return;
    // Cleared on each press that gets this far, so a flag left by a press that became a drag
    // cannot make a later EndClick narrow the selection.
    m_bClickOnSelected = FALSE;
    m_ptButtonDown = point;
    // m_ptButtonDown keeps the message's coordinates while m_ptCurrent is logical; the two must
    // not be mixed.
    m_ptCurrent = ToLogical(point);
    switch (m_nState) {
    case kSelectReady:
    // The last argument is the button: 1 for left, 2 for right.
    case kRotateReady: OnSelectButtonDown(nFlags, point, 1); break;
    case kRectReady: PressRect(nFlags, point); break;
    case kLineReady: PressLine(nFlags, point); break;
    case kPolylineReady: PressPolyline(nFlags, point); break;
    // In a collecting state a press adds a point to the shape already begun instead of starting
    // another.
    case kPolylineCollecting: AddPolylinePoint(nFlags, point); break;
    case kPolygonReady: PressPolygon(nFlags, point); break;
    case kPolygonCollecting: AddPolygonPoint(nFlags, point); break;
    case kPolycurveReady: PressPolycurve(nFlags, point); break;
    case kPolycurveCollecting: AddPolycurvePoint(nFlags, point); break;
    case kClosedCurveReady: PressClosedCurve(nFlags, point); break;
    case kClosedCurveCollecting: AddClosedCurvePoint(nFlags, point); break;
    case kEllipseReady: PressEllipse(nFlags, point); break;
    case kPlaceRectReady: PressPlaceRect(nFlags, point); break;
    case kLinkFirstPort: PressLink(nFlags, point); break;
    case kLinkCollecting: AddLinkPoint(nFlags, point); break;
    case kZoomReady: PressZoom(nFlags, point); break;
    case kPanReady: PressPan(nFlags, point); break;
    // The click-to-place states, such as kPlaceText and kPlacePort, do nothing on the press;
    // OnLButtonUp places the component.
    default: break;
    }
}

void CODController::OnRButtonDown(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode() || GiveUpLinkOnPressOutside(point))
        return;
    // Selects on the press, so that the menu requested by OnRButtonUp finds the component under
    // the mouse already selected.
    if (m_nState == kSelectReady || m_nState == kRotateReady)
        OnSelectButtonDown(nFlags, point, 2);
}

void CODController::OnRButtonUp(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    if (m_nState == kSelectReady || m_nState == kRotateReady) {
        if (CWnd* pWnd = m_pViewport->GetWindow()) {
            // WM_CONTEXTMENU carries screen coordinates, but the point arrives in client ones.
            pWnd->ClientToScreen(&point);
            pWnd->SendMessage(WM_CONTEXTMENU, WPARAM(pWnd->GetSafeHwnd()), MAKELPARAM(point.x, point.y));
        }
        return;
    }
    // In the remaining states the right button cancels the tool instead of opening a menu.
    CancelTool(nFlags, point);
}

void CODController::OnMouseMove(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    // Stored before the state is looked at, so RerunMouseMove has a current position even after
    // moves that no state used.
    m_ptLastMouse = point;
    BOOL bScrolls = TRUE; // the drag states start the auto-scroll timer near the edge
    switch (m_nState) {
    case kSelectReady:
    case kRotateReady:
        SetHoverCursor(nFlags, point);
        bScrolls = FALSE;
        break;
    case kPressedOnNothing:
        // Begin and Track both run on the first move, so the band already reaches this point and
        // does not wait for the next message.
        BeginRubberBand(nFlags, point);
        TrackRubberBand(nFlags, point);
        break;
    case kRubberBand: TrackRubberBand(nFlags, point); break;
    case kRotatePending:
        // Rotate, move and resize only begin on this move; tracking starts with a later one, when
        // the state is kRotating, kMoving or kResizing.
        BeginRotate(nFlags, point);
        bScrolls = FALSE;
        break;
    case kRotating:
        TrackRotate(nFlags, point);
        bScrolls = FALSE;
        break;
    case kMovePending:
        BeginMove(nFlags, point);
        bScrolls = FALSE;
        break;
    case kMoving: TrackMove(nFlags, point); break;
    case kResizePending:
        BeginResize(nFlags, point);
        bScrolls = FALSE;
        break;
    case kResizing: TrackResize(nFlags, point); break;
    case kRectPressed:
        BeginRect(nFlags, point);
        TrackRect(nFlags, point);
        break;
    case kRectDragging: TrackRect(nFlags, point); break;
    case kLinePressed:
        BeginLine(nFlags, point);
        TrackLine(nFlags, point);
        break;
    case kLineDragging: TrackLine(nFlags, point); break;
    case kEllipsePressed:
        BeginEllipse(nFlags, point);
        TrackEllipse(nFlags, point);
        break;
    case kEllipseDragging: TrackEllipse(nFlags, point); break;
    case kPolylinePressed:
        BeginPolyline(nFlags, point);
        TrackPolyline(nFlags, point);
        break;
    case kPolylineCollecting: TrackPolyline(nFlags, point); break;
    case kPolygonPressed:
        BeginPolygon(nFlags, point);
        TrackPolygon(nFlags, point);
        break;
    case kPolygonCollecting: TrackPolygon(nFlags, point); break;
    case kPolycurvePressed:
        BeginPolycurve(nFlags, point);
        TrackPolycurve(nFlags, point);
        break;
    case kPolycurveCollecting: TrackPolycurve(nFlags, point); break;
    case kClosedCurvePressed:
        BeginClosedCurve(nFlags, point);
        TrackClosedCurve(nFlags, point);
        break;
    case kClosedCurveCollecting: TrackClosedCurve(nFlags, point); break;
    case kPlaceRectPressed:
        BeginPlaceRect(nFlags, point);
        TrackPlaceRect(nFlags, point);
        break;
    case kPlaceRectDragging: TrackPlaceRect(nFlags, point); break;
    case kVertexPending: BeginVertexMove(nFlags, point); break;
    case kVertexMoving: TrackVertexMove(nFlags, point); break;
    case kLinkFirstPort:
    case kLinkCollecting: TrackLink(nFlags, point); break;
    case kLinkEndPending:
        BeginLinkEndDrag(nFlags, point);
        bScrolls = FALSE;
        break;
    case kLinkEndDragging: TrackLinkEndDrag(nFlags, point); break;
    case kZoomPressed:
        BeginZoomRect(nFlags, point);
        TrackZoomRect(nFlags, point);
        bScrolls = FALSE;
        break;
    case kZoomRect:
        TrackZoomRect(nFlags, point);
        bScrolls = FALSE;
        break;
    case kPanPressed:
    case kPanning:
        TrackPan(nFlags, point);
        bScrolls = FALSE;
        break;
    default: bScrolls = FALSE; break;
    }
    // Decided anew on each move, so leaving the edge zone or entering a state that does not scroll
    // stops the timer.
    if (bScrolls && IsInAutoScrollZone(point))
        StartAutoScrollTimer();
    else
        StopAutoScrollTimer();
}

// Rebuilds only the Shift and Control flags. MK_LBUTTON is not set even during a drag, so trackers
// reached this way must go by m_nState and not by the button flag.
void CODController::RerunMouseMove()
{
    UINT nFlags = 0;
    // GetKeyState sets the high bit of a signed short while the key is down, hence the test for a
    // negative value.
    if (GetKeyState(VK_SHIFT) < 0)
        nFlags |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        nFlags |= MK_CONTROL;
    OnMouseMove(nFlags, m_ptLastMouse);
}

void CODController::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    // Swallowed here, so the base class does not see Tab.
    case VK_TAB: return;
    case VK_SHIFT:
    case VK_CONTROL:
        if (nRepCnt == 1)
            RerunMouseMove();
        return;
    case VK_ESCAPE:
        // Escape gives up a link under construction. In other states it has no effect here and is
        // not passed to the base class.
        if (m_nState == kLinkFirstPort || m_nState == kLinkCollecting)
            CancelLink();
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (!m_pViewport)
            return;
        if (nChar == VK_PRIOR)
            m_pViewport->ScrollPageBack(1);
        else
            m_pViewport->ScrollPageForward(1);
        m_pViewport->Invalidate(TRUE, FALSE);
        return;
    default: MvcController::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CODController::OnCaptureChanged(CWnd*)
{
    // Our own release clears the captured controller first; still holding it here means another
    // window took the mouse.
    if (GetCapturedController() == this && m_nState == kLinkCollecting)
        CancelLink();
}

void CODController::OnKillFocus(CWnd*)
{
    // A link still waiting for its first port survives the loss of focus; only one that is
    // collecting points is dropped.
    if (m_nState == kLinkCollecting)
        CancelLink();
}

// TRUE means the press was spent on cancelling the link, and both button handlers then return
// without giving it to a tool. PtInRect leaves out the right and bottom edges: with bounds from 0
// to 800, a press at x 799 is inside and one at 800 cancels.
BOOL CODController::GiveUpLinkOnPressOutside(CPoint point)
{
    // The rulers and scroll bars lie in the window but beyond the drawing area.
    if (m_nState != kLinkCollecting || !m_pViewport || m_pViewport->GetBounds().PtInRect(point))
        return FALSE;
    CancelLink();
    return TRUE;
}

void CODController::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Letting go of the key replays the move too, so its effect on a drag ends at once.
    if (nChar == VK_SHIFT || nChar == VK_CONTROL)
        RerunMouseMove();
    else
        MvcController::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CODController::OnLButtonUp(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    // Stopped before the gesture ends, so that the timer cannot scroll on behind a finished drag.
    StopAutoScrollTimer();
    switch (m_nState) {
    // Still pending means that no move came between press and release, so this was a click.
    case kPressedOnNothing:
    case kRotatePending:
    case kMovePending:
    case kResizePending:
    case kVertexPending: EndClick(); break;
    case kRubberBand: EndRubberBand(nFlags, point); break;
    case kRotating: EndRotate(nFlags, point); break;
    case kMoving: EndMove(nFlags, point); break;
    case kResizing: EndResize(nFlags, point); break;
    case kRectPressed: ReleaseRect(nFlags, point); break;
    case kRectDragging: EndRect(nFlags, point); break;
    case kLinePressed: ReleaseLine(nFlags, point); break;
    case kLineDragging: EndLine(nFlags, point); break;
    case kEllipsePressed: ReleaseEllipse(nFlags, point); break;
    case kEllipseDragging: EndEllipse(nFlags, point); break;
    case kPlaceText: PlaceText(nFlags, point); break;
    case kPlaceImage: PlaceImage(nFlags, point); break;
    case kPlacePort: PlacePort(nFlags, point); break;
    case kPlaceByClick:
    // A click where a rectangle was expected places the component as a click would.
    case kPlaceRectPressed: EndPlaceComponent(nFlags, point); break;
    case kPlaceRectDragging: EndPlaceRect(nFlags, point); break;
    case kZoomPressed: ZoomInAtPoint(nFlags, point); break;
    case kZoomRect: EndZoomRect(nFlags, point); break;
    case kPanPressed:
    case kPanning: EndPan(nFlags, point); break;
    case kVertexMoving: EndVertexMove(nFlags, point); break;
    case kLinkEndPending: EndLinkEndClick(nFlags, point); break;
    case kLinkEndDragging: EndLinkEndDrag(nFlags, point); break;
    case kLinkCollecting: ReleaseLink(nFlags, point); break;
    // Polylines, polygons and curves take their points on presses. Their release is ignored and
    // leaves the state alone, so the next move can take the shape from pressed to collecting.
    default: break;
    }
}

// The press of a double click has already added the last point.
void CODController::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    switch (m_nState) {
    // If the first click ended in EndClick, the state is kSelectReady again when the double click
    // arrives, even if rotating was the tool before.
    case kSelectReady: OnComponentDblClick(nFlags, point); break;
    case kPolylineCollecting: EndPolyline(nFlags, point); break;
    case kPolygonCollecting: EndPolygon(nFlags, point); break;
    case kPolycurveCollecting: EndPolycurve(nFlags, point); break;
    case kClosedCurveCollecting: EndClosedCurve(nFlags, point); break;
    case kLinkCollecting: FinishLink(); break;
    default: break;
    }
}

BOOL CODController::OnSelectButtonDown(UINT nFlags, CPoint point, int nButton)
{
    // Ends in-place typing first, before the press can change the selection.
    EndTextEdit();
    const CPoint ptLogical = ToLogical(point);
    m_pViewport->m_ptRemembered = ptLogical;
    // The order matters: handles lie on top of components and must win over them. The first test
    // that succeeds keeps the later ones from running.
    if (HitHandle(nFlags, ptLogical, nButton) || HitInsertVertex(nFlags, ptLogical, nButton)
        || ClickSelect(nFlags, ptLogical, nButton))
        return TRUE;
    // A press that nothing took clears the selection, unless Shift or Control is held.
    if (m_selection.GetCount() > 0 && !(nFlags & (MK_SHIFT | MK_CONTROL))) {
        // ClearSelection empties m_selection, so the old members are copied first for
        // OnSelectionChanged. ReleaseMembers gives back the references taken below.
        CODComponentSet former;
        former.Copy(m_selection);
        // The former members stay alive until they are repainted.
        for (int i = 0; i < former.GetCount(); ++i)
            former.GetAt(i)->AddRef();
        ClearSelection();
        OnSelectionChanged(&former);
        ReleaseMembers(former);
    }
    // Only the left button can go on to a rubber band. A right press keeps the state, so
    // OnRButtonUp still recognises it and asks for the menu.
    if (nButton == 1)
        m_nState = kPressedOnNothing;
    return FALSE;
}

// TRUE means the press was used: the selection changed, a move or rotation is pending, or a right
// press hit a selected component. On FALSE the caller treats the press as one on nothing.
BOOL CODController::ClickSelect(UINT nFlags, const CPoint& ptLogical, int nButton)
{
    CODModel* pModel = GetODModel();
    CODComponent* pHit = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    // Stored even when null, so EndClick cannot act on the component of an earlier press.
    m_pHitComp = pHit;
    if (!pHit)
        return FALSE;
    // Direct children of the model can always be selected; a nested component needs its own
    // permission and the model's.
    const BOOL bSelectable = pHit->GetParent() == pModel || (MaySelect(pHit) && MaySelect(pModel));
    const BOOL bShift = (nFlags & MK_SHIFT) != 0;
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    // Gathers each component whose selected look changes, including one that merely stops or
    // starts being the last selected, for a single notification below.
    CODComponentSet changed;
    BOOL bHandled = FALSE;
    if (m_selection.GetCount() == 0) {
        if (bSelectable) {
            AddToSelection(pHit);
            changed.Add(pHit);
        }
    } else if (!IsSelected(pHit)) {
        if (bSelectable && (bShift || bCtrl)) {
            // Noted before adding, because afterwards GetLastSelected no longer gives the former
            // last one.
            changed.Add(GetLastSelected());
            AddToSelection(pHit);
            changed.Add(pHit);
        } else if (bSelectable) {
            CODComponentSet one;
            one.Add(pHit);
            ReplaceSelection(one, changed);
        }
    } else if (!bCtrl) {
        // A right press on a selected component keeps the whole selection for the menu, and
        // reporting it as handled stops the caller from clearing it. A plain left press only sets
        // m_bClickOnSelected: narrowing to this one waits for EndClick, so a drag can still move
        // them all.
        if (nButton == 2)
            bHandled = TRUE;
        else if (bShift) {
            // Must be asked before the removal. If the last selected one goes, another takes that
            // role and has to be repainted as well.
            const BOOL bWasLast = GetLastSelected() == pHit;
            CODComponentSet one;
            one.Add(pHit);
            // Keeps the component alive in case the selection held the last reference, since it is
            // still used after the removal.
            SmartPtr<CODComponent> hold(pHit);
            RemoveFromSelection(&one);
            changed.Add(pHit);
            if (bWasLast && GetLastSelected())
                changed.Add(GetLastSelected());
            m_nState = kSelectReady;
        } else
            m_bClickOnSelected = TRUE;
    } else if (GetLastSelected() != pHit) {
        // Control on a selected component removes it and adds it again, which makes it the last
        // selected. On the one that is already last, nothing changes.
        changed.Add(GetLastSelected());
        CODComponentSet one;
        one.Add(pHit);
        SmartPtr<CODComponent> hold(pHit);
        RemoveFromSelection(&one);
        AddToSelection(pHit);
        changed.Add(pHit);
    }
    if (changed.GetCount() > 0) {
        OnSelectionChanged(&changed);
        bHandled = TRUE;
    }
    // Runs after the selection is updated, so one press can both select a component and start
    // dragging it. A component just removed with Shift fails IsSelected and starts nothing.
    if (nButton == 1 && IsSelected(pHit)) {
        if (m_nState == kRotateReady && MayRotate(pHit) && MayRotate(pModel)) {
            m_nState = kRotatePending;
            bHandled = TRUE;
        } else if (m_nState == kSelectReady && MayMove(pHit) && MayMove(pModel)) {
            // In-view moves always go through the trackers here (never an OLE drag), so that a moved
            // port links up with the port it lands on.
            m_nState = kMovePending;
            bHandled = TRUE;
        }
    }
    return bHandled;
}

void CODController::EndClick()
{
    ReleaseMouse();
    // Set only by a plain left press on a component that was already selected; since no move
    // followed, the selection now shrinks to that one.
    if (m_bClickOnSelected && m_pHitComp) {
        CODComponentSet one, changed;
        one.Add(m_pHitComp);
        ReplaceSelection(one, changed);
        // The deselected components must outlive OnSelectionChanged; ReleaseMembers then drops
        // these extra references.
        for (int i = 0; i < changed.GetCount(); ++i)
            changed.GetAt(i)->AddRef();
        OnSelectionChanged(&changed);
        ReleaseMembers(changed);
    }
    m_bClickOnSelected = FALSE;
    // A click ends the rotate tool too, as kRotatePending also comes here.
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

// ---- Tab stops

void CODController::SelectNextTabStop() { SelectTabStop(TRUE); }

void CODController::SelectPreviousTabStop() { SelectTabStop(FALSE); }

CODComponent* CODController::FindFocusComponent()
{
    CODModel* pModel = GetODModel();
    return pModel ? pModel->FindWndComponent(::GetFocus()) : nullptr;
}

// In design mode the step selects a component and continues from m_pTabAnchor; otherwise it moves
// the keyboard focus and continues from the component that has it.
void CODController::SelectTabStop(BOOL bNext)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    const BOOL bDesign = pModel->IsDesignMode();
    CODComponent* pStart = m_pTabAnchor;
    if (!bDesign) {
        pStart = FindFocusComponent();
        // Forgotten outside design mode, so tabbing there later does not resume from an old
        // component.
        m_pTabAnchor = nullptr;
    }
    // -1 stands for no starting point: no start component, or one without a readable tab index. A
    // start with index 3 asks for the stop after or before 3.
    int nIndex = -1;
    if (pStart && !pStart->GetIntValue(OD_PROP_TABINDEX, nIndex))
        nIndex = -1;
    CODComponent* pTarget = bNext ? pModel->GetNextTabComponent(nIndex) : pModel->GetPrevTabComponent(nIndex);
    // Without a target the selection and focus stay as they are.
    if (!pTarget)
        return;
    if (!bDesign) {
        pTarget->SetFocus();
        return;
    }
    ClearSelection();
    AddToSelection(pTarget);
    // Remembered so that the next step in design mode goes on from here.
    m_pTabAnchor = pTarget;
    m_pViewport->Invalidate(TRUE, FALSE);
}

// ---- Undo and redo

void CODController::OnEditUndo()
{
    // While a text is edited in place, Undo takes back its typing, not a diagram command.
    if (m_pEditedText) {
        if (CODTextCompEdit* pEdit = m_pEditedText->GetEditControl()) {
            // Returns even when there is no typing to take back, so Undo never reaches past an
            // open edit to a diagram command.
            if (pEdit->CanUndo())
                pEdit->Undo();
            return;
        }
        // A text without an edit control has no typing to undo, so editing ends and the model's
        // undo follows.
        EndTextEdit();
    }
    CODModel* pModel = GetODModel();
    // The model has already undone its command by the time of the cast; the cast only decides
    // whether OnCommandUndone is told. Other command types and null skip it.
    if (auto* pCommand = pModel ? dynamic_cast<CODCommand*>(pModel->Undo()) : nullptr)
        OnCommandUndone(pCommand);
}

void CODController::OnEditRedo()
{
    CODModel* pModel = GetODModel();
    // Calls OnCommandDone, since a redone command counts as carried out again.
    if (auto* pCommand = pModel ? dynamic_cast<CODCommand*>(pModel->Redo()) : nullptr)
        OnCommandDone(pCommand);
}

void CODController::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    CODTextCompEdit* pEdit = m_pEditedText ? m_pEditedText->GetEditControl() : nullptr;
    // Either history is enough: the model's commands, or the typing in an open edit control.
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && (pModel->CanUndo() || (pEdit && pEdit->CanUndo())));
}

void CODController::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && pModel->CanRedo());
}
