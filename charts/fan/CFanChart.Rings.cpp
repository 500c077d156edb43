// The fan chart's geometry: the fan's edges, the centre cell, the rings with their cells, arrows and
// texts, and the arcs between the rings.
#include "charts/components/CCurveText.h"
#include "charts/fan/CFanChart.h"
#include "charts/symbols/ArrowSymbol.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "genealogy/CDataBase.h"

#include <cmath>
#include <cstdlib>

namespace {

// Degrees to radians in single precision, as the chart's points have always been computed.
constexpr double kRadiansPerDegree = 0.0174532793;

// Rings up to the third are drawn with 18 arc points per cell, the fourth and fifth with 96 in all,
// the outer ones with 3 per cell.
int ArcSegments(int K)
{
    if (K <= 3)
        return (1 << (K - 1)) * 18;
    return K <= 5 ? 96 : (1 << (K - 1)) * 3;
}

} // namespace

CPoint CFanChart::PointAt(double r, double theta) const
{
    const double H = m_nRadius / 2;
    const double t = theta * kRadiansPerDegree;
    return CPoint(m_nRadius - int(std::cos(t) * r + H), m_nRadius - int(std::sin(t) * r + H));
}

void CFanChart::AddLine(const CPoint& from, const CPoint& to)
{
    CODPointArray points;
    points.Add(from);
    points.Add(to);
    auto* pLine = new CODLineComponent;
    pLine->CreateFromArray(points);
    pLine->ChangeProperty(&m_chartLine,
        CODLineProperties::MaskColor | CODLineProperties::MaskWidth | CODLineProperties::MaskStyle);
    m_children.Add(pLine);
}

void CFanChart::AddArc(const CODPointArray& points)
{
    auto* pCurve = new CODCurveComponent;
    pCurve->CreateFromArray(points);
    pCurve->ChangeProperty(&m_chartLine,
        CODLineProperties::MaskColor | CODLineProperties::MaskWidth | CODLineProperties::MaskStyle);
    m_children.Add(pCurve);
}

void CFanChart::AddArrow(const CPoint& inner, const CPoint& outer)
{
    CSymbol* pArrow = CreateArrowSymbol(m_nSize / 2, m_nSize, RGB(0, 0, 0), 1, RGB(0, 0, 0));
    pArrow->CenterOn(inner.x, inner.y);
    pArrow->Rotate(GetLineAngle(outer.x, outer.y, inner.x, inner.y), float(inner.x), float(inner.y), 1, 1);
    m_children.Add(pArrow);
}

void CFanChart::DrawFanEdges()
{
    if (m_s.degreesWide >= 360)
        return;
    const double S = m_s.startAngle, end = S + m_s.degreesWide;
    AddLine(Centre(), PointAt(m_widths[1], S));
    AddLine(Centre(), PointAt(m_widths[1], end));
}

int CFanChart::FitCurveText(CCurveText* pText, int nDiameter, bool bLifeSpan, int M)
{
    pText->SetArcPoints(0, 0, nDiameter, nDiameter);
    pText->UpdateRegion(FALSE);
    // The limit goes down two characters a pass from the text's whole length; a limit that no longer
    // shortens the text, or one below 1 (which the database reads as no limit at all), ends the loop.
    CString text = bLifeSpan ? m_db->GetLifeSpan(m_s.lifeSpanLength) : m_db->GetComposedName(0);
    int previous = -1, dt = 0;
    for (bool first = true;; first = false) {
        const int n = first ? text.GetLength() : text.GetLength() - 2;
        if (n == previous || (!first && n < 1))
            break;
        previous = n;
        text = bLifeSpan ? m_db->GetLifeSpan(n) : m_db->GetComposedName(n);
        pText->SetText(text);
        dt = int(pText->MeasureTextAngle(m_pDC) * m_k);
        if (dt + 20 <= M)
            break;
    }
    return M - dt;
}

void CFanChart::TurnCurveText(CCurveText* pText, int L)
{
    const CPoint c = Centre();
    pText->Rotate(L, float(c.x), float(c.y), 1, 1);
    pText->CenterOn(c.x, c.y);
}

void CFanChart::PlaceStraight(CGeneItem& slot, double rIn, double rOut, double rMid, double theta, int nWidth)
{
    auto* pText = static_cast<CODTextComponent*>(slot.m_pBox);
    const CPoint inner = PointAt(rIn, theta), outer = PointAt(rOut, theta), anchor = PointAt(rMid, theta);
    int angle = GetLineAngle(inner.x, inner.y, outer.x, outer.y);
    if (m_s.keepUpRight && (angle > 900 || angle < -900))
        angle += 1800;
    slot.m_nX = anchor.x;
    slot.m_nY = anchor.y;
    CRect box;
    pText->GetUprightBox(box);
    box.right = box.left + nWidth;
    pText->SetUprightBox(box);
    pText->UpdateRegion(FALSE);
    pText->Rotate(angle, float(anchor.x), float(anchor.y), 1, 1);
    pText->CenterOn(anchor.x, anchor.y);
}

