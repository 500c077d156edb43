/*
 * Wraps a viewport class with two rulers and a corner box. Create makes them, SetRulerSize turns
 * the physical thickness into logical units and reserves the margins, and the size and origin
 * overrides fit the rulers' length. Draw paints them after the viewport, each through a mapping of
 * its own. Tracking marks go straight to the window through short-lived client DCs, and two flags
 * record which marks are on screen. A second drawing erases a mark, so the old one must be taken
 * off at its remembered place before it moves or the window is repainted.
 */
#pragma once
// Rulers along the top and the left of a diagram viewport, a corner box where they meet, and marks in
// the rulers that follow the mouse and the bounds of a tracked selection. The rulers sit in this
// layer's margins; they follow the drawing's scrolling and zoom along their length and keep their
// thickness at every magnification. The marks are drawn in not-xor, so drawing them again erases them.
#include "diagram/components/page/CODRulerComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/events/CMouseAdapter.h"
#include "diagram/view/mvc/MvcController.h"
#include "diagram/view/wrappers/MvcWrapper_T.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cstdlib>

template <class BASE>
class CODRulerWrapper_T : public MvcWrapper_T<BASE>, public CMouseAdapter {
    // Calls qualified with Margins start at the margin layer, those with BASE start below it;
    // neither is dispatched virtually, so neither comes back to the overrides here.
    typedef MvcWrapper_T<BASE> Margins;

public:
    enum { kHorizontal = 1, kVertical = 2 };

    CODRulerWrapper_T() = default;
    // Deletes the rulers and the corner, and takes the mouse listener off the controller's router
    // (which outlives this layer).
    ~CODRulerWrapper_T() override
    {
        if (MvcController* pController = this->GetController())
            pController->RemoveListener(static_cast<IMouseListener*>(this));
        delete m_pHorzRuler;
        delete m_pVertRuler;
        delete m_pCorner;
    }

    // ---- Outside use
    // which 1: the horizontal ruler, otherwise the vertical one. Sets its Visible property and the
    // margins; nothing is repainted.
    void ShowRuler(int nWhich, BOOL bShow)
    {
        CODRulerComponent* pRuler = nWhich == kHorizontal ? m_pHorzRuler : m_pVertRuler;
        if (!pRuler)
            return;
        CODBoolProperty visible(OD_PROP_VISIBLE, bShow);
        pRuler->SetProperty(&visible);
        // A hidden ruler counts as 0 in the margins, so its strip goes back to the drawing.
        Margins::SetMargins(GetRulerMargins());
    }
    BOOL IsRulerVisible(int nWhich) const
    {
        CODRulerComponent* pRuler = nWhich == kHorizontal ? m_pHorzRuler : m_pVertRuler;
        return pRuler && pRuler->IsVisible();
    }
    // (vertical ruler's width, horizontal ruler's height, 0, 0) for the visible rulers, in device units
    // at 100 percent: the thickness does not follow the zoom. All zero without a window.
    CRect GetRulerMargins()
    {
        CRect rc(0, 0, 0, 0);
        if (!this->GetWindow())
            return rc;
        CSize size(m_pVertRuler && m_pVertRuler->IsVisible() ? m_pVertRuler->GetBounds().Width() : 0,
            m_pHorzRuler && m_pHorzRuler->IsVisible() ? m_pHorzRuler->GetBounds().Height() : 0);
        // The DC is made unprepared and set up separately, because the full mapping would bring
        // the zoom into the thickness.
        typename BASE::DC dc(this, FALSE);
        this->SetupDC(&dc, FALSE);
        dc.LPtoDP(&size);
        rc.left = size.cx;
        rc.top = size.cy;
        return rc;
    }
    CODRulerComponent* GetHorizontalRuler() const { return m_pHorzRuler; }
    CODRulerComponent* GetVerticalRuler() const { return m_pVertRuler; }
    CODComponent* GetRulerCorner() const { return m_pCorner; }
    BOOL IsTracking() const { return m_bTracking; }
    // Create looks at this flag once to decide whether to listen to the mouse, so set it before
    // Create to do without the mouse marks. The range marks check it at each tracking step.
    void SetTracking(BOOL bTracking) { m_bTracking = bTracking; }

