/*
 * Turns scroll and wheel messages into logical offsets, and turns changes of the viewport's
 * coordinates back into the range, page, position and visibility of three child windows. A message
 * goes through OffsetFor or the wheel remainder to ScrollBy, which moves the view with ScrollTo.
 * In the other direction, a coordinate setter lets the lower layer act first, then pulls the view
 * back into the virtual area and updates the bars. Both directions share the shown flags and this
 * layer's margins, which give the bars their room. OnInitialUpdate creates the bars; setters
 * called before it still reach the lower layers but leave the bars alone.
 */
#pragma once
// Scroll bars for a wrapped viewport: child scroll-bar windows at the right and bottom of the view
// window, in this layer's margins, with a size box where they meet. They count in logical units: the
// range is the virtual area, the page the visible size, the position the logical origin. A bar shows
// only while there is something to scroll.
#include "diagram/view/wrappers/MvcWrapper_T.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CWnd.h"

#include <cstdlib>
#include <memory>

template <class BASE>
class MvcScrollWrapper_T : public MvcWrapper_T<BASE> {
    typedef MvcWrapper_T<BASE> Margins;
    typedef std::unique_ptr<CScrollBar> CScrollBarPtr;

public:
    // The thicknesses are read from the system once, here, and later serve as margins in device
    // units.
    MvcScrollWrapper_T()
        : m_nHorzBarHeight(GetSystemMetrics(SM_CYHSCROLL)), m_nVertBarWidth(GetSystemMetrics(SM_CXVSCROLL))
    {
    }
    // The bars go first (they are child windows of the view window); then the rest of the stack.
    ~MvcScrollWrapper_T() override
    {
        m_pSizeBox.reset();
        m_pHorzBar.reset();
        m_pVertBar.reset();
    }

    CScrollBar* GetHorzScrollBar() const { return m_pHorzBar.get(); }
    CScrollBar* GetVertScrollBar() const { return m_pVertBar.get(); }
    CScrollBar* GetSizeBox() const { return m_pSizeBox.get(); }
    int GetLineStep() const { return m_nLineStep; }
    void SetLineStep(int nStep) { m_nLineStep = nStep; }

    void OnInitialUpdate() override
    {
        if (m_bInitialized)
            return;
        // Set before the call to BASE, so that a call arriving during it returns at the test
        // above. A repeated call does not reach the lower layers either.
        m_bInitialized = TRUE;
        BASE::OnInitialUpdate();
        // The order matters: ranges need the bars, and visibility compares pages with ranges.
        // Placing comes after visibility has settled the margins, and the positions come last
        // because a bar limits its position to its range and page.
        CreateScrollBars();
        UpdateScrollRanges();
        UpdateScrollBarVisibility();
        UpdateScrollPages();
        PositionScrollBars(0, 0);
        SyncScrollPositions();
    }

