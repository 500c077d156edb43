// The link tool: a press on a port or in a box starts the link there, presses elsewhere add corners,
// and a press on a port or in another box, or a double click, ends it, as does the release of a drag
// from the first press; the link joins the ports at its ends in one undoable step. A box pressed away
// from its ports gives the link the port on its side that faces the link's other end.
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

void CODController::OnLinkTool()
{
    SmartPtr<CODLinkComponent> pLink(new CODLinkComponent);
    pLink->CreateFromPorts(nullptr, nullptr);
    BeginLink(pLink);
}

void CODController::OnUpdateLinkTool(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && !IsReadOnly(pModel));
    pCmdUI->SetCheck(m_nState == kLinkFirstPort || m_nState == kLinkCollecting);
}

void CODController::BeginLink(CODLinkComponent* pLink)
{
    SetState(kLinkFirstPort);
    m_pHeld = pLink;
    ApplyDefaultProperties(pLink);
    m_pLinkSource = nullptr;
    m_pLinkTarget = nullptr;
    m_pLinkPort = pLink->GetTailPort();
    m_points.RemoveAll();
    SetResourceCursor(kCursorDraw);
}

namespace {

// Whether the port and the link's end may join, each accepting the other.
bool Joinable(CODPortComponent* pPort, CODPortComponent* pLinkEnd)
{
    return pPort->IsPortEnabled() && pPort->CanConnectTo(pLinkEnd) && pLinkEnd->CanConnectTo(pPort);
}

CRect Body(CODSymbolComponent* pBox) { return pBox->GetBodyRegion().GetBounds(); }

CRect At(const CPoint& pt) { return CRect(pt, pt); }

// Whether the link runs through the corners pressed: an orthogonal link's path is rebuilt from end to
// end, so there the link's other end is what each end faces.
bool KeepsCorners(CODComponent* pHeld)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(pHeld);
    return pLink && !dynamic_cast<CODOrthogonalLinkShape*>(pLink->GetLineComponent());
}

} // namespace

CODPortComponent* CODController::FindAcceptingPort(const CPoint& ptLogical, int nTolerance)
{
    CODPortComponent* pPort = m_pViewport->FindPortAt(ptLogical.x, ptLogical.y, nTolerance);
    if (!pPort || !m_pLinkPort || !pPort->CanConnectTo(m_pLinkPort) || !m_pLinkPort->CanConnectTo(pPort))
        return nullptr;
    return pPort;
}

CODPortComponent* CODController::FindAcceptingPort(const CPoint& ptLogical)
{
    return FindAcceptingPort(ptLogical, m_nPortTolerance);
}

CODPortComponent* CODController::FindLinkToolPort(const CPoint& ptLogical, CODSymbolComponent** ppBox)
{
    if (ppBox)
        *ppBox = nullptr;
    // A second press in the box the link starts from adds a corner, not a link to itself: on its ports
    // as anywhere else in it.
    auto startsHere
        = [this](CODPortComponent* pPort) { return m_pLinkSource && pPort->GetOwner() == m_pLinkSource->GetOwner(); };
    auto* pBox = dynamic_cast<CODSymbolComponent*>(m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y));
    if (dynamic_cast<CODLinkComponent*>(pBox))
        pBox = nullptr;
    // In a box a press is on a port only close to it, on the box's edge: the ports' reach goes across a
    // box of one line, whose middle would be on its top port.
    CODPortComponent* pOnPort = FindAcceptingPort(ptLogical, pBox ? m_nPortTolerance / 3 : m_nPortTolerance);
    if (pOnPort && !startsHere(pOnPort))
        return pOnPort;
    // A press anywhere else in a box means that box, though its ports lie on its edges only.
    if (!pBox || !m_pLinkPort)
        return nullptr;
    CODPortArray ports;
    pBox->GetAllPorts(ports);
    CODPortComponent* pNearest = nullptr;
    int nNearest = INT_MAX;
    for (int i = 0; i < ports.GetCount(); ++i) {
        CODPortComponent* pPort = ports.GetAt(i);
        const CPoint at = pPort->GetLocation();
        const int nDistance = GetDistance(at.x, at.y, ptLogical.x, ptLogical.y);
        if (nDistance < nNearest && Joinable(pPort, m_pLinkPort)) {
            pNearest = pPort;
            nNearest = nDistance;
        }
    }
    if (!pNearest || startsHere(pNearest))
        return nullptr;
    if (ppBox)
        *ppBox = pBox;
    return pNearest;
}