    // ---- Creation
    virtual CODRulerComponent* CreateHorizontalRuler(IODRuler* pRuler)
    {
        auto* pComp = new CODRulerComponent(pRuler);
        // The rectangle starts empty: SetRulerSize gives it a thickness, SetRulerLengths a length.
        pComp->Create(CODRulerComponent::kHorizontal, CRect());
        return pComp;
    }
    virtual CODRulerComponent* CreateVerticalRuler(IODRuler* pRuler)
    {
        auto* pComp = new CODRulerComponent(pRuler);
        pComp->Create(CODRulerComponent::kVertical, CRect());
        return pComp;
    }
    // A light grey box, fitted to the rulers' thickness by SetRulerSize.
    virtual CODComponent* CreateRulerCorner()
    {
        auto* pCorner = new CODRectComponent;
        pCorner->Create(0, 0, 10, 10);
        CODFillProperties fill;
        fill.SetColor(RGB(192, 192, 192));
        fill.SetBackgroundMode(OPAQUE);
        fill.SetBackgroundColor(RGB(255, 255, 255));
        pCorner->SetProperty(&fill);
        return pCorner;
    }

    using BASE::Create;
    BOOL Create(CWnd* pWnd, CMvcVisualPart* pContainer) override
    {
        // The parts are made before BASE::Create runs, so that any override it reaches already
        // finds them.
        m_pHorzRuler = CreateHorizontalRuler(this->GetRuler());
        m_pVertRuler = CreateVerticalRuler(this->GetRuler());
        m_pCorner = CreateRulerCorner();
        BOOL bCreated = BASE::Create(pWnd, pContainer);
        if (bCreated && m_pHorzRuler && m_pVertRuler && m_pCorner) {
            // The controller comes into being during BASE::Create, so the listener can be added
            // only afterwards.
            if (MvcController* pController = this->GetController(); pController && m_bTracking)
                pController->AddListener(static_cast<IMouseListener*>(this));
            return bCreated;
        }
        // On failure the pointers are also set to null: the destructor then deletes nothing twice,
        // and the overrides skip the missing parts.
        delete m_pHorzRuler;
        delete m_pVertRuler;
        delete m_pCorner;
        m_pHorzRuler = m_pVertRuler = nullptr;
        m_pCorner = nullptr;
        return FALSE;
    }

    // The thickness stays a fixed physical length: the drawing scale the ruler object applies is taken
    // out again.
    virtual void SetRulerSize(const CODMeasure& thickness)
    {
        // Stored first, so the thickness is kept even when there is no ruler object to convert it.
        // ScalePropertiesForDC passes m_thickness itself, so the argument and the field can be the
        // same object.
        m_thickness = thickness;
        CODRuler* pRuler = this->GetRuler();
        if (!pRuler)
            return;
        CODMeasure drawing, real;
        pRuler->GetScale(drawing, real);
        float fDrawing = drawing.GetValueIn(real.GetUnit());
        float fThickness = thickness.GetValueIn(real.GetUnit());
        // With a drawing scale of 1 inch to 10 inches, 0.18 becomes 0.18 * 10 / 1 = 1.8 inches,
        // which the ruler object's scale brings back to 0.18 on the device. A drawing length of 0
        // would divide by zero, so the thickness then stays unscaled.
        if (fDrawing != 0.0f)
            fThickness *= real.GetValue() / fDrawing;
        float fLogical = 0.0f;
        pRuler->MeasureToLogical(CODMeasure(real.GetUnit(), fThickness), fLogical, TRUE);
        int t = int(fLogical);
        if (m_pHorzRuler) {
            // Only the far edge across the ruler moves; its position and length are kept.
            CRect rc = m_pHorzRuler->GetRect();
            rc.bottom = rc.top + t;
            SetRulerRect(m_pHorzRuler, rc);
        }
        if (m_pVertRuler) {
            CRect rc = m_pVertRuler->GetRect();
            rc.right = rc.left + t;
            SetRulerRect(m_pVertRuler, rc);
        }
        if (m_pCorner)
            m_pCorner->FitToRect(CRect(0, 0, t, t));
        // Comes last, because GetRulerMargins measures the rulers' new bounds.
        Margins::SetMargins(GetRulerMargins());
    }
    const CODMeasure& GetRulerSize() const { return m_thickness; }

