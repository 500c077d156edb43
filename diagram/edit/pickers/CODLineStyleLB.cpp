#include "diagram/edit/pickers/CODLineStyleLB.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/sys/CStringTable.h"

IMPLEMENT_DYNAMIC(CODLineStyleLB, CODSampleListBox)

namespace {

struct StyleItem {
    UINT nText;
    int nStyle;
};

const StyleItem kItems[] = {
    { 22097, PS_SOLID },
    { 22093, PS_DASH },
    { 22096, PS_DOT },
    { 22094, PS_DASHDOT },
    { 22095, PS_DASHDOTDOT },
};

} // namespace

void CODLineStyleLB::AddItems()
{
    ODRegisterPickerResources();
    StoreTextHeight();
    for (const StyleItem& item : kItems)
        AddItem(CStringTable::Find(item.nText), item.nStyle);
}

void CODLineStyleLB::SetColor(COLORREF crColor)
{
    m_crColor = crColor;
    if (m_hWnd)
        Invalidate();
}

void CODLineStyleLB::DrawSample(CDC* pDC, const CRect& rcItem, int nValue)
{
    int h = rcItem.Height();
    int y = rcItem.top + h / 2;
    CPen pen(nValue, 1, m_crColor);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rcItem.left + 2, y);
    pDC->LineTo(rcItem.left + 3 * h - 3, y);
    pDC->SelectObject(pOld);
}
