// Drawing a text component: its box, then its lines laid out upright and turned into place.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/components/text/CODLineBreakSet.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The extent of a line; an empty one is measured as one space.
SIZE LineExtent(CDC* pDC, const char* pText, int nCount)
{
    SIZE size { 0, 0 };
    if (nCount > 0) {
        pDC->GetTextExtentPoint32(pText, nCount, &size);
    } else {
        pDC->GetTextExtentPoint32(" ", 1, &size);
        size.cx = 1;
    }
    return size;
}

// The polygon cut to the part of it on one side of an axis-parallel line (x = at when bAlongX, else
// y = at); bKeepBelow keeps the side of smaller coordinates.
std::vector<POINT> CutPolygon(const std::vector<POINT>& polygon, bool bAlongX, long long at, bool bKeepBelow)
{
    auto coord = [&](const POINT& p) { return static_cast<long long>(bAlongX ? p.x : p.y); };
    auto inside = [&](const POINT& p) { return bKeepBelow ? coord(p) <= at : coord(p) >= at; };
    auto crossing = [&](const POINT& a, const POINT& b) {
        double t = double(at - coord(a)) / double(coord(b) - coord(a));
        long long other
            = bAlongX ? a.y + std::llround(t * (double(b.y) - a.y)) : a.x + std::llround(t * (double(b.x) - a.x));
        return bAlongX ? POINT { LONG(at), LONG(other) } : POINT { LONG(other), LONG(at) };
    };
    std::vector<POINT> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const POINT& prev = polygon[(i + polygon.size() - 1) % polygon.size()];
        const POINT& cur = polygon[i];
        if (inside(cur) != inside(prev))
            out.push_back(crossing(prev, cur));
        if (inside(cur))
            out.push_back(cur);
    }
    return out;
}

// The box's four drawing points in device units, cut to the visible area of the context: a clip region
// of a polygon far larger than the surface (a box at a high zoom) would cost time and memory for nothing.
std::vector<POINT> VisiblePart(CDC* pDC, const POINT* pBox)
{
    std::vector<POINT> polygon(pBox, pBox + 4);
    pDC->LPtoDP(polygon.data(), 4);
    CRect visible;
    if (pDC->GetClipBox(&visible) == NULLREGION)
        return {};
    POINT corners[2] = { { visible.left, visible.top }, { visible.right, visible.bottom } };
    pDC->LPtoDP(corners, 2);
    CRect device(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    device.NormalizeRect();
    device.InflateRect(2, 2); // the rounding of the conversions
    polygon = CutPolygon(polygon, true, device.left, false);
    polygon = CutPolygon(polygon, true, device.right, true);
    polygon = CutPolygon(polygon, false, device.top, false);
    return CutPolygon(polygon, false, device.bottom, true);
}

} // namespace

void CODTextComponent::DrawContents(CDC* pDC)
{
    pDC->Polygon(GetDrawingPoints(), GetVertexCount());
    if (GetTrackingFlag())
        return;
    // Only a drawing in the viewport's window places the control: a printer, a picture or a metafile
    // made while editing gets the lines of the text being edited.
    if (m_pEditControl && CODViewport::IsDrawingWindow())
        ShowEditControl(pDC);
    else
        DrawTextLines(pDC);
}

void CODTextComponent::DrawTextLines(CDC* pDC)
{
    const CString strText = LayoutText();
    if (strText.IsEmpty() || GetVertexCount() < 4)
        return;
    const int nStyle = GetDrawTextFlags();
    const int nAngle = GetAngle();
    // Declared before the state guard: the guard deselects the turned font before it is deleted.
    std::unique_ptr<CFont> pTurned;
    CDCStateGuard state(pDC);

    // The font turned with the text.
    LOGFONT lf {};
    if (CFont* pCurrent = pDC->GetCurrentFont())
        pCurrent->GetLogFont(&lf);
    const int nEscapement = (-nAngle) % 3600;
    if (lf.lfEscapement != nEscapement || lf.lfOrientation != nEscapement) {
        lf.lfEscapement = lf.lfOrientation = nEscapement;
        pTurned = std::make_unique<CFont>();
        pTurned->CreateFontIndirect(&lf);
        pDC->SelectObject(pTurned.get());
    }

    // The lines are placed in the box turned upright about its centre, then turned back.
    float cx, cy;
    GetBoundsHandleF(8, &cx, &cy);
    CODTransform upright;
    upright.RotateAt(-nAngle, cx, cy, 1, 1);
    POINT corners[4];
    upright.TransformPointsTo(GetDrawingPoints(), corners, 4);
    CRect box = GetPointsBounds(corners, 4);
    const int midY = int((static_cast<long long>(box.top) + box.bottom) / 2);
    box = InnerBox(box, pDC);

    CODLineBreakSet lines;
    const int nLines = BreakLines(pDC, lines);
    const char* text = strText.GetString();
    long long totalHeight = 0;
    for (int i = 0; i < nLines; ++i)
        totalHeight += LineExtent(pDC, text + lines.GetStart(i), lines.GetLength(i)).cy;
    const long long top = box.top, bottom = box.bottom;
    long long y = top;
    if (nStyle & DT_VCENTER)
        y = top + (bottom - totalHeight - top) / 2;
    else if (nStyle & DT_BOTTOM)
        y = bottom - totalHeight;

    pDC->SetBkMode(TRANSPARENT);
    std::vector<POINT> clip = VisiblePart(pDC, GetDrawingPoints());
    if (clip.size() < 3)
        return; // no part of the box is visible
    CRgn rgn;
    rgn.CreatePolygonRgn(clip.data(), int(clip.size()), WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);

    const bool bMirror = IsYAxisInverted(pDC);
    for (int i = 0; i < nLines; ++i) {
        const char* line = text + lines.GetStart(i);
        const int nCount = lines.GetLength(i);
        SIZE extent = LineExtent(pDC, line, nCount);
        const long long left = box.left, right = box.right;
        long long x = left;
        if (nStyle & DT_CENTER)
            x = left + (right - extent.cx - left) / 2;
        else if (nStyle & DT_RIGHT)
            x = right - extent.cx;
        long long yLine = bMirror ? 2LL * midY - y : y;
        CPoint at = upright.InverseTransformPoint(
            int(std::clamp<long long>(x, INT_MIN, INT_MAX)), int(std::clamp<long long>(yLine, INT_MIN, INT_MAX)));
        pDC->TextOut(at.x, at.y, line, nCount);
        y += extent.cy;
    }
}