    // ---- Viewport overrides
    void ScalePropertiesForDC(CDC* pDC) override
    {
        BASE::ScalePropertiesForDC(pDC);
        // The thickness is worked out again from the stored measure once the base has scaled, and
        // before the rulers scale their own properties for the same DC.
        SetRulerSize(m_thickness);
        if (m_pHorzRuler)
            m_pHorzRuler->ScalePropertiesForDC(pDC);
        if (m_pVertRuler)
            m_pVertRuler->ScalePropertiesForDC(pDC);
    }
    CPoint SetVirtualOrigin(int x, int y) override
    {
        CPoint old = BASE::SetVirtualOrigin(x, y);
        if (m_pHorzRuler) {
            CRect rc = m_pHorzRuler->GetRect();
            // Only the near edge moves and the far edge stays where it was, so set the origin
            // before the size: a ruler from 0 to 1000 moved to -200 ends at 1000 until
            // SetRulerLengths measures again from -200.
            rc.left = x;
            SetRulerRect(m_pHorzRuler, rc);
        }
        if (m_pVertRuler) {
            CRect rc = m_pVertRuler->GetRect();
            rc.top = y;
            SetRulerRect(m_pVertRuler, rc);
        }
        return old;
    }
    CSize SetVirtualSize(int cx, int cy) override
    {
        CSize old = BASE::SetVirtualSize(cx, cy);
        CSize visible = this->GetLogSize();
        // The rulers must also fill a window larger than the drawing: a virtual width of 500 in a
        // visible width of 800 gives 800. The visible height is negative when y points up, hence
        // the absolute value.
        SetRulerLengths(CSize(std::max(cx, int(visible.cx)), std::max(cy, std::abs(int(visible.cy)))));
        return old;
    }
    // The size is this layer's outer size; the rulers reach across it or the virtual area.
    CSize SetSize(int cx, int cy) override
    {
        CSize old = Margins::SetSize(cx, cy);
        if (this->GetWindow()) {
            CSize length(cx, cy);
            // The arguments are device units while the rulers' lengths are logical, so the size is
            // converted before the two are compared.
            this->DPtoLPSize(length);
            CSize virtualSize = this->GetVirtualSize();
            SetRulerLengths(CSize(std::max(std::abs(int(length.cx)), int(virtualSize.cx)),
                std::max(std::abs(int(length.cy)), int(virtualSize.cy))));
        }
        return old;
    }