    virtual BOOL CreateScrollBars()
    {
        CWnd* pWnd = this->GetWindow();
        if (!pWnd)
            return FALSE;
        DWORD dwBoth = m_bHorzShown && m_bVertShown ? WS_VISIBLE : 0;
        m_pSizeBox = NewScrollBar(WS_CHILD | WS_DISABLED | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN | dwBoth);
        m_pHorzBar = NewScrollBar(WS_CHILD | SBS_HORZ | SBS_BOTTOMALIGN | (m_bHorzShown ? WS_VISIBLE : 0));
        m_pVertBar = NewScrollBar(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN | (m_bVertShown ? WS_VISIBLE : 0));
        // One failed creation leaves HasBars false, and the methods that need the bars then return
        // early, even if the other two exist.
        return m_pSizeBox && m_pHorzBar && m_pVertBar;
    }
    virtual void UpdateScrollRanges()
    {
        if (!HasBars())
            return;
        CPoint origin = this->GetVirtualOrigin();
        CSize size = this->GetVirtualSize();
        // The range runs in logical coordinates, not from zero: an origin of -100 and a size of
        // 500 give -100 to 400, so a position can be compared directly with a logical x.
        m_pHorzBar->SetScrollRange(origin.x, origin.x + size.cx, TRUE);
        m_pVertBar->SetScrollRange(origin.y, origin.y + size.cy, TRUE);
    }
    virtual void SetScrollPages(int cx, int cy)
    {
        if (!HasBars())
            return;
        // The page is unsigned, so a negative extent has to be made positive or it would turn into
        // a huge page. SIF_PAGE leaves the range as it is.
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_PAGE, 0, 0, UINT(std::abs(cx)), 0, 0 };
        m_pHorzBar->SetScrollInfo(&info, TRUE);
        info.nPage = UINT(std::abs(cy));
        m_pVertBar->SetScrollInfo(&info, TRUE);
    }
    virtual void UpdateScrollPages()
    {
        CSize size = this->GetLogSize();
        SetScrollPages(size.cx, size.cy);
    }
    // Shows the bars that have something to scroll and gives them their margins; TRUE when a bar came
    // or went. The pages are brought up to date first, and again after the margins changed, since a
    // bar that comes or goes changes the visible area and with it whether the other bar is needed.
    virtual BOOL UpdateScrollBarVisibility()
    {
        if (!HasBars())
            return FALSE;
        BOOL bChanged = FALSE;
        // With one logical unit per pixel, 17-pixel bars, both hidden, a 490 by 450 view and a 500
        // by 440 virtual area: round one needs the horizontal bar, which cuts the height to 433;
        // round two therefore needs the vertical one, which cuts the width to 473; round three
        // finds no change and stops. The limit of three also ends a case that would keep
        // alternating.
        for (int nRound = 0; nRound < 3; ++nRound) {
            UpdateScrollPages();
            BOOL bHorz = NeedsBar(m_pHorzBar.get()), bVert = NeedsBar(m_pVertBar.get());
            bool bSame = bHorz == m_bHorzShown && bVert == m_bVertShown;
            m_bHorzShown = bHorz;
            m_bVertShown = bVert;
            m_pHorzBar->ShowWindow(bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
            m_pVertBar->ShowWindow(bVert ? SW_SHOWNOACTIVATE : SW_HIDE);
            m_pSizeBox->ShowWindow(bHorz && bVert ? SW_SHOWNOACTIVATE : SW_HIDE);
            // Done before the bSame test on purpose: the flags start TRUE before this layer has
            // set any margins, so the first call may find them unchanged and still has to make
            // room. SetMargins goes straight to BASE's SetOrigin and SetSize, bypassing this
            // layer's overrides, so callers place the bars themselves.
            Margins::SetMargins(CRect(0, 0, bVert ? m_nVertBarWidth : 0, bHorz ? m_nHorzBarHeight : 0));
            if (bSame)
                break;
            bChanged = TRUE;
        }
        return bChanged;
    }
    virtual void PositionScrollBars(int dx, int dy)
    {
        if (!HasBars())
            return;
        // Rectangle a is the area with the margins of the whole stack, b is a without this layer's
        // own; the bars fill the strip between them. With bounds of 400 by 300 at 0,0 and own
        // margins of 17 right and bottom, the horizontal bar lies at 0,300 sized 400 by 17, the
        // vertical at 400,0 sized 17 by 300, the box at 400,300. A hidden bar has no margin and so
        // gets no thickness.
        CRect rcAll;
        this->GetMargins(rcAll);
        CRect a = this->GetBounds();
        a.InflateRect(rcAll.left, rcAll.top, rcAll.right, rcAll.bottom);
        a.OffsetRect(-dx, -dy);
        CRect b = a;
        b.DeflateRect(this->m_rcMargins.left, this->m_rcMargins.top, this->m_rcMargins.right, this->m_rcMargins.bottom);
        m_pHorzBar->SetWindowPos(nullptr, a.left, b.bottom, b.right - a.left, a.bottom - b.bottom, SWP_NOZORDER);
        m_pVertBar->SetWindowPos(nullptr, b.right, a.top, a.right - b.right, b.bottom - a.top, SWP_NOZORDER);
        if (m_bHorzShown && m_bVertShown)
            m_pSizeBox->SetWindowPos(nullptr, b.right, b.bottom, m_nVertBarWidth, m_nHorzBarHeight, SWP_NOZORDER);
        else
            m_pSizeBox->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER);
    }
    virtual void Refresh(BOOL bUpdate) { this->InvalidatePart(this, TRUE, bUpdate); }
    // A process-wide counter from 2561.
    virtual UINT NextControlId()
    {
        // A static in a member of a template exists once per BASE: viewports of the same
        // instantiation share the sequence, while another instantiation counts from 2561 on its
        // own.
        static UINT s_nNext = 2561;
        return s_nNext++;
    }
    virtual std::unique_ptr<CScrollBar> NewScrollBar(DWORD dwStyle)
    {
        // The bar starts with an empty rectangle; PositionScrollBars gives it its place. Null
        // means that the window could not be created.
        auto pBar = std::make_unique<CScrollBar>();
        if (!pBar->Create(dwStyle, CRect(0, 0, 0, 0), this->GetWindow(), NextControlId()))
            return nullptr;
        return pBar;
    }
    // Only for this layer's bar (FALSE otherwise). Thumb positions are read from the bar in full: the
    // message carries only 16 bits of them.
    virtual BOOL OnHScroll(UINT nCode, UINT, HWND hBar)
    {
        if (!m_pHorzBar || hBar != m_pHorzBar->GetSafeHwnd())
            return FALSE;
        ScrollBy(OffsetFor(m_pHorzBar.get(), nCode), 0);
        return TRUE;
    }
    virtual BOOL OnVScroll(UINT nCode, UINT, HWND hBar)
    {
        if (!m_pVertBar || hBar != m_pVertBar->GetSafeHwnd())
            return FALSE;
        // OffsetFor counts downwards on the bar. Where logical y grows upwards the direction is
        // -1, so a line down with step 10 becomes a logical offset of -10.
        ScrollBy(0, OffsetFor(m_pVertBar.get(), nCode) * this->GetYAxisDirection());
        return TRUE;
    }
    // A notch (WHEEL_DELTA) scrolls one line step; finer wheels and touchpads send parts of a notch,
    // which add up, so that they scroll as far as notches would.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, int, int)
    {
        // The wheel scrolls vertically unless Ctrl is held or the vertical bar is hidden. If the
        // horizontal bar is then hidden too, the message is used up without scrolling.
        bool bHorizontal = (nFlags & MK_CONTROL) || !IsBarShown(m_pVertBar.get());
        if (bHorizontal && !IsBarShown(m_pHorzBar.get()))
            return TRUE;
        LONGLONG& remainder = bHorizontal ? m_nWheelRemainderX : m_nWheelRemainderY;
        // With step 10, a delta of -30 makes -300: two units are scrolled and -60 stays. The next
        // -30 makes -360: three units, nothing left. Four such deltas thus scroll 10, as one notch
        // does. Division truncates towards zero, so the remainder keeps its sign in both
        // directions.
        remainder += LONGLONG(zDelta) * m_nLineStep;
        LONGLONG steps = remainder / WHEEL_DELTA;
        remainder -= steps * WHEEL_DELTA;
        if (steps == 0)
            return TRUE;
        int nOffset = int(-steps);
        if (bHorizontal)
            ScrollBy(nOffset, 0);
        else
            ScrollBy(0, nOffset * this->GetYAxisDirection());
        return TRUE;
    }
    // Scrolls back when the visible area reaches past the end of the virtual area.
    virtual void ClampToVirtualArea()
    {
        if (!HasBars())
            return;
        CRect visible = this->GetLogBounds();
        CPoint origin = this->GetVirtualOrigin();
        CSize size = this->GetVirtualSize();
        // A virtual area of 0 to 500 with 450 to 550 visible is over by 50 and scrolls by -50. A
        // bar already at the start of its range has nothing to give back, hence the second
        // condition. The sums are 64-bit so that large coordinates do not overflow.
        LONGLONG overX = LONGLONG(visible.right) - (LONGLONG(origin.x) + size.cx);
        if (overX > 0 && m_pHorzBar->GetScrollPos() > origin.x)
            this->ScrollTo(int(-overX), 0);
        // Read again because the horizontal step may have moved the view.
        visible = this->GetLogBounds();
        LONGLONG overY = LONGLONG(visible.bottom) - (LONGLONG(origin.y) + size.cy);
        if (overY > 0 && m_pVertBar->GetScrollPos() > origin.y)
            this->ScrollTo(0, int(-overY));
    }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case WM_HSCROLL:
            OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            RedrawBar(m_pVertBar.get());
            return TRUE;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            RedrawBar(m_pHorzBar.get());
            return TRUE;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), GET_X_LPARAM(lParam),
                GET_Y_LPARAM(lParam));
            RedrawBar(m_pHorzBar.get());
            RedrawBar(m_pVertBar.get());
            return TRUE;
        default:
            return BASE::OnWndMsg(message, wParam, lParam, pResult);
        }
    }

    // ---- Keeping the bars in step with the coordinates
    CPoint SetLogOrigin(int x, int y) override
    {
        CPoint old = BASE::SetLogOrigin(x, y);
        PositionScrollBars(0, 0);
        if (HasBars()) {
            ClampToVirtualArea();
            SyncScrollPositions();
        }
        return old;
    }
    CSize SetLogSize(int cx, int cy) override
    {
        CSize old = BASE::SetLogSize(cx, cy);
        if (HasBars()) {
            ClampToVirtualArea();
            UpdateScrollPages();
            PositionScrollBars(0, 0);
            if (UpdateScrollBarVisibility())
                PositionScrollBars(0, 0);
            // Comes last, as clamping may have moved the origin and the bar accepts a position
            // only within its current range and page.
            SyncScrollPositions();
        }
        return old;
    }
    CPoint SetVirtualOrigin(int x, int y) override
    {
        CPoint old = BASE::SetVirtualOrigin(x, y);
        VirtualAreaChanged();
        return old;
    }
    CSize SetVirtualSize(int cx, int cy) override
    {
        CSize old = BASE::SetVirtualSize(cx, cy);
        VirtualAreaChanged();
        return old;
    }
    CSize SetViewportExtent(const CSize& size) override
    {
        CSize old = BASE::SetViewportExtent(size);
        PositionScrollBars(0, 0);
        if (HasBars()) {
            ClampToVirtualArea();
            UpdateScrollPages();
            UpdateScrollBarVisibility();
        }
        return old;
    }
    CSize SetLogExtent(const CSize& size) override
    {
        CSize old = BASE::SetLogExtent(size);
        if (HasBars()) {
            ClampToVirtualArea();
            UpdateScrollPages();
            if (UpdateScrollBarVisibility())
                PositionScrollBars(0, 0);
        }
        return old;
    }
    CSize SetZoom(float fZoomX, float fZoomY) override
    {
        CSize visible = BASE::SetZoom(fZoomX, fZoomY);
        if (HasBars()) {
            ClampToVirtualArea();
            // Clamping comes first, so the size is read anew for the pages and the result. The
            // returned size dates from before a bar comes or goes below.
            visible = this->GetLogSize();
            SetScrollPages(visible.cx, visible.cy);
            if (UpdateScrollBarVisibility())
                PositionScrollBars(0, 0);
            Refresh(FALSE);
        }
        return visible;
    }
    CPoint SetOrigin(int x, int y) override
    {
        // Goes through Margins, not BASE, because the point is this layer's outer origin and its
        // own left and top margins must be added; SetSize does likewise.
        CPoint old = Margins::SetOrigin(x, y);
        SyncScrollPositions();
        return old;
    }
    CSize SetSize(int cx, int cy) override
    {
        CSize old = Margins::SetSize(cx, cy);
        PositionScrollBars(0, 0);
        if (HasBars()) {
            ClampToVirtualArea();
            UpdateScrollPages();
            if (UpdateScrollBarVisibility())
                PositionScrollBars(0, 0);
        }
        return old;
    }

