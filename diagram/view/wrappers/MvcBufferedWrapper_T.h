#pragma once
// Drawing through an off-screen image: whatever is invalidated is rendered into the image at once, and
// painting the window only copies from it. The image covers the drawing area and the margins below this
// layer (the rulers), with spare room so that small growth of the window does not remake it; it is
// never made smaller. Printing draws straight into the printer's DC.
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPalette.h"
#include "platform/ui/CWindowDC.h"
#include "platform/ui/CWnd.h"

#include <memory>

template <class BASE>
class MvcBufferedWrapper_T : public BASE {
public:
    MvcBufferedWrapper_T() = default;
    ~MvcBufferedWrapper_T() override
    {
        ReleaseBuffer();
        m_pPalette.reset();
    }

    BOOL IsBuffering() const { return m_bBuffering; }
    void SetBuffering(BOOL bBuffering) { m_bBuffering = bBuffering; }
    CDC* GetBufferDC() const { return m_pMemDC.get(); }
    // The image's size as it was made (device units), empty without one.
    CSize GetBufferSize() const { return m_sizeBitmap; }

    void OnInitialUpdate() override
    {
        BASE::OnInitialUpdate();
        CreateBuffer();
        UpdateBuffer();
    }

    // Renders what needs it into the image: the rectangle invalidated last, else the window's update
    // area, else the whole visible area.
    virtual void UpdateBuffer()
    {
        if (!m_bBuffering || !m_pMemDC)
            return;
        CDCStateGuard state(m_pMemDC.get());
        this->PrepareDC(m_pMemDC.get());
        CRect rcDevice;
        bool bArea = !m_rcPending.IsRectEmpty();
        if (bArea)
            rcDevice = m_rcPending;
        else if (CWnd* pWnd = this->GetWindow())
            bArea = pWnd->GetUpdateRect(&rcDevice, FALSE);
        CRect rcLogical;
        if (bArea) {
            // Only what the image holds: a change across a whole wall chart draws the part in view, not
            // every component of the chart and every grid dot of its area.
            rcDevice.NormalizeRect();
            rcDevice &= BufferedArea();
            if (rcDevice.IsRectEmpty()) {
                m_rcPending.SetRectEmpty();
                return;
            }
            rcLogical = rcDevice;
            this->DPtoLPRect(rcLogical);
        } else {
            rcLogical = this->GetLogBounds();
            rcDevice = rcLogical;
            this->LPtoDPRect(rcDevice);
        }
        rcLogical.NormalizeRect();
        rcDevice.NormalizeRect();
        EraseBackground(m_pMemDC.get(), rcLogical);
        // While rendering, the viewport draws exactly this area (see GetUpdateRect): each invalidation
        // renders its own rectangle once, not the whole area that waits for the next paint.
        m_rcRendering = rcDevice;
        m_bRendering = TRUE;
        BASE::Draw(m_pMemDC.get());
        m_bRendering = FALSE;
        m_rcPending.SetRectEmpty();
    }
    // Copies the rectangle (device units, within the drawing area and the lower margins) from the image.
    virtual void BlitBuffer(CDC* pDC, const CRect& rcDevice)
    {
        CRect rc = rcDevice;
        CRect rcArea = BufferedArea();
        rc &= rcArea;
        this->PrePaint(pDC);
        if (!m_pMemDC) {
            BASE::Draw(pDC);
            return;
        }
        CDCStateGuard target(pDC);
        CDCStateGuard source(m_pMemDC.get());
        for (CDC* pOne : { pDC, m_pMemDC.get() }) {
            pOne->SetMapMode(MM_TEXT);
            pOne->SetViewportOrg(0, 0);
            pOne->SetWindowOrg(0, 0);
        }
        CPalette* pOldPalette = m_pPalette ? pDC->SelectPalette(m_pPalette.get(), FALSE) : nullptr;
        if (m_pPalette)
            pDC->RealizePalette();
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), m_pMemDC.get(), rc.left, rc.top, SRCCOPY);
        if (m_pPalette)
            pDC->SelectPalette(pOldPalette, FALSE);
    }
    virtual void BlitAll(CDC* pDC) { BlitBuffer(pDC, BufferedArea()); }
    // Fills the logical rectangle with the window colour.
    virtual void EraseBackground(CDC* pDC, const CRect& rcLogical)
    {
        pDC->FillSolidRect(&rcLogical, GetSysColor(COLOR_WINDOW));
    }

    // On screen the image is copied; a printer gets the drawing itself.
    void Draw(CDC* pDC) override
    {
        if (!m_bBuffering || pDC->IsPrinting()) {
            BASE::Draw(pDC);
            return;
        }
        CRect rc;
        CWnd* pWnd = this->GetWindow();
        if (!pWnd || !pWnd->GetUpdateRect(&rc, FALSE))
            rc = BufferedArea();
        rc.NormalizeRect();
        BlitBuffer(pDC, rc);
        this->PostPaint(pDC);
    }
    void InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate) override
    {
        CWnd* pWnd = this->GetWindow();
        if (!pWnd || !pWnd->GetSafeHwnd())
            return;
        CRect rc = rcLogical;
        rc.NormalizeRect();
        rc.right += 1;
        rc.bottom += 1;
        {
            typename BASE::DC dc(this, TRUE);
            dc.LPtoDP(&rc);
        }
        rc.NormalizeRect();
        m_rcPending = rc;
        pWnd->InvalidateRect(&rc, bErase);
        UpdateBuffer();
        if (bUpdate)
            pWnd->UpdateWindow();
    }
    BOOL GetUpdateRect(CRect& rc, BOOL bErase) override
    {
        if (m_bRendering) {
            rc = m_rcRendering;
            return TRUE;
        }
        BOOL bAny = BASE::GetUpdateRect(rc, bErase);
        if (!m_rcPending.IsRectEmpty()) {
            rc = bAny ? (rc | m_rcPending) : m_rcPending;
            bAny = TRUE;
        }
        return bAny;
    }
    // The image is made again only when missing or too small, and rendered when it is new or the area
    // moved or changed its size. An area that stayed shows what it showed: each change in it was rendered
    // when it was invalidated (a wall chart's canvas change asks this several times).
    CSize SetSize(int cx, int cy) override
    {
        CSize old = BASE::SetSize(cx, cy);
        if (!m_bBuffering || !this->GetWindow())
            return old;
        const CRect rcArea = BufferedArea();
        const bool bNew = !m_pMemDC || m_sizeBitmap.cx < rcArea.Width() || m_sizeBitmap.cy < rcArea.Height();
        if (bNew) {
            ReleaseBuffer();
            CreateBuffer();
        }
        if (bNew || rcArea != m_rcSized)
            UpdateBuffer();
        m_rcSized = rcArea;
        return old;
    }