void CFanChart::PlaceCentre()
{
    CGeneItem& slot = *m_slots.front();
    const int w = m_widths[1];
    const double S = m_s.startAngle;
    if (m_s.curveGenerations < 1) {
        const double m = S + m_s.degreesWide / 2;
        PlaceStraight(slot, 0, w, w / 2, m, w);
        return;
    }
    const CPoint c = Centre();
    slot.m_nX = c.x;
    slot.m_nY = c.y;
    // The database's current person is the last one whose text was made; the names are fitted anew.
    m_db->ReadIndividual(slot.m_nPersonId);
    const int M = m_s.degreesWide * 10;
    struct Part {
        CCurveText* pText;
        int nDiameter;
        bool bLifeSpan;
        int nCentring; // added to L when the text is centred
    };
    const Part parts[] = { { static_cast<CCurveText*>(slot.m_pBox), 2 * w - 5, false, 0 },
        { static_cast<CCurveText*>(slot.m_pReserved), 2 * w - 3 * m_nSize - 14, true, 6 } };
    for (const Part& part : parts) {
        if (!part.pText)
            continue;
        int L = int(S * 10 + 6);
        const int room = FitCurveText(part.pText, part.nDiameter, part.bLifeSpan, M);
        if (m_s.centerCurveText) {
            if (room > 0)
                L = int(room * 0.5 + L + part.nCentring);
            // A full circle's centre name stands centred on the top.
            if (m_s.keepUpRight && M == 3600)
                L = 900 - (M - room) / 2;
        }
        TurnCurveText(part.pText, L);
    }
}

void CFanChart::PlaceInRing(CGeneItem& slot, int K, double rIn, double rOut, double theta, double a)
{
    if (K > m_s.curveGenerations) {
        PlaceStraight(slot, rIn, rOut, rIn + m_widths[size_t(K)] / 2, theta, m_widths[size_t(K)]);
        return;
    }
    slot.m_nX = Centre().x;
    slot.m_nY = Centre().y;
    m_db->ReadIndividual(slot.m_nPersonId);
    const int M = int(a * 10);
    const int L0 = int(std::fabs((theta - a / 2) * 10) + 6);
    const int d = int(2 * rOut);
    auto* pName = static_cast<CCurveText*>(slot.m_pBox);
    int room = FitCurveText(pName, d - 5, false, M);
    TurnCurveText(pName, m_s.centerCurveText ? int(room * 0.5 + L0) : L0);
    if (auto* pLife = static_cast<CCurveText*>(slot.m_pReserved)) {
        room = FitCurveText(pLife, d - 3 * m_nSize - 14, true, M);
        TurnCurveText(pLife, m_s.centerCurveText ? int(room * 0.5 + L0 + 6) : L0);
    }
}

void CFanChart::DrawRings()
{
    m_progress.SetText("Positioning people in the Fan Chart....");
    m_progress.SetRange(m_s.generations);
    const double S = m_s.startAngle, end = S + m_s.degreesWide;
    size_t next = 1; // the first slot not yet placed; the list is in ring and cell order
    double rIn = m_widths[1];
    for (int K = 2; K <= m_s.generations; ++K) {
        CString text;
        text.Format("Working Generation: %d ", K);
        m_progress.SetText(text);
        m_progress.Step();
        const int N = 1 << (K - 1);
        const double rOut = rIn + m_widths[size_t(K)];
        // The cell angle W / N halves exactly ring by ring, so the sums below meet the end angle.
        const double a = double(m_s.degreesWide) / N;
        int c = N;
        for (double theta = S; theta < end;) {
            AddLine(PointAt(rIn, theta), PointAt(rOut, theta));
            if (m_s.arrows) {
                // Every other inner edge lies between the two parents of one person.
                m_bArrowFlag = !m_bArrowFlag;
                if (theta != S && m_bArrowFlag)
                    AddArrow(PointAt(rIn, theta), PointAt(rOut, theta));
            }
            theta += a / 2;
            if (next < m_slots.size() && m_slots[next]->m_nNumber == c) {
                PlaceInRing(*m_slots[next], K, rIn, rOut, theta, a);
                ++next;
            }
            if (theta < end)
                ++c;
            theta += a / 2;
            if (theta == end)
                AddLine(PointAt(rIn, theta), PointAt(rOut, theta));
        }
        rIn = rOut;
    }
}

void CFanChart::DrawArcs()
{
    m_progress.SetText("Drawing the Arcs");
    m_progress.SetRange(m_s.generations);
    const double S = m_s.startAngle, W = m_s.degreesWide, end = S + W;
    CODPointArray outer;
    if (m_s.generations == 1) {
        const double step = W / 72;
        for (double theta = S; theta <= end; theta += step)
            outer.Add(PointAt(m_widths[1], theta));
        const CPoint last = outer[outer.GetSize() - 1];
        outer.Add(last);
        outer.Add(last);
        AddArc(outer);
        return;
    }
    double rIn = m_widths[1];
    for (int K = 2; K <= m_s.generations; ++K) {
        m_progress.Step();
        const double rOut = rIn + m_widths[size_t(K)];
        const double step = W / ArcSegments(K);
        CODPointArray inner;
        for (double theta = S; theta <= end; theta += step) {
            inner.Add(PointAt(rIn, theta));
            if (K == m_s.generations)
                outer.Add(PointAt(rOut, theta));
        }
        inner.Add(PointAt(rIn, end));
        AddArc(inner);
        if (K == m_s.generations) {
            outer.Add(PointAt(rOut, end));
            AddArc(outer);
        }
        rIn = rOut;
    }
}