protected:
    // The three bars count as one unit, so code behind this test may use each pointer without
    // checking it.
    BOOL HasBars() const { return m_pHorzBar && m_pVertBar && m_pSizeBox; }

    void SyncScrollPositions()
    {
        if (!HasBars())
            return;
        CPoint origin = this->GetLogOrigin();
        m_pHorzBar->SetScrollPos(origin.x, TRUE);
        int nY = origin.y;
        if (this->GetYAxisDirection() == -1) {
            CPoint vOrigin = this->GetVirtualOrigin();
            // The bar counts down from the top, but y grows upwards here, so the distance from the
            // top edge is added to the start of the range. With origin 0 and height 400, a logical
            // top of 400 gives position 0 and a top of 300 gives 100.
            nY = int(vOrigin.y + std::llabs(LONGLONG(vOrigin.y) + this->GetVirtualSize().cy - origin.y));
        }
        m_pVertBar->SetScrollPos(nY, TRUE);
    }

    CScrollBarPtr m_pHorzBar;
    CScrollBarPtr m_pVertBar;
    CScrollBarPtr m_pSizeBox;
    // Logical units for an arrow click and for a full wheel notch.
    int m_nLineStep = 10;
    int m_nHorzBarHeight;
    int m_nVertBarWidth;
    BOOL m_bInitialized = FALSE;
    // These flags record the last decision of UpdateScrollBarVisibility and may differ from
    // IsBarShown, which asks the window and is also FALSE while a parent is hidden.
    BOOL m_bHorzShown = TRUE;
    BOOL m_bVertShown = TRUE;

