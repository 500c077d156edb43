/*
 * Hands a fixed table of pen styles to the base class and draws each item's value back as a line,
 * the value itself being the pen style.
 */
#include "diagram/edit/pickers/CODLineStyleLB.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include <iterator>

IMPLEMENT_DYNAMIC(CODLineStyleLB, CODSampleListBox)

namespace {

const CODSampleListBox::Item kItems[] = {
    { 22097, PS_SOLID },
    { 22093, PS_DASH },
    { 22096, PS_DOT },
    { 22094, PS_DASHDOT },
    { 22095, PS_DASHDOTDOT },
};

} // namespace

void CODLineStyleLB::AddItems() { CODSampleListBox::AddItems(kItems, int(std::size(kItems))); }

void CODLineStyleLB::DrawSample(CDC* pDC, const CRect& rcItem, int nValue)
{
    int h = rcItem.Height();
    int y = rcItem.top + h / 2;
    // The width stays 1 because GDI draws wider pens of the broken styles as solid lines.
    CPen pen(nValue, 1, GetSampleColor());
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rcItem.left + 2, y);
    pDC->LineTo(rcItem.left + 3 * h - 3, y);
    pDC->SelectObject(pOld);
}
