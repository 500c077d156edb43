#include "diagram/edit/pickers/CODHatchLB.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WinUser.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CODHatchLB, CODSampleListBox)

namespace {

// Each name goes with the pattern its swatch shows: HS_FDIAGONAL (2) runs down from left to right.
const CODSampleListBox::Item kItems[] = {
    { 22087, CODHatchLB::kNoHatch },
    { 22082, HS_FDIAGONAL },
    { 22083, HS_CROSS },
    { 22084, HS_DIAGCROSS },
    { 22085, HS_BDIAGONAL },
    { 22086, HS_HORIZONTAL },
    { 22088, HS_VERTICAL },
};

// The smallest item height, in pixels.
constexpr int kMinItemHeight = 25;

} // namespace

void CODHatchLB::AddItems() { CODSampleListBox::AddItems(kItems, int(std::size(kItems))); }

void CODHatchLB::SetBackColor(COLORREF crColor)
{
    m_crBack = crColor;
    Repaint();
}

void CODHatchLB::SetTransparent(BOOL bTransparent)
{
    m_bTransparent = bTransparent;
    Repaint();
}

void CODHatchLB::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemWidth = 1000;
    lpMIS->itemHeight = UINT(std::max(m_nTextHeight, kMinItemHeight));
}

void CODHatchLB::DrawSample(CDC* pDC, const CRect& rcItem, int nValue)
{
    int h = rcItem.Height();
    CRect rcSwatch(rcItem.left + 2, rcItem.top + 2, rcItem.left + h - 2, rcItem.bottom - 2);
    CBrush brush;
    if (nValue == kNoHatch)
        brush.CreateSolidBrush(GetSampleColor());
    else
        brush.CreateHatchBrush(nValue, GetSampleColor());
    COLORREF crOldBack = pDC->SetBkColor(m_crBack);
    int nOldMode = pDC->SetBkMode(m_bTransparent ? TRANSPARENT : OPAQUE);
    CPoint ptOldOrg = pDC->SetBrushOrg(rcItem.CenterPoint());
    pDC->FillRect(&rcSwatch, &brush);
    // A swatch in the window's own colour still shows where it is.
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(&rcSwatch, &frame);
    pDC->SetBrushOrg(ptOldOrg);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBack);
}
