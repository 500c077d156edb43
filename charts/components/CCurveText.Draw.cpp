// Drawing a curved text: its ellipse, then its characters one by one along the circle; and measuring
// how far round the circle they reach.
#include "charts/components/CCurveText.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/sys/Utf8Cut.h"
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;
// A character takes this many times its width of the circle, so that turned neighbours do not touch.
constexpr double kSpacing = 1.35;
// The characters walked: the first 64 KiB of a text, as far as the text component lays out.
constexpr size_t kWalkedBytes = 65535;

// The length of the UTF-8 character at the start of the text; a stray byte counts as one character.
size_t CharacterLength(const char* text, size_t left)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t n = 1;
    while (n < length && n < left && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Turned about its position, a character lies within its width and height of it.
CRect CharacterReach(const POINT& at, const SIZE& extent)
{
    const int d = AddClamped(extent.cx, extent.cy);
    return CRect(AddClamped(at.x, -d), AddClamped(at.y, -d), AddClamped(at.x, d), AddClamped(at.y, d));
}

} // namespace

bool CCurveText::IsOutlineHidden() const
{
    auto* pLine = dynamic_cast<CODLineProperties*>(FindProperty(OD_PROP_LINE));
    auto* pFill = dynamic_cast<CODFillProperties*>(FindProperty(OD_PROP_FILL));
    return pLine && pLine->IsTransparent() && pFill && pFill->IsTransparent();
}

void CCurveText::DrawContents(CDC* pDC)
{
    if (!HasArc())
        return;
    if (GetEditControl()) {
        ShowEditControl(pDC);
        return;
    }
    if (!IsOutlineHidden()) {
        pDC->BeginPath();
        if (pDC->GetDeviceCaps(TECHNOLOGY) == DT_METAFILE) {
            DrawRgnPolygons(pDC, GetRegion());
        } else {
            pDC->PolyBezier(GetDrawingPoints(), kArcPoints);
        }
        pDC->EndPath();
        pDC->StrokeAndFillPath();
    }
    if (GetTrackingFlag())
        return;
    WalkCharacters(pDC, true);
}

void CCurveText::ShowEditControl(CDC* pDC)
{
    CODTextCompEdit* pEdit = GetEditControl();
    if (!pEdit)
        return;
    CRect box;
    GetUprightBox(box);
    pDC->LPtoDP(&box);
    box.NormalizeRect();
    pEdit->MoveWindow(&box, TRUE);
    pEdit->ShowWindow(SW_SHOW);
    pEdit->SetFocus();
}

CCurveText::Walk CCurveText::WalkCharacters(CDC* pDC, bool bDraw)
{
    Walk walk;
    // The start lies half the arc angle round from the left end, and the positions are turned by the
    // other half about the centre.
    const int nHalf = GetArcAngle() / 2;
    double theta = double(((1800 + nHalf) / 10) % 360) * kPi / 180.0;
    float cx, cy;
    GetBoundsHandleF(8, &cx, &cy);
    walk.centre = CPoint(RoundToInt(cx), RoundToInt(cy));
    CODTransform turn;
    turn.RotateAt(nHalf, float(walk.centre.x), float(walk.centre.y), 1, 1);
    // The radius is taken from the width alone: a curved text is meant to be circular.
    MapVerticesToDrawingPoints();
    CODRgn rgn;
    rgn.CreateClosedCurveRgn(GetDrawingPoints(), kArcPoints);
    const double r = (double(rgn.GetBounds().right) - double(rgn.GetBounds().left)) / 2.0;

    LOGFONT lf {};
    if (CFont* pFont = pDC->GetCurrentFont())
        pFont->GetLogFont(&lf);
    CDCStateGuard state(pDC);
    pDC->SetBkMode(TRANSPARENT);
    // Only what the context shows is written (a picture keeps every character).
    CRect visible;
    const int nVisible
        = bDraw && pDC->GetDeviceCaps(TECHNOLOGY) != DT_METAFILE ? pDC->GetClipBox(&visible) : int(ERROR);
    if (nVisible == NULLREGION)
        return walk;

    const char* text = GetText().GetString();
    const size_t length = Utf8CutLength(text, size_t(GetText().GetLength()), kWalkedBytes);
    const double thetaStart = theta;
    // One round more than there are characters: the last finds the end of the text.
    for (size_t i = 0;;) {
        const size_t n = i < length ? CharacterLength(text + i, length - i) : 0;
        SIZE extent { 0, 0 };
        if (n > 0)
            pDC->GetTextExtentPoint32(text + i, int(n), &extent);
        walk.end = turn.TransformPoint(int(RoundClamped(std::cos(theta) * r + walk.centre.x)),
            int(RoundClamped(std::sin(theta) * r + walk.centre.y)));
        if (i == 0)
            walk.start = walk.end;
        // Written once round the circle at most: a character past that would only print over the first.
        if (n == 0 || (bDraw && theta - thetaStart >= 2 * kPi))
            return walk;
        theta += std::atan2(kSpacing * double(extent.cx), r);
        if (bDraw && (nVisible == ERROR || RectsOverlap(CharacterReach(walk.end, extent), visible))) {
            // Each character is turned to the tangent, its top toward the outside of the circle. The
            // font is declared before the guard, which deselects it before it is deleted.
            const int nTangent = (GetLineAngle(walk.end.x, walk.end.y, walk.centre.x, walk.centre.y) - 900) / 10;
            lf.lfEscapement = lf.lfOrientation = -(10 * nTangent + 2);
            CFont turned;
            CDCStateGuard character(pDC);
            turned.CreateFontIndirect(&lf);
            pDC->SelectObject(&turned);
            pDC->TextOut(walk.end.x, walk.end.y, text + i, int(n));
        }
        i += n;
    }
}

int CCurveText::MeasureTextAngle(CDC* pDC)
{
    if (!pDC || !HasArc())
        return 0;
    LOGFONT lf {};
    if (auto* pFontProp = dynamic_cast<CODFontProperties*>(FindProperty(OD_PROP_FONT))) {
        std::unique_ptr<CFont> pOwn(pFontProp->CreateFont(pDC));
        pOwn->GetLogFont(&lf);
    } else if (CFont* pCurrent = pDC->GetCurrentFont()) {
        pCurrent->GetLogFont(&lf);
    }
    lf.lfHeight = RoundToInt(kMeasuringPoints * 10.0f); // tenths of a point, for CreatePointFontIndirect
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    // Declared before the state guard: the guard deselects the font before it is deleted.
    CFont measuring;
    CDCStateGuard state(pDC);
    measuring.CreatePointFontIndirect(&lf, pDC);
    pDC->SelectObject(&measuring);

    // The sweep is taken from the text's own start, not from the arc angle: the two differ by the
    // rounding of the positions, and an answer of the difference of two directions in -900..2700 as
    // it stands (|3600 - a + g|) would make a text turned by 2700 or more that ends at its start
    // (an empty one, or one that goes once round) measure 0, as if it took no room.
    const Walk walk = WalkCharacters(pDC, false);
    const int nStart = GetLineAngle(walk.start.x, walk.start.y, walk.centre.x, walk.centre.y);
    const int nEnd = GetLineAngle(walk.end.x, walk.end.y, walk.centre.x, walk.centre.y);
    const int nSweep = ((nEnd - nStart) % 3600 + 3600) % 3600;
    return nSweep == 0 ? 3600 : nSweep;
}