    // The viewport, then the rulers and the corner.
    void Draw(CDC* pDC) override
    {
        BASE::Draw(pDC);
        DrawRulers(pDC);
        DrawRulerCorner(pDC);
    }
    virtual void DrawRulers(CDC* pDC)
    {
        // Not-xor restores only pixels that have not changed since the mark was drawn, so the
        // lines must go before the rulers are painted over them.
        EraseTrackingLines();
        for (int nWhich : { int(kHorizontal), int(kVertical) }) {
            CODRulerComponent* pRuler = nWhich == kHorizontal ? m_pHorzRuler : m_pVertRuler;
            if (!pRuler)
                continue;
            // PrepareRulerDC changes the origins, extents and clip region of a DC that the caller
            // goes on using, so each ruler is drawn under its own guard.
            CDCStateGuard state(pDC);
            PrepareRulerDC(pDC, nWhich);
            pRuler->Draw(pDC);
        }
    }
    virtual void DrawRulerCorner(CDC* pDC)
    {
        // With only one ruler showing, one of the two margins is 0 and there is no square to fill.
        if (!IsRulerVisible(kHorizontal) || !IsRulerVisible(kVertical))
            return;
        CDCStateGuard state(pDC);
        PrepareCornerDC(pDC);
        if (m_pCorner) {
            m_pCorner->Draw(pDC);
            return;
        }
        CRect rc(0, 0, this->m_rcMargins.left, this->m_rcMargins.top);
        pDC->FillSolidRect(&rc, RGB(192, 192, 192));
        pDC->Rectangle(&rc);
    }
    // A ruler's mapping: the drawing's along the ruler (zoom included), unzoomed across it, clipped
    // away from the margins of the layers above (the scroll bars).
    virtual void PrepareRulerDC(CDC* pDC, int nWhich)
    {
        pDC->SetMapMode(this->m_nMapMode);
        CRect rcBounds = this->GetBounds();
        CPoint logOrigin = this->GetLogOrigin();
        // The window origin follows the scrolling along the ruler and is 0 across it, while the
        // viewport origin steps back by the margin. With bounds starting at (20, 20) and margins
        // of 20, the horizontal ruler starts at (20, 0) and the vertical one at (0, 20).
        if (nWhich == kHorizontal) {
            pDC->SetWindowOrg(logOrigin.x, 0);
            pDC->SetViewportOrg(rcBounds.left, rcBounds.top - this->m_rcMargins.top);
        } else {
            pDC->SetWindowOrg(0, logOrigin.y);
            pDC->SetViewportOrg(rcBounds.left - this->m_rcMargins.left, rcBounds.top);
        }
        CSize e, v;
        ReadExtents(pDC, e, v);
        // The horizontal ruler's thickness must run down the screen, so opposite y signs are made
        // equal: a window height of -100 over a viewport height of 50 becomes 100 over 50. The
        // vertical ruler keeps an axis that points up, so that its scale runs with the drawing.
        if (nWhich == kHorizontal || this->GetYAxisDirection() == 1) {
            if (e.cy < 0 && 0 < v.cy) {
                e.cy = -e.cy;
                pDC->SetWindowExt(e);
            } else if (v.cy < 0 && 0 < e.cy) {
                v.cy = -v.cy;
                pDC->SetViewportExt(v);
            }
        }
        // Only the extent along the ruler is zoomed. A window extent of 100 with a factor of 0.5
        // becomes 50: half as many logical units fill the same device length, so the scale is
        // stretched twofold while the thickness stays.
        if (nWhich == kHorizontal)
            e.cx = Zoomed(e.cx, this->GetZoomX());
        else
            e.cy = Zoomed(e.cy, this->GetZoomY());
        this->ScaleExtentForDevice(pDC, v);
        pDC->SetWindowExt(e);
        pDC->SetViewportExt(v);

        CRect rcAll;
        this->GetMargins(rcAll);
        // ExcludeClipRect can only take area away, so any earlier clip region is dropped first.
        pDC->SelectClipRgn(nullptr);
        // The strips right of and below the drawing, in device units: with the bounds ending at
        // 400 and a right margin of 16, the first runs from 400 to 416.
        CRect strips[2] = { CRect(rcBounds.right, 0, rcBounds.right + rcAll.right, rcBounds.bottom + rcAll.bottom),
            CRect(0, rcBounds.bottom, rcBounds.right + rcAll.right, rcBounds.bottom + rcAll.bottom) };
        for (CRect& rc : strips) {
            // ExcludeClipRect expects logical units, so the extents must be final by now. A y-up
            // mapping turns the converted rectangle over, which NormalizeRect undoes.
            pDC->DPtoLP(&rc);
            rc.NormalizeRect();
            pDC->ExcludeClipRect(&rc);
        }
    }
    virtual void PrepareCornerDC(CDC* pDC)
    {
        pDC->SetMapMode(this->m_nMapMode);
        pDC->SetWindowOrg(0, 0);
        CRect rcBounds = this->GetBounds();
        // Both margins are stepped back, so logical (0, 0) is the outer corner where the rulers
        // meet.
        pDC->SetViewportOrg(rcBounds.left - this->m_rcMargins.left, rcBounds.top - this->m_rcMargins.top);
        CSize e, v;
        ReadExtents(pDC, e, v);
        // Positive heights make y run down whatever the drawing's direction, so the box from (0,
        // 0) to (t, t) falls inside the margins. No zoom is applied, as for the rulers' thickness.
        e.cy = std::abs(e.cy);
        v.cy = std::abs(v.cy);
        this->ScaleExtentForDevice(pDC, v);
        pDC->SetWindowExt(e);
        pDC->SetViewportExt(v);
    }

