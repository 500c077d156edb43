// Gestures of the select states: the rubber band, and moving, rotating and resizing through the
// trackers.
#include "diagram/edit/CODController.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/ODDragOffset.h"
#include "diagram/edit/commands/CODLinkCommand.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/edit/geometric/CODMovePortCommand.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Both limits are included, so with left 0 and right 100 an x of 130 becomes 100. The inner max
// keeps the upper limit from falling below the lower one, which std::clamp requires; a rectangle
// with right below left yields left.
CPoint ClampInto(const CRect& rc, CPoint pt)
{
    pt.x = std::clamp<LONG>(pt.x, rc.left, std::max(rc.left, rc.right));
    pt.y = std::clamp<LONG>(pt.y, rc.top, std::max(rc.top, rc.bottom));
    return pt;
}

// The larger magnitude, with the sign of v (0 counts as negative).
int LargerWithSign(int v, int nMagnitude) { return v > 0 ? nMagnitude : -nMagnitude; }

// Used on scale factors, where the sign says whether the box is mirrored: a factor of -0.5 raised
// to magnitude 2 becomes -2, so it stays mirrored.
float LargerWithSign(float v, float fMagnitude) { return v > 0 ? fMagnitude : -fMagnitude; }

} // namespace

// ---- Rubber band

void CODController::BeginRubberBand(UINT, CPoint)
{
    CaptureMouse();
    // The state comes before the first drawing because DrawRubber picks the shape from it; in a
    // state without a rubber shape nothing would be drawn.
    m_nState = kRubberBand;
    StartRubber(m_ptButtonDown);
}

void CODController::TrackRubberBand(UINT nFlags, CPoint point)
{
    // Squaring is done in device units, before any conversion, so the band is square on the
    // screen.
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    TrackRubber(point);
}

void CODController::EndRubberBand(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    // Erasing draws the last shown band again, so it must come while the state is still
    // kRubberBand: both the shape and the dotted pen follow from the state.
    EraseRubber();
    CRect rc(ToLogical(m_ptButtonDown), ToLogical(point));
    // The band may have been dragged up or to the left, which gives a rectangle with its sides
    // swapped.
    rc.NormalizeRect();
    CODModel* pModel = GetODModel();
    CODComponentSet found;
    if (m_pViewport->m_nRubberBandMode == 0)
        pModel->GetComponentsInRect(found, rc);
    else
        pModel->GetComponentsIntersectingRect(found, rc);
    // The component last selected before the band is reported along with the new ones, so it has
    // to be read before the loop extends the selection.
    CODComponentSet changed;
    if (GetLastSelected())
        changed.Add(GetLastSelected());
    // The selection is extended: members already in it stay once, where they are.
    BOOL bAdded = FALSE;
    // The model's permission is asked again on each pass, so the loop stops as soon as it is
    // withdrawn.
    for (int i = 0; MaySelect(pModel) && i < found.GetCount(); ++i) {
        CODComponent* pComp = found.GetAt(i);
        if (MaySelect(pComp) && AddToSelection(pComp)) {
            changed.Add(pComp);
            bAdded = TRUE;
        }
    }
    if (bAdded)
        OnSelectionChanged(&changed);
    m_nState = kSelectReady;
}

// The longer side wins and each axis keeps its own direction. With the press at (100,100), a point
// of (130,90) gives dx 30 and dy -10, so n is 30 and the corner goes to (130,70). An axis with no
// movement counts as negative: (100,140) becomes (60,140).
void CODController::ConstrainSquare(CPoint& point)
{
    const int dx = point.x - m_ptButtonDown.x;
    const int dy = point.y - m_ptButtonDown.y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    point.x = m_ptButtonDown.x + LargerWithSign(dx, n);
    point.y = m_ptButtonDown.y + LargerWithSign(dy, n);
}

void CODController::DrawRubberRect(const CPoint& point) { DrawRubberShape(kRubberRect, point); }

void CODController::DrawRubberEllipse(const CPoint& point) { DrawRubberShape(kRubberEllipse, point); }

void CODController::DrawRubberLine(const CPoint& point) { DrawRubberShape(kRubberLine, point); }

void CODController::DrawRubberPolyline(const CPoint& point) { DrawRubberShape(kRubberPolyline, point); }

void CODController::DrawRubberPolygon(const CPoint& point) { DrawRubberShape(kRubberPolygon, point); }

void CODController::DrawRubberCurve(const CPoint& point) { DrawRubberShape(kRubberCurve, point); }