protected:
    // The drawing area grown by the margins of the layers below this one.
    CRect BufferedArea()
    {
        CRect rcMargins;
        BASE::GetMargins(rcMargins);
        CRect rc = this->GetBounds();
        rc.InflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
        return rc;
    }
    void CreateBuffer()
    {
        CWnd* pWnd = this->GetWindow();
        if (!m_bBuffering || m_pMemDC || !pWnd || !pWnd->GetSafeHwnd())
            return;
        CRect rcMargins;
        BASE::GetMargins(rcMargins);
        CSize size = this->GetBounds().Size();
        size.cx += rcMargins.left + rcMargins.right;
        size.cy += rcMargins.top + rcMargins.bottom;
        if (size.cx <= 0 || size.cy <= 0)
            return;
        CWindowDC windowDC(pWnd);
        this->PrepareDC(&windowDC);
        auto pMemDC = std::make_unique<CDC>();
        auto pBitmap = std::make_unique<CBitmap>();
        if (!pMemDC->CreateCompatibleDC(&windowDC)
            || !pBitmap->CreateCompatibleBitmap(&windowDC, size.cx + m_nSpare, size.cy + m_nSpare))
            return;
        this->PrepareDC(pMemDC.get());
        if (m_pPalette) {
            m_pOldPalette = pMemDC->SelectPalette(m_pPalette.get(), FALSE);
            pMemDC->RealizePalette();
        }
        m_pOldBitmap = pMemDC->SelectObject(pBitmap.get());
        m_sizeBitmap = CSize(size.cx + m_nSpare, size.cy + m_nSpare);
        m_pMemDC = std::move(pMemDC);
        m_pBitmap = std::move(pBitmap);
        this->CleanupDC(&windowDC);
    }
    void ReleaseBuffer()
    {
        if (m_pMemDC) {
            if (m_pOldPalette)
                m_pMemDC->SelectPalette(m_pOldPalette, FALSE);
            if (m_pOldBitmap)
                m_pMemDC->SelectObject(m_pOldBitmap);
        }
        m_pOldPalette = nullptr;
        m_pOldBitmap = nullptr;
        m_pBitmap.reset();
        m_pMemDC.reset();
        m_sizeBitmap = CSize(0, 0);
    }

    BOOL m_bBuffering = TRUE;
    std::unique_ptr<CDC> m_pMemDC;
    std::unique_ptr<CBitmap> m_pBitmap;
    std::unique_ptr<CPalette> m_pPalette; // none is ever set in this program
    CBitmap* m_pOldBitmap = nullptr;
    CPalette* m_pOldPalette = nullptr;
    int m_nSpare = 100;
    CSize m_sizeBitmap; // the bitmap's dimension as made
    CRect m_rcPending;

private:
    CRect m_rcSized; // the area at the last SetSize
    CRect m_rcRendering;
    BOOL m_bRendering = FALSE;
};
