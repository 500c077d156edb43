// Drawing a text component: its box, then its lines laid out upright and turned into place.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/components/text/CODLineBreakSet.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include <algorithm>
#include <climits>
#include <memory>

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

} // namespace

void CODTextComponent::DrawContents(CDC* pDC)
{
    pDC->Polygon(GetDrawingPoints(), GetVertexCount());
    if (!GetTrackingFlag())
        DrawTextLines(pDC);
}

void CODTextComponent::DrawTextLines(CDC* pDC)
{
    if (m_strText.IsEmpty() || GetVertexCount() < 4)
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
    const char* text = m_strText.GetString();
    long long totalHeight = 0;
    for (int i = 0; i < nLines; ++i)
        totalHeight += LineExtent(pDC, text + lines.GetStart(i), lines.GetLength(i)).cy;
    long long y = box.top;
    if (nStyle & DT_VCENTER)
        y = box.top + (box.bottom - totalHeight - box.top) / 2;
    else if (nStyle & DT_BOTTOM)
        y = box.bottom - totalHeight;

    pDC->SetBkMode(TRANSPARENT);
    POINT clip[4];
    std::copy(GetDrawingPoints(), GetDrawingPoints() + 4, clip);
    pDC->LPtoDP(clip, 4);
    CRgn rgn;
    rgn.CreatePolygonRgn(clip, 4, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);

    const bool bMirror = IsYAxisInverted(pDC);
    for (int i = 0; i < nLines; ++i) {
        const char* line = text + lines.GetStart(i);
        const int nCount = lines.GetLength(i);
        SIZE extent = LineExtent(pDC, line, nCount);
        long long x = box.left;
        if (nStyle & DT_CENTER)
            x = box.left + (box.right - extent.cx - box.left) / 2;
        else if (nStyle & DT_RIGHT)
            x = box.right - extent.cx;
        long long yLine = bMirror ? 2LL * midY - y : y;
        CPoint at = upright.InverseTransformPoint(
            int(std::clamp<long long>(x, INT_MIN, INT_MAX)), int(std::clamp<long long>(yLine, INT_MIN, INT_MAX)));
        pDC->TextOut(at.x, at.y, line, nCount);
        y += extent.cy;
    }
}