// Each call toggles the shape: the first with a given point shows it and the second with the same
// point removes it. m_bRubberShown follows that, so calls must pair up on the same point and in
// the same state.
void CODController::DrawRubberShape(int nShape, const CPoint& point)
{
    MvcViewport::DC dc(m_pViewport, FALSE);
    PaintRubberShape(&dc, nShape, point);
    m_bRubberShown = !m_bRubberShown;
}

// Puts the shape back into a picture being painted anew. Unlike DrawRubberShape it leaves
// m_bRubberShown alone: the shape counts as shown before and after, and the next erasing call
// still has to find it so.
void CODController::RestoreRubber(CDC* pPaintDC)
{
    const int nShape = GetRubberShape();
    if (!m_bRubberShown || nShape == kRubberNone)
        return;
    CDCStateGuard state(pPaintDC);
    // PaintRubberShape works in device pixels, so the paint DC's own mapping and origins must not
    // shift its points.
    pPaintDC->SetMapMode(MM_TEXT);
    pPaintDC->SetViewportOrg(0, 0);
    pPaintDC->SetWindowOrg(0, 0);
    PaintRubberShape(pPaintDC, nShape, m_ptLastRubber);
}

// Paints from the press point to the given point, both in device units, while the collected points
// in m_points are logical. It draws and erases alike and keeps no record of which; its callers do
// that.
void CODController::PaintRubberShape(CDC* pDC, int nShape, const CPoint& point)
{
    const CRect rcModel = GetODModel()->GetBounds();
    // The limit is the model's bounds, which are logical, so the point goes to logical units, is
    // clamped there and comes back to device units.
    CPoint pt = ClampInto(rcModel, ToLogical(point));
    m_pViewport->LPtoDPPoints(&pt, 1);
    CDC& dc = *pDC;
    const CRect rcClip = m_pViewport->GetBounds();
    CRgn clip;
    clip.CreateRectRgnIndirect(&rcClip);
    dc.SelectClipRgn(&clip);
    // The rubber band and the zoom and placing rectangles are dotted; the shapes being drawn are solid.
    const BOOL bDotted
        = nShape == kRubberRect && (m_nState == kRubberBand || m_nState == kPlaceRectDragging || m_nState == kZoomRect);
    CPen pen(bDotted ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    // With a black pen this mode inverts the pixels under the line, so drawing the same shape a
    // second time restores what was there. The hollow brush keeps the inside out of it.
    const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
    // Sorting the corners allows a drag in any direction. The 1 is added because GDI leaves out
    // the right and bottom edges of these shapes: from 10 to 20 the call gets 21, and the edge
    // falls on pixel 20.
    const int left = std::min(m_ptButtonDown.x, pt.x), right = std::max(m_ptButtonDown.x, pt.x) + 1;
    const int top = std::min(m_ptButtonDown.y, pt.y), bottom = std::max(m_ptButtonDown.y, pt.y) + 1;
    if (nShape == kRubberRect)
        dc.Rectangle(left, top, right, bottom);
    else if (nShape == kRubberEllipse)
        dc.Ellipse(left, top, right, bottom);
    else if (nShape == kRubberLine) {
        dc.MoveTo(m_ptButtonDown);
        dc.LineTo(pt);
    } else if (m_points.GetSize() > 0) {
        // The collected points, the last one kept in the model too, then on to the point.
        CArray<CPoint, CPoint> path;
        // Worked on as a copy, since the points are turned into device units below and m_points
        // must stay logical.
        path.Copy(m_points);
        path[path.GetSize() - 1] = ClampInto(rcModel, path[path.GetSize() - 1]);
        m_pViewport->LPtoDPPoints(path.GetData(), int(path.GetSize()));
        const int nCollected = int(path.GetSize());
        // The pointer's point is already in device units, so it joins after the conversion; added
        // earlier it would be converted twice.
        path.Add(pt);
        // Two collected points and the pointer make a triangle, the smallest shape worth closing;
        // with one collected point the closing leg would just run back over the first.
        if (nShape == kRubberPolygon && nCollected >= 2)
            path.Add(path[0]);
        dc.Polyline(path.GetData(), int(path.GetSize()));
        if (nShape == kRubberCurve && nCollected >= 4) {
            CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
            dc.SelectObject(&dotted);
            // PolyBezier needs a start point and then three points for each curve, so the count is
            // cut down to 3n + 1: 6 collected points draw 4, and 7 draw all 7. The pointer's point
            // takes part in the polyline but not in the curve.
            dc.PolyBezier(path.GetData(), (nCollected - 1) / 3 * 3 + 1);
            // The dotted pen is destroyed at the end of this block, and GDI does not delete a pen
            // that is still selected, so the solid one goes back first.
            dc.SelectObject(&pen);
        }
    }
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// The state alone decides the shape, for drawing, erasing and repainting. Changing the state while
// a shape is shown would make the erasing call draw a different one. kRubberNone means that the
// feedback, if there is any, is the tracker's outline.
int CODController::GetRubberShape() const
{
    switch (m_nState) {
    case kRubberBand:
    case kRectDragging:
    case kPlaceRectDragging:
    case kZoomRect: return kRubberRect;
    case kEllipseDragging: return kRubberEllipse;
    case kLineDragging: return kRubberLine;
    case kPolylinePressed:
    case kPolylineCollecting:
    case kLinkCollecting: return kRubberPolyline;
    case kPolygonPressed:
    case kPolygonCollecting: return kRubberPolygon;
    case kPolycurvePressed:
    case kPolycurveCollecting:
    case kClosedCurvePressed:
    case kClosedCurveCollecting: return kRubberCurve;
    default: return kRubberNone;
    }
}

void CODController::DrawRubber(const CPoint& point)
{
    switch (GetRubberShape()) {
    case kRubberRect: DrawRubberRect(point); break;
    case kRubberEllipse: DrawRubberEllipse(point); break;
    case kRubberLine: DrawRubberLine(point); break;
    case kRubberPolyline: DrawRubberPolyline(point); break;
    case kRubberPolygon: DrawRubberPolygon(point); break;
    case kRubberCurve: DrawRubberCurve(point); break;
    default: break;
    }
}

// Draws without erasing, so no earlier shape may still be showing; the point is remembered because
// TrackRubber, EraseRubber and RestoreRubber draw from it.
void CODController::StartRubber(const CPoint& point)
{
    m_ptLastRubber = point;
    DrawRubber(point);
}

// The old shape is drawn once more to remove it before m_ptLastRubber is overwritten; after that
// its place would be lost.
void CODController::TrackRubber(const CPoint& point)
{
    DrawRubber(m_ptLastRubber);
    StartRubber(point);
}

// The remembered point is kept, so a second call would show the shape again.
void CODController::EraseRubber() { DrawRubber(m_ptLastRubber); }

// ---- Trackers

void CODController::CreateTrackers(const CODComponentSet& comps)
{
    // Copies of an earlier call go first, so the two sets hold one generation of copies at a time.
    ReleaseCopies();
    // The copies go through an archive as the clipboard's do, so that they come with the dependents of
    // the gesture and keep their connections among themselves.
    CMemFile file(4096);
    {
        // The storing archive lives in its own block because it buffers: its destruction flushes
        // the last bytes into the file before anything is read back.
        CArchive ar(&file, CArchive::store);
        WriteComponents(ar, comps);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ReadComponents(ar, m_mainCopies, m_extraCopies);
    m_tracker.SetComponents(&m_mainCopies);
    m_tracker.SetDependentComponents(&m_extraCopies);
}

// The tracker was given the addresses of the two sets, so it lets go of them before their members
// are released.
void CODController::ReleaseCopies()
{
    m_tracker.Clear();
    ReleaseMembers(m_mainCopies);
    ReleaseMembers(m_extraCopies);
}

// The answers in m_canStretch are keyed by component pointer and hold for one gesture, so they are
// dropped along with the scope and the copies.
void CODController::ClearTrackers()
{
    ReleaseCopies();
    m_scope.Clear();
    m_canStretch.Clear();
}

// Makes no copies yet: the first FollowView call decides which members need one. m_members must be
// filled before this.
void CODController::StartScopedTrackers()
{
    ClearTrackers();
    m_scope.SetMembers(m_members);
}

// Asks the scope which members need copies when the outline is where the prediction puts it in the
// visible part of the view. When that set grows, CreateTrackers replaces all the copies, not just
// the new ones, so after TRUE the caller has to apply the current scale or angle to the tracker
// again.
BOOL CODController::FollowView(const CODTrackingScope::Predict& predict)
{
    CODComponentSet toCopy;
    const BOOL bGrew = m_scope.Update(predict, m_pViewport->GetLogBounds(), toCopy);
    if (bGrew)
        CreateTrackers(toCopy);
    m_tracker.SetUntrackedBounds(m_scope.GetUncopiedBounds());
    return bGrew;
}

// The returned function holds the factors by value but the controller by pointer, so it must not
// outlive the controller. Whether a component can stretch is asked once and then kept in
// m_canStretch, as the prediction runs for many members on each mouse move.
CODTrackingScope::Predict CODController::PredictScaled(float sx, float sy, int nHandle)
{
    return [this, sx, sy, nHandle](CODComponent* pComp, const CRect& rc) {
        auto [pCanStretch, bNew] = m_canStretch.Insert(pComp, false);
        if (bNew)
            *pCanStretch = CODComponentSetTracker::CanStretch(pComp);
        return CODComponentSetTracker::GetScaledBounds(*pCanStretch, rc, sx, sy, nHandle);
    };
}

BOOL CODController::FollowViewScaled(float sx, float sy, int nHandle)
{
    return FollowView(PredictScaled(sx, sy, nHandle));
}

// The prediction takes no angle, just the bounds and the view's aspect ratio, so the same call
// serves every step of a rotation.
BOOL CODController::FollowViewTurned()
{
    SIZE aspect;
    m_pViewport->GetAspectRatio(aspect);
    return FollowView([aspect](CODComponent*, const CRect& rc) {
        return CODComponentSetTracker::GetTurnedBounds(rc, CSize(aspect.cx, aspect.cy));
    });
}

// Counterpart of DrawFeedback: both choose between rubber shape and tracker by the state, which
// must therefore not change between the two calls.
void CODController::EraseFeedback()
{
    if (GetRubberShape() != kRubberNone)
        EraseRubber();
    else
        m_pViewport->EraseTracker(&m_tracker);
}

// A move's offset is applied to the tracker again each time. Resizing and rotating do so just when
// FollowView has replaced the copies; otherwise the tracker still holds its factors or angle and
// the last branch draws it as it is.
void CODController::DrawFeedback()
{
    if (GetRubberShape() != kRubberNone)
        DrawRubber(m_ptLastRubber); // not-xor: the same drawing draws it again
    else if (m_nState == kMoving)
        m_pViewport->TrackMove(&m_tracker, m_nDx, m_nDy);
    else if (m_nState == kResizing && FollowViewScaled(m_fSx, m_fSy, m_nAnchor))
        m_pViewport->TrackScale(&m_tracker, m_fSx, m_fSy, m_nAnchor); // scrolled onto members not copied
    else if (m_nState == kRotating && FollowViewTurned())
        m_pViewport->TrackRotate(&m_tracker, m_nAngle);
    else
        m_pViewport->DrawTracker(&m_tracker);
}

// ---- Move

void CODController::BeginMove(UINT nFlags, CPoint point)
{
    // A press without movement is not a move yet, so nothing is captured, copied or changed.
    if (point == m_ptButtonDown)
        return;
    CaptureMouse();
    CODComponentSet movable;
    GetMovableComponents(movable);
    SetMembers(movable);
    m_nState = kMoving; // the copies come with the dependents of a move
    CreateTrackers(m_members);
    // An outline at offset zero is shown first because TrackMove begins by erasing one, and
    // because it returns early while the offset stays zero.
    m_nDx = m_nDy = 0;
    m_pViewport->TrackMove(&m_tracker, 0, 0);
    SetResourceCursor(kCursorMoving);
    TrackMove(nFlags, point);
}

void CODController::TrackMove(UINT nFlags, CPoint point)
{
    // Moves within the view stay here, so that moved ports link up where they land; one that leaves
    // the view's window goes on as a drag, to another window or program.
    CRect rcClient;
    m_pViewport->GetWindow()->GetClientRect(&rcClient);
    // Without OLE there is no drag to hand over to, and the move goes on outside the window. After
    // the handover the copies and members are gone, so nothing below may run.
    if (!rcClient.PtInRect(point) && IsOleInitialized()) {
        HandOverToDrag();
        return;
    }
    SetResourceCursor((nFlags & MK_CONTROL) ? kCursorCopying : kCursorMoving);
    const CPoint pt = ToLogical(point);
    // The offset is measured from the start of the move, not from the previous mouse position, so
    // rounding and constraints do not add up from step to step.
    int dx = pt.x - m_ptCurrent.x;
    int dy = pt.y - m_ptCurrent.y;
    // The offset is shaped before it is constrained to the model, so the model's edge has the last
    // word.
    ODShapeDragOffset(m_pViewport, m_tracker, (nFlags & MK_SHIFT) != 0, dx, dy);
    // The outline stops at the model's edge, and the move with it.
    CODMoveCommand::ConstrainOffset(GetODModel(), &m_members, dx, dy);
    if (dx == m_nDx && dy == m_nDy)
        return;
    m_pViewport->EraseTracker(&m_tracker);
    m_pViewport->TrackMove(&m_tracker, dx, dy);
    m_nDx = dx;
    m_nDy = dy;
}

// The release point is ignored: the offset last shown by TrackMove is the one carried out, so the
// result lies where the outline was.
void CODController::EndMove(UINT nFlags, CPoint)
{
    m_pViewport->EraseTracker(&m_tracker);
    ReleaseMouse();
    CODModel* pModel = GetODModel();
    // Kept inside the model at its edge; only what the model cannot hold at all stays where it was.
    if (CODMoveCommand::ConstrainOffset(pModel, &m_members, m_nDx, m_nDy)) {
        // Ctrl counts as it is at the release, whatever it was during the move.
        if (nFlags & MK_CONTROL)
            InsertMovedCopies();
        else
            MoveMembers();
    }
    // The copies must live until here, since InsertMovedCopies puts them into the model.
    ClearTrackers();
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
    ReleaseMembers(m_members);
}

void CODController::MoveMembers()
{
    CODModel* pModel = GetODModel();
    auto* pMacro = new CODMacroCommand(pModel);
    // The ports are matched while the members still lie at their old places, which is why the
    // offset is passed along. The joining commands go into the macro ahead of the move.
    AddPortLinks(pMacro, m_nDx, m_nDy);
    if (pMacro->GetCommands().GetCount() == 0) {
        delete pMacro;
        DoMove(&m_members, m_nDx, m_nDy);
        return;
    }
    // The links made and the move are undone as one step.
    auto* pMove = new CODMoveCommand(pModel);
    pMove->AddComponents(&m_members);
    pMove->m_nDx = m_nDx;
    pMove->m_nDy = m_nDy;
    pMacro->AddCommand(pMove);
    Run(pMacro);
}

// The outline's copies are where it shows them: they become the copies, and what they were joined to
// outside the move stays behind.
void CODController::InsertMovedCopies()
{
    // The tracker lets go first, as the copies it was showing are about to be changed and
    // inserted.
    m_tracker.Clear();
    for (int i = 0; i < m_mainCopies.GetCount(); ++i)
        m_mainCopies.GetAt(i)->UpdateRegion(FALSE);
    DetachFromExtras(m_mainCopies, m_extraCopies);
    DoInsertComponents(&m_mainCopies, TRUE);
}

// Ends the move without carrying it out. The outline is erased while its copies still exist, and
// the state is back to kSelectReady before the drag starts, so whatever runs during the drag does
// not find a move half done.
void CODController::HandOverToDrag()
{
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMouse();
    StopAutoScrollTimer();
    ReleaseMembers(m_members);
    m_bClickOnSelected = FALSE;
    m_nState = kSelectReady;
    StartDragDrop();
}

// Looks for each free port of a moving symbol at the place where it will land and adds a command
// for each pair that can join: a loose link end is moved onto the port, and any other port gets a
// new link. If nothing matches, the macro stays empty, which MoveMembers tests for.
void CODController::AddPortLinks(CODMacroCommand* pMacro, int dx, int dy)
{
    CODModel* pModel = GetODModel();
    std::vector<CODPortComponent*> joined; // each port joins once, whichever side it is on
    auto isJoined = [&joined](CODPortComponent* p) { return std::find(joined.begin(), joined.end(), p) != joined.end(); };
    for (int i = 0; i < m_members.GetCount(); ++i) {
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(m_members.GetAt(i));
        // A link is a symbol too by its type, so moving links have to be passed over explicitly.
        if (!pSymbol || dynamic_cast<CODLinkComponent*>(pSymbol))
            continue;
        CODPortArray ports;
        pSymbol->GetAllPorts(ports);
        for (int j = 0; j < ports.GetCount(); ++j) {
            CODPortComponent* pPort = ports.GetAt(j);
            CODConnectionArray connections;
            pSymbol->GetPortConnections(pPort, connections);
            if (connections.GetCount() > 0 || isJoined(pPort))
                continue;
            // A port at (100,50) moved by (20,0) is looked for at (120,50).
            const CPoint at = pPort->GetBounds().TopLeft() + CPoint(dx, dy);
            CODPortComponent* pFound = m_pViewport->FindPortAt(at.x, at.y, m_nPortTolerance);
            CODSymbolComponent* pOwner = pFound ? pFound->GetOwner() : nullptr;
            // Members have not moved yet, so a port found on one of them lies at a place it is
            // about to leave.
            if (!pOwner || pFound == pPort || isJoined(pFound) || m_members.IndexOf(pOwner) >= 0)
                continue;
            CODConnectionArray found;
            pOwner->GetPortConnections(pFound, found);
            // The found port must be free as well, and each side has to accept the other.
            if (found.GetCount() > 0 || !pPort->CanConnectTo(pFound) || !pFound->CanConnectTo(pPort))
                continue;
            if (dynamic_cast<CODLinkComponent*>(pOwner)) {
                // The link's end joins the port where it lies.
                auto* pJoin = new CODMovePortCommand(pModel);
                pJoin->AddComponent(pFound);
                pJoin->SetTargetPort(pPort);
                pMacro->AddCommand(pJoin);
            } else {
                auto* pLink = new CODLinkComponent;
                // No command holds the link yet, so a failure deletes it here. The pair is not
                // marked as joined, and both ports stay open to other matches.
                if (!pLink->CreateFromPorts(pPort, pFound)) {
                    delete pLink;
                    continue;
                }
                auto* pCommand = new CODLinkCommand(pModel);
                pCommand->AddComponent(pLink);
                pCommand->SetSourcePort(pPort);
                pCommand->SetTargetPort(pFound);
                pMacro->AddCommand(pCommand);
            }
            joined.push_back(pPort);
            joined.push_back(pFound);
        }
    }
}

// ---- Resize

void CODController::BeginResize(UINT nFlags, CPoint point)
{
    if (point == m_ptButtonDown || !m_pHitComp)
        return;
    CaptureMouse();
    auto* pEdit = dynamic_cast<CODEditProperties*>(m_pHitComp->FindProperty(OD_PROP_EDIT));
    // The component under the handle decides for all members; without edit properties the
    // proportions are free.
    m_bKeepProportions = pEdit && !pEdit->GetCanStretch();
    const CRect rcModel = GetODModel()->GetBounds();
    // The handle's own point, not the pointer, is the origin from which TrackResize measures.
    m_ptCurrent = ClampInto(rcModel, GetHandlePoint(m_pHitComp->GetBounds(), m_nPressedIndex));
    // The handle goes as far as the pointer goes from the press, which may be a pixel or two beside the
    // handle's very point: the edge does not jump to the pointer, and a drag back to the pixel pressed
    // leaves the box as it was.
    m_szResizeGrip = m_ptCurrent - ToLogical(m_ptButtonDown);
    // The press point is clamped after the grip is taken, so the grip keeps the true distance
    // between pointer and handle.
    CPoint ptDown = ClampInto(rcModel, ToLogical(m_ptButtonDown));
    m_pViewport->LPtoDPPoints(&ptDown, 1);
    m_ptButtonDown = ptDown;
    CODComponentSet scalable;
    GetScalableComponents(scalable);
    SetMembers(scalable);
    m_nState = kResizing; // the copies come with the dependents of a resize
    StartScopedTrackers();
    FollowViewScaled(1.0f, 1.0f, 8);
    const CRect rcBody = m_pHitComp->GetBodyRegion().GetBounds();
    // These are the divisors for the factors in TrackResize. They stay at the starting size, so
    // each factor is relative to the original box and not to the last step.
    m_fTrackedWidth = float(rcBody.Width());
    m_fTrackedHeight = float(rcBody.Height());
    m_nAnchor = 8;
    m_fSx = m_fSy = 1.0f;
    m_pViewport->TrackScale(&m_tracker, 1.0f, 1.0f, 8);
    TrackResize(nFlags, point);
}

void CODController::TrackResize(UINT nFlags, CPoint point)
{
    // With the handle at 200 and the press at 202 the grip is -2, so a pointer at 252 puts the
    // edge at 250.
    CPoint pt = ToLogical(point) + m_szResizeGrip;
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    pt = ClampInto(GetODModel()->GetBounds(), pt);
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    // With Ctrl both sides move, so half the size is the measure. For a width of 100 and a drag of
    // 20 to the right the factor is 20 / 50 + 1 = 1.4, which adds 20 on each side; without Ctrl it
    // is 1.2.
    const float w = bCtrl ? m_fTrackedWidth / 2.0f : m_fTrackedWidth;
    const float h = bCtrl ? m_fTrackedHeight / 2.0f : m_fTrackedHeight;
    // Left and up grow as the pointer moves towards smaller coordinates. Past the opposite side a
    // factor turns negative and mirrors the box: a width of 100 dragged 150 inwards gives -0.5.
    const float right = (pt.x - m_ptCurrent.x) / w + 1, left = (m_ptCurrent.x - pt.x) / w + 1;
    const float down = (pt.y - m_ptCurrent.y) / h + 1, up = (m_ptCurrent.y - pt.y) / h + 1;
    struct Rule {
        float sx, sy;
        int nAnchor;
        bool bCorner;
    };
    // Entry n belongs to handle n and holds the opposite handle, (n + 4) % 8, in place: handle 0
    // scales about handle 4. Handles on an edge leave the other direction at 1.
    const Rule rules[] = { { left, up, 4, true }, { 1, up, 5, false }, { right, up, 6, true }, { right, 1, 7, false },
        { right, down, 0, true }, { 1, down, 1, false }, { left, down, 2, true }, { left, 1, 3, false } };
    // Without a valid handle the zero factors are replaced below by the current ones.
    Rule rule = m_nHoverHandle >= 0 && m_nHoverHandle < 8 ? rules[m_nHoverHandle] : Rule { 0, 0, 8, false };
    // A box without width or height, such as a straight line's, divides by zero above; the
    // infinite or undefined factor becomes 1.
    if (!std::isfinite(rule.sx))
        rule.sx = 1.0f;
    if (!std::isfinite(rule.sy))
        rule.sy = 1.0f;
    // A factor close to zero would flatten the members to nothing, so the last one shown is kept
    // while the pointer crosses that point.
    if (std::fabs(rule.sx) < 0.001f)
        rule.sx = m_fSx;
    if (std::fabs(rule.sy) < 0.001f)
        rule.sy = m_fSy;
    if (bCtrl)
        rule.nAnchor = 8;
    // The larger change drives both directions, each keeping its sign: 1.2 and -1.5 become 1.5 and
    // -1.5. Edge handles are left out.
    if ((nFlags & MK_SHIFT) && rule.bCorner) {
        const float f = std::max(std::fabs(rule.sx), std::fabs(rule.sy));
        rule.sx = LargerWithSign(rule.sx, f);
        rule.sy = LargerWithSign(rule.sy, f);
    }
    if (m_bKeepProportions) {
        // Anchors 1 and 5 belong to the bottom and top handles, where the height leads; with 3 and
        // 7 the width leads.
        if (rule.nAnchor == 1 || rule.nAnchor == 5)
            rule.sx = LargerWithSign(rule.sx, std::fabs(rule.sy));
        else if (rule.nAnchor == 3 || rule.nAnchor == 7)
            rule.sy = LargerWithSign(rule.sy, std::fabs(rule.sx));
        else {
            const float f = std::max(std::fabs(rule.sx), std::fabs(rule.sy));
            rule.sx = LargerWithSign(rule.sx, f);
            rule.sy = LargerWithSign(rule.sy, f);
        }
    }
    if (rule.sx == m_fSx && rule.sy == m_fSy && rule.nAnchor == m_nAnchor)
        return;
    if ((bCtrl || m_bKeepProportions) && !ScaledSelectionFits(rule.sx, rule.sy)) {
        // The gesture ends with the last factors that fitted.
        EndResize(nFlags, point);
        // EndResize has released the members and the copies, so tracking must stop here.
        return;
    }
    // As a move's outline does, the outline stops at the model's edge: it keeps the last factors that
    // fitted, and the scale with it.
    if (!ScaledMembersStayInModel(rule.sx, rule.sy, rule.nAnchor))
        return;
    // The outline is erased first because FollowViewScaled may replace the copies it is drawn
    // from.
    m_pViewport->EraseTracker(&m_tracker);
    FollowViewScaled(rule.sx, rule.sy, rule.nAnchor);
    m_pViewport->TrackScale(&m_tracker, rule.sx, rule.sy, rule.nAnchor);
    m_fSx = rule.sx;
    m_fSy = rule.sy;
    m_nAnchor = rule.nAnchor;
}

// Scales the selection's common box about its centre: 100 to 300 at factor 2 becomes 0 to 400. The
// sums are in double so that large coordinates do not overflow, and min and max allow for negative
// factors, which swap the sides.
BOOL CODController::ScaledSelectionFits(float sx, float sy) const
{
    CRect rcUnion;
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        const CRect rc = m_selection.GetAt(i)->GetBounds();
        rcUnion = rcUnion.IsRectEmpty() ? rc : (rcUnion | rc);
    }
    const int cx = (rcUnion.left + rcUnion.right) / 2;
    const int cy = (rcUnion.top + rcUnion.bottom) / 2;
    auto scaled = [](int v, int c, float f) { return double(c) + double(v - c) * double(f); };
    const double x1 = scaled(rcUnion.left, cx, sx), x2 = scaled(rcUnion.right, cx, sx);
    const double y1 = scaled(rcUnion.top, cy, sy), y2 = scaled(rcUnion.bottom, cy, sy);
    const CRect rcModel = GetODModel()->GetBounds();
    return std::min(x1, x2) >= rcModel.left && std::max(x1, x2) <= rcModel.right && std::min(y1, y2) >= rcModel.top
        && std::max(y1, y2) <= rcModel.bottom;
}

BOOL CODController::ScaledMembersStayInModel(float sx, float sy, int nAnchor)
{
    const CRect rcModel = GetODModel()->GetBounds();
    // Members that already reach beyond the model are not held back, or they could not be resized
    // at all.
    if (!RectInRect(m_scope.GetMembersBox(), rcModel))
        return TRUE;
    // A link joined at both ends is routed again between them, wherever the scale takes its own shape:
    // it goes where the members it joins go.
    const CODTrackingScope::Predict predict = PredictScaled(sx, sy, nAnchor);
    return RectInRect(m_scope.PredictMembersBox([&predict](CODComponent* pComp, const CRect& rc) {
        auto* pLink = dynamic_cast<CODLinkComponent*>(pComp);
        return pLink && pLink->GetTailConnectedPort() && pLink->GetHeadConnectedPort() ? CRect() : predict(pComp, rc);
    }),
        rcModel);
}

// Scales by the last factors accepted in TrackResize, not by the release point. The copies can go
// before DoScale, which works on the members; those are released last.
void CODController::EndResize(UINT, CPoint)
{
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMouse();
    DoScale(&m_members, m_fSx, m_fSy, m_nAnchor);
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
    ReleaseMembers(m_members);
}

// ---- Free rotation

void CODController::BeginRotate(UINT nFlags, CPoint point)
{
    if (point == m_ptButtonDown || !m_pHitComp)
        return;
    CaptureMouse();
    CODComponentSet rotatable;
    GetRotatableComponents(rotatable);
    SetMembers(rotatable);
    m_nState = kRotating; // the copies come with the dependents of a rotation
    StartScopedTrackers();
    FollowViewTurned();
    const CRect rcBody = m_pHitComp->GetBodyRegion().GetBounds();
    m_ptRotateCentre = CPoint((rcBody.left + rcBody.right) / 2, (rcBody.top + rcBody.bottom) / 2);
    const CPoint pt = ToLogical(point);
    // The pointer's direction at the start counts as zero, so the outline does not jump when the
    // rotation begins.
    m_nStartAngle = GetLineAngle(m_ptRotateCentre.x, m_ptRotateCentre.y, pt.x, pt.y);
    m_nAngle = 0;
    m_pViewport->TrackRotate(&m_tracker, 0);
    SetResourceCursor(kCursorRotating);
    TrackRotate(nFlags, point);
}

void CODController::TrackRotate(UINT nFlags, CPoint point)
{
    const CPoint pt = ToLogical(point);
    int nAngle = GetLineAngle(m_ptRotateCentre.x, m_ptRotateCentre.y, pt.x, pt.y) - m_nStartAngle;
    // The turn from the start, within half a turn either way: a turn across the zero direction snaps
    // as one that does not cross it.
    if (nAngle > 1800)
        nAngle -= 3600;
    else if (nAngle <= -1800)
        nAngle += 3600;
    // Snaps to steps of 15 degrees, rounding towards zero: 290 gives 150 and -290 gives -150.
    if ((nFlags & MK_SHIFT) || m_pViewport->m_bAngleSnap)
        nAngle = nAngle / 150 * 150;
    if (nAngle == m_nAngle)
        return;
    m_pViewport->EraseTracker(&m_tracker);
    FollowViewTurned();
    m_pViewport->TrackRotate(&m_tracker, nAngle);
    m_nAngle = nAngle;
}

void CODController::EndRotate(UINT, CPoint)
{
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMouse();
    DoRotate(&m_members, m_nAngle);
    // The state goes back to kRotateReady, not kSelectReady, so the controller stays set for
    // another rotation.
    m_nState = kRotateReady;
    SetStandardCursor(IDC_ARROW);
    ReleaseMembers(m_members);
}