    // ---- Tracking marks
    // A line across each visible ruler at the logical point.
    virtual void DrawTrackingLines(CDC* pDC, const CPoint& pt)
    {
        // A pen of width 0 is one pixel wide under any mapping, so the line stays thin at every
        // magnification.
        CPen pen(PS_SOLID, 0, m_crTracking);
        ForEachVisibleRuler(pDC, [&](int nWhich, const CRect& rcRuler) {
            pDC->SelectObject(&pen);
            if (nWhich == kHorizontal) {
                pDC->MoveTo(pt.x, rcRuler.top);
                pDC->LineTo(pt.x, rcRuler.bottom);
            } else {
                pDC->MoveTo(rcRuler.left, pt.y);
                pDC->LineTo(rcRuler.right, pt.y);
            }
        });
    }
    // The logical rectangle's extent across each visible ruler.
    virtual void DrawTrackingRect(CDC* pDC, const CRect& rc)
    {
        CPen pen(PS_SOLID, 1, m_crTracking);
        // The brush takes part in the not-xor as the pen does, so the whole band is inverted and a
        // second drawing restores all of it.
        CBrush brush(m_crTracking);
        ForEachVisibleRuler(pDC, [&](int nWhich, const CRect& rcRuler) {
            pDC->SelectObject(&pen);
            pDC->SelectObject(&brush);
            if (nWhich == kHorizontal)
                pDC->Rectangle(rc.left, rcRuler.top, rc.right, rcRuler.bottom);
            else
                pDC->Rectangle(rcRuler.left, rc.top, rcRuler.right, rc.bottom);
        });
    }
    // Moves the mouse marks to the point; the move stays unhandled for the others.
    BOOL OnMouseMove(UINT, CPoint pt) override
    {
        {
            // The mouse point is in device units and has to become logical through the full
            // mapping; the inner block ends this DC before the drawing ones are made.
            typename BASE::DC dc(this, TRUE);
            dc.DPtoLP(&pt);
        }
        // The old lines are erased at m_ptTracking before the new point replaces it. The drawing
        // DC needs no preparation, since PrepareRulerDC sets its own mapping.
        EraseTrackingLines();
        typename BASE::DC dc(this, FALSE);
        DrawTrackingLines(&dc, pt);
        m_ptTracking = pt;
        m_bLinesShown = TRUE;
        return FALSE;
    }
    BOOL TrackMove(CODComponentSetTracker* pTracker, int dx, int dy) override
    {
        // The base moves the tracker first, so the bounds read afterwards are the new ones.
        BOOL bResult = BASE::TrackMove(pTracker, dx, dy);
        ShowTrackedRange(pTracker);
        return bResult;
    }
    void TrackScale(CODComponentSetTracker* pTracker, float sx, float sy, int nHandle) override
    {
        BASE::TrackScale(pTracker, sx, sy, nHandle);
        ShowTrackedRange(pTracker);
    }
    int TrackMoveVertex(CODComponentSetTracker* pTracker, int nIndex, int dx, int dy) override
    {
        int nResult = BASE::TrackMoveVertex(pTracker, nIndex, dx, dy);
        // Moving a vertex marks no range in the rulers; only the mouse lines are removed.
        EraseTrackingLines();
        return nResult;
    }
    void EraseTracker(CODComponentSetTracker* pTracker) override
    {
        EraseTrackingRange();
        BASE::EraseTracker(pTracker);
    }
    // Before the window is repainted from the buffer: the marks are not in it.
    void PrePaint(CDC* pDC) override
    {
        BASE::PrePaint(pDC);
        if (!m_bTracking)
            return;
        // Both flags are clear afterwards, so the next mouse move or tracking step draws its marks
        // afresh instead of erasing ones the repaint has removed.
        EraseTrackingLines();
        EraseTrackingRange();
    }
    void InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate) override
    {
        // With bUpdate set, the window can repaint inside the base call, so the lines are taken
        // off before it.
        EraseTrackingLines();
        BASE::InvalidateRect(rcLogical, bErase, bUpdate);
    }
    // For the viewport itself, the drawing area with the rulers.
    void InvalidatePart(CMvcVisualComponent* pPart, BOOL bErase, BOOL bUpdate) override
    {
        EraseTrackingLines();
        CRect rc;
        if (pPart == this) {
            CRect rcAll;
            this->GetMargins(rcAll);
            rc = this->GetBounds();
            // The bounds cover the drawing area alone, so they are widened by the margins of all
            // layers to take in the rulers: (20, 20, 420, 320) with left and top margins of 20
            // becomes (0, 0, 420, 320). The result is then converted, as InvalidateRect expects
            // logical units.
            rc.left -= rcAll.left;
            rc.top -= rcAll.top;
            this->DPtoLPRect(rc);
        } else if (pPart) {
            rc = pPart->GetBounds();
        }
        this->InvalidateRect(rc, bErase, bUpdate);
    }