CODPortComponent* CODController::FindFacingPort(
    CODSymbolComponent* pBox, const CRect& toward, CODPortComponent* pLinkEnd)
{
    // Wide sums: a loaded chart's places may lie anywhere.
    auto wide = [](int n) { return static_cast<long long>(n); };
    // The other end lies beside the box or above or below it, by the wider of the two gaps between them;
    // the side facing it is 0 left, 1 right, 2 top, 3 bottom.
    const CRect rc = Body(pBox);
    const long long gapX = std::max(wide(toward.left) - rc.right, wide(rc.left) - toward.right);
    const long long gapY = std::max(wide(toward.top) - rc.bottom, wide(rc.top) - toward.bottom);
    const CPoint middle = rc.CenterPoint(), target = toward.CenterPoint();
    const int nSide = gapX >= gapY ? (target.x < middle.x ? 0 : 1) : (target.y < middle.y ? 2 : 3);
    CODPortArray ports;
    pBox->GetAllPorts(ports);
    CODPortComponent* pFacing = nullptr;
    long long nNearest = LLONG_MAX;
    for (int i = 0; i < ports.GetCount(); ++i) {
        CODPortComponent* pPort = ports.GetAt(i);
        const CPoint at = pPort->GetLocation();
        // A port lies on the side it is nearest to.
        const long long edges[] = { std::llabs(wide(at.x) - rc.left), std::llabs(wide(at.x) - rc.right),
            std::llabs(wide(at.y) - rc.top), std::llabs(wide(at.y) - rc.bottom) };
        if (edges[nSide] != *std::min_element(std::begin(edges), std::end(edges)) || !Joinable(pPort, pLinkEnd))
            continue;
        const long long dx = wide(at.x) - target.x, dy = wide(at.y) - target.y;
        if (dx * dx + dy * dy < nNearest) {
            pFacing = pPort;
            nNearest = dx * dx + dy * dy;
        }
    }
    return pFacing;
}

void CODController::SettleLinkSource(const CRect& toward)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHeld));
    if (!m_pLinkSourceBox || !pLink || m_points.GetSize() == 0)
        return;
    pLink->DisconnectTail();
    if (CODPortComponent* pPort = FindFacingPort(m_pLinkSourceBox, toward, pLink->GetTailPort()))
        m_pLinkSource = pPort;
    pLink->ConnectTail(m_pLinkSource);
    m_points[0] = m_pLinkSource->GetLocation();
    m_pLinkSourceBox = nullptr;
}

void CODController::PressLink(UINT, CPoint point)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHeld));
    CODSymbolComponent* pBox = nullptr;
    CODPortComponent* pPort = pLink ? FindLinkToolPort(ToLogical(point), &pBox) : nullptr;
    if (!pPort)
        return;
    m_pLinkSource = pPort;
    // Pressed in the box, the link leaves from the port nearest the press until its next point is known.
    m_pLinkSourceBox = pBox;
    m_pLinkTarget = nullptr;
    m_pHitComp = pPort->GetOwner();
    m_points.RemoveAll();
    m_points.Add(pPort->GetLocation());
    m_ptLastRubber = ToDevice(pPort->GetLocation());
    DrawRubberPolyline(m_ptLastRubber);
    pLink->ConnectTail(pPort);
    m_pLinkPort = pLink->GetHeadPort();
    m_nState = kLinkCollecting;
    m_bLinkPressHeld = TRUE;
    CaptureMouse();
}

void CODController::TrackLink(UINT nFlags, CPoint point)
{
    CPoint pt = ToLogical(point);
    CODPortComponent* pPort = FindLinkToolPort(pt);
    if (pPort)
        pt = pPort->GetLocation();
    else if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    SetResourceCursor(pPort ? kCursorOnPort : kCursorDraw);
    const int nCount = int(m_points.GetSize());
    if (nCount == 0)
        return;
    DrawRubberPolyline(m_ptLastRubber);
    if (nFlags & MK_SHIFT) {
        // Into a port the last corner moves so that the last leg runs straight into the port.
        if (pPort && nCount >= 2)
            ConstrainOrthogonal(pt, m_points[nCount - 1]);
        else
            ConstrainOrthogonal(m_points[nCount - 1], pt);
    }
    m_ptLastRubber = ToDevice(pt);
    DrawRubberPolyline(m_ptLastRubber);
}