private:
    static BOOL IsBarShown(CScrollBar* pBar) { return pBar && pBar->IsWindowVisible(); }
    static BOOL NeedsBar(CScrollBar* pBar)
    {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0 };
        pBar->GetScrollInfo(&info, SIF_RANGE | SIF_PAGE);
        // The test is strict: for a range of 0 to 500 a page of 499 needs the bar, a page of 500
        // does not. Widening to 64 bits avoids mixing signed with unsigned and overflow in the
        // difference.
        return LONGLONG(info.nPage) < LONGLONG(info.nMax) - info.nMin;
    }
    static void RedrawBar(CScrollBar* pBar)
    {
        if (pBar && pBar->GetSafeHwnd())
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    int OffsetFor(CScrollBar* pBar, UINT nCode)
    {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
        pBar->GetScrollInfo(&info, SIF_ALL);
        switch (nCode) {
        // The left and right codes have the same values as the up and down ones, so this switch
        // serves both bars.
        case SB_LINELEFT:
            return -m_nLineStep;
        case SB_LINERIGHT:
            return m_nLineStep;
        case SB_PAGELEFT:
            return -int(info.nPage);
        case SB_PAGERIGHT:
            return int(info.nPage);
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // An offset from the bar's present position, not an absolute one: at 120 with the
            // thumb dragged to 150 it is 30. The position must follow each scroll, or the next
            // drag message would count the same distance again.
            return int(LONGLONG(info.nTrackPos) - info.nPos);
        default:
            return 0;
        }
    }
    void ScrollBy(int dx, int dy)
    {
        if (dx == 0 && dy == 0)
            return;
        CRect before = this->GetLogBounds();
        CRect after = this->ScrollTo(dx, dy);
        // At the end of the area ScrollTo may leave the view where it was, and then nothing is
        // redrawn.
        if (after != before)
            Refresh(TRUE);
    }
    void VirtualAreaChanged()
    {
        if (!HasBars())
            return;
        // The ranges must be renewed first, since both the need for a bar and the position it
        // accepts depend on them.
        UpdateScrollRanges();
        ClampToVirtualArea();
        UpdateScrollPages();
        SyncScrollPositions();
        if (UpdateScrollBarVisibility())
            PositionScrollBars(0, 0);
    }

    LONGLONG m_nWheelRemainderX = 0; // wheel deltas times the line step, not yet scrolled
    LONGLONG m_nWheelRemainderY = 0;
};