protected:
    // Kept as a physical length, from which the logical thickness can be worked out again whenever
    // the scale changes.
    CODMeasure m_thickness { OD_INCHES, 0.18f };
    // The two rulers and the corner are owned here; they are null until Create and again after it
    // fails.
    CODRulerComponent* m_pHorzRuler = nullptr;
    CODRulerComponent* m_pVertRuler = nullptr;
    CODComponent* m_pCorner = nullptr;
    BOOL m_bTracking = TRUE;
    // Black inverts what lies beneath under the not-xor; white would leave the screen unchanged.
    COLORREF m_crTracking = 0;
    // The logical point of the lines on screen, meaningful only while m_bLinesShown is set.
    CPoint m_ptTracking;
    BOOL m_bLinesShown = FALSE;
    // The logical range last drawn, meaningful only while m_bRangeShown is set.
    CRect m_rcTracking;
    BOOL m_bRangeShown = FALSE;

private:
    static int Zoomed(int nExtent, float fZoom)
    {
        // The fraction is cut off, and a result of 0 is raised to 1 because a window extent must
        // not be 0: 3 * 0.25 = 0.75 would otherwise end as 0.
        int n = int(double(nExtent) * double(fZoom));
        return n == 0 ? 1 : n;
    }
    void ReadExtents(CDC* pDC, CSize& e, CSize& v)
    {
        // The DC must already be in m_nMapMode. In the two scalable modes the stored extents
        // apply; in a fixed mode GDI has set its own, and switching to MM_ANISOTROPIC keeps those
        // values while allowing the caller to change them.
        if (this->m_nMapMode == MM_ISOTROPIC || this->m_nMapMode == MM_ANISOTROPIC) {
            e = this->m_sizeLogExt;
            v = this->m_sizeViewportExt;
            return;
        }
        pDC->SetMapMode(MM_ANISOTROPIC);
        e = pDC->GetWindowExt();
        v = pDC->GetViewportExt();
    }
    static void SetRulerRect(CODRulerComponent* pRuler, CRect rc)
    {
        // Every change of a ruler's rectangle after its creation goes through here, which keeps
        // the edges in order and renews the region to match.
        rc.NormalizeRect();
        pRuler->SetRect(rc);
        pRuler->UpdateRegion(FALSE);
    }
    void SetRulerLengths(const CSize& length)
    {
        if (m_pHorzRuler) {
            CRect rc = m_pHorzRuler->GetRect();
            // The length counts from the near edge: a left of -200 and a length of 1200 put the
            // right edge at 1000.
            rc.right = rc.left + length.cx;
            SetRulerRect(m_pHorzRuler, rc);
        }
        if (m_pVertRuler) {
            CRect rc = m_pVertRuler->GetRect();
            rc.bottom = rc.top + length.cy;
            SetRulerRect(m_pVertRuler, rc);
        }
    }
    template <class Fn>
    void ForEachVisibleRuler(CDC* pDC, Fn draw)
    {
        for (int nWhich : { int(kHorizontal), int(kVertical) }) {
            CODRulerComponent* pRuler = nWhich == kHorizontal ? m_pHorzRuler : m_pVertRuler;
            if (!pRuler || !pRuler->IsVisible())
                continue;
            CDCStateGuard state(pDC);
            PrepareRulerDC(pDC, nWhich);
            // Not-xor drawing restores the pixels only when the same shape is drawn under the same
            // mapping, so showing and erasing share this one path.
            pDC->SetROP2(R2_NOTXORPEN);
            draw(nWhich, pRuler->GetRect());
        }
    }
    void EraseTrackingLines()
    {
        if (!m_bLinesShown)
            return;
        // Cleared before drawing, so a nested call finds nothing to erase and cannot draw the
        // lines back.
        m_bLinesShown = FALSE;
        typename BASE::DC dc(this, FALSE);
        DrawTrackingLines(&dc, m_ptTracking);
    }
    void EraseTrackingRange()
    {
        if (!m_bRangeShown)
            return;
        m_bRangeShown = FALSE;
        typename BASE::DC dc(this, FALSE);
        DrawTrackingRect(&dc, m_rcTracking);
    }
    void ShowTrackedRange(CODComponentSetTracker* pTracker)
    {
        if (!m_bTracking)
            return;
        // Both marks go before m_rcTracking is overwritten, since erasing the range needs the
        // rectangle it was drawn with.
        EraseTrackingLines();
        EraseTrackingRange();
        m_rcTracking = pTracker->GetBounds();
        typename BASE::DC dc(this, FALSE);
        DrawTrackingRect(&dc, m_rcTracking);
        m_bRangeShown = TRUE;
    }
};
