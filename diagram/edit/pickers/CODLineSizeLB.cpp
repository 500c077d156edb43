/*
 * Fills the pen width list with the values 0 to 8 and draws each as a horizontal line through the
 * middle of its item. The strings must be registered before they are looked up, and the stored
 * text height is what the base class places the text by.
 */
#include "diagram/edit/pickers/CODLineSizeLB.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/sys/CStringTable.h"

IMPLEMENT_DYNAMIC(CODLineSizeLB, CODSampleListBox)

namespace {

constexpr UINT kZeroPoints = 22135;
constexpr UINT kPointsFormat = 22136;
constexpr int kMaxPoints = 8;

} // namespace

void CODLineSizeLB::AddItems()
{
    ODRegisterPickerResources();
    StoreTextHeight();
    AddItem(CStringTable::Find(kZeroPoints), 0);
    for (int nPoints = 1; nPoints <= kMaxPoints; ++nPoints) {
        CString strText;
        strText.Format(CStringTable::Find(kPointsFormat), nPoints);
        AddItem(strText, nPoints);
    }
}

void CODLineSizeLB::DrawSample(CDC* pDC, const CRect& rcItem, int nValue)
{
    int h = rcItem.Height();
    int y = rcItem.top + h / 2;
    // Value 0 skips the conversion and takes a pen one unit wide.
    int nWidth = nValue == 0 ? 1 : PointsToLogical(nValue, TRUE);
    CPen pen(PS_SOLID, nWidth, GetSampleColor());
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rcItem.left + 8, y);
    // In an item 16 high the line runs from 8 to 40, clear of the text, which starts beyond 48.
    pDC->LineTo(rcItem.left + 3 * h - 8, y);
    pDC->SelectObject(pOld);
}