void CODController::AddLinkPoint(UINT nFlags, CPoint point)
{
    m_bLinkPressHeld = FALSE;
    CPoint pt = ToLogical(point);
    CODSymbolComponent* pBox = nullptr;
    CODPortComponent* pPort = FindLinkToolPort(pt, &pBox);
    const int nCount = int(m_points.GetSize());
    DrawRubberPolyline(m_ptLastRubber);
    if (pPort) {
        // Each box pressed away from its ports takes its port that faces the link's other end: the
        // corner next to it, else the other box or the port pressed there.
        if (pBox) {
            const CRect before = nCount >= 2 && KeepsCorners(m_pHeld) ? At(m_points[nCount - 1])
                : m_pLinkSourceBox                                    ? Body(m_pLinkSourceBox)
                                                                      : At(m_points[0]);
            if (CODPortComponent* pFacing = FindFacingPort(pBox, before, m_pLinkPort))
                pPort = pFacing;
        }
        SettleLinkSource(pBox ? Body(pBox) : At(pPort->GetLocation()));
        pt = pPort->GetLocation();
        if ((nFlags & MK_SHIFT) && nCount >= 2)
            ConstrainOrthogonal(pt, m_points[nCount - 1]);
    } else {
        if (m_pViewport->m_bSnapToGrid)
            pt = m_pViewport->SnapToGrid(pt.x, pt.y);
        if (KeepsCorners(m_pHeld))
            SettleLinkSource(At(pt));
        if ((nFlags & MK_SHIFT) && nCount >= 1)
            ConstrainOrthogonal(m_points[nCount - 1], pt);
        // A corner pressed beyond the page lies where the rubber line showed it, on the page's edge.
        pt = ClampToModel(pt);
    }
    m_points.Add(pt);
    m_ptLastRubber = ToDevice(pt);
    DrawRubberPolyline(m_ptLastRubber);
    if (pPort) {
        m_pLinkTarget = pPort;
        FinishLink();
    }
}

void CODController::ReleaseLink(UINT nFlags, CPoint point)
{
    if (!m_bLinkPressHeld)
        return;
    m_bLinkPressHeld = FALSE;
    if (std::abs(point.x - m_ptButtonDown.x) <= GetSystemMetrics(SM_CXDRAG)
        && std::abs(point.y - m_ptButtonDown.y) <= GetSystemMetrics(SM_CYDRAG))
        return;
    if (FindLinkToolPort(ToLogical(point)))
        AddLinkPoint(nFlags, point);
    else
        CancelLink();
}

void CODController::FinishLink()
{
    ReleaseMouse();
    if (m_points.GetSize() < 2) {
        CancelLink();
        return;
    }
    DrawRubberPolyline(m_ptLastRubber);
    // A link ended off any port by a double click leaves from the port facing that end.
    SettleLinkSource(At(m_points[m_points.GetSize() - 1]));
    // The command holds the link from here; the tool lets go of it whatever the command's fate.
    SmartPtr<CODComponent> pLink(m_pHeld);
    m_pHeld = nullptr;
    DoLinkWithPoints(pLink, m_points, m_pLinkSource, m_pLinkTarget);
    m_points.RemoveAll();
    m_pLinkPort = m_pLinkSource = m_pLinkTarget = nullptr;
    m_pLinkSourceBox = nullptr;
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::CancelLink()
{
    ReleaseMouse();
    if (m_points.GetSize() > 0) {
        DrawRubberPolyline(m_ptLastRubber);
        m_points.RemoveAll();
    }
    AbandonLinkGestures();
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::AbandonLinkGestures()
{
    GiveBackSetAside();
    m_pLinkPort = nullptr;
    m_points.RemoveAll();
    // The start port lets go of the link that is given up, which never joined the model.
    if (auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHeld)))
        pLink->DisconnectTail();
    m_pHeld = nullptr;
    m_pLinkSource = m_pLinkTarget = nullptr;
    m_pLinkSourceBox = nullptr;
    m_bLinkPressHeld = FALSE;
}
