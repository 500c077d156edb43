/*
 * Draws and manages list items that stand for components. The constructor loads one picture and
 * mask per row of a kind table, and drawing looks a component up in that table to find the bitmaps
 * at the same index. Each item carries a bare component pointer as its data, which the list does
 * not own, so a component must outlive its item. Selections are turned back into components
 * through the same data.
 */
#include "diagram/edit/dialogs/CODComponentLB.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/dialogs/ODComponentPictures.h"
#include "diagram/edit/pickers/CODSampleListBox.h"
#include "diagram/edit/pickers/ODTransparentBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/DialogUnits.h"

#include <vector>

namespace {

// A null component matches no kind, since dynamic_cast of null gives null.
template <class KIND> bool Is(CODComponent* pComp) { return dynamic_cast<KIND*>(pComp) != nullptr; }

// Tested in this order: a link is also a symbol, a closed curve also a curve.
struct Kind {
    bool (*is)(CODComponent*);
    UINT nPicture;
};

// The row number is also the index into m_pictures and m_masks. kPictureCount must equal the
// number of rows: a larger count would leave rows with a null test function, which the lookup
// would call.
const Kind kKinds[CODComponentLB::kPictureCount] = {
    { Is<CODLinkComponent>, kPictureLink },
    { Is<CODSymbolComponent>, kPictureSymbol },
    { Is<CODRectComponent>, kPictureRectangle },
    { Is<CODEllipseComponent>, kPictureEllipse },
    { Is<CODImageComponent>, kPictureImage },
    { Is<CODTextComponent>, kPictureText },
    { Is<CODPolygonComponent>, kPicturePolygon },
    { Is<CODLineComponent>, kPictureLine },
    { Is<CODClosedCurveComponent>, kPictureClosedCurve },
    { Is<CODCurveComponent>, kPictureCurve },
    { Is<CODPortComponent>, kPicturePort },
};

} // namespace

CODComponentLB::CODComponentLB()
{
    for (int i = 0; i < kPictureCount; ++i) {
        // The mask is derived from the picture, so it is made only after the picture has loaded.
        if (LoadComponentPicture(kKinds[i].nPicture, m_pictures[i]))
            CreateBitmapMask(&m_pictures[i], m_masks[i]);
    }
}

int CODComponentLB::AddComponent(CODComponent* pComp)
{
    const int nIndex = AddString("");
    // A negative index is the list box's error code, and there is then no item to attach the
    // component to.
    if (nIndex >= 0)
        SetItemDataPtr(nIndex, pComp);
    return nIndex;
}

int CODComponentLB::GetSelectedComponents(CODComponentSet& comps, BOOL bRemove)
{
    const int nSelected = GetSelCount();
    // The count is negative when the list box reports an error, so this test also keeps a bad size
    // away from the vector.
    if (nSelected <= 0)
        return 0;
    std::vector<int> items(size_t(nSelected), 0);
    GetSelItems(nSelected, items.data());
    int nAdded = 0;
    for (int nIndex : items) {
        const DWORD_PTR data = GetItemData(nIndex);
        // Zero means an item without a component, and -1 is the list box's error value; neither
        // may be used as a pointer. Such items are not counted, but bRemove still deletes them.
        if (data == 0 || data == DWORD_PTR(-1))
            continue;
        comps.Add(reinterpret_cast<CODComponent*>(data));
        ++nAdded;
    }
    if (bRemove) {
        // Selected indices come in ascending order and are deleted from the last to the first.
        // With items 1 and 3 selected, deleting 1 first would move item 3 to index 2, and the next
        // deletion would hit the wrong item.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            DeleteString(UINT(*it));
    }
    return nAdded;
}

BOOL CODComponentLB::GetComponentBitmaps(CODComponent* pComp, CBitmap*& pPicture, CBitmap*& pMask)
{
    for (int i = 0; i < kPictureCount; ++i) {
        // The first matching row wins, so a kind derived from another must stand above it in the
        // table.
        if (kKinds[i].is(pComp)) {
            pPicture = &m_pictures[i];
            pMask = &m_masks[i];
            return TRUE;
        }
    }
    return FALSE;
}

void CODComponentLB::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& item = *lpDrawItemStruct;
    // An empty list can still be asked to draw its focus, with an itemID of -1.
    if (int(item.itemID) < 0 || int(item.itemID) >= GetCount())
        return;
    CDC* pDC = CDC::FromHandle(item.hDC);
    CRect rc(item.rcItem);
    // The background is painted even for an item without a component; the call also gives the text
    // color that suits the item's state.
    const COLORREF crText = CODSampleListBox::DrawItemGround(pDC, rc, rc, item.itemState);
    auto* pComp = reinterpret_cast<CODComponent*>(item.itemData);
    if (!pComp || item.itemData == DWORD_PTR(-1))
        return;
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcClient;
    GetClientRect(&rcClient);
    const CSize base = DialogBaseUnits(nullptr);
    // The text starts after the picture's width plus a quarter of a base unit, whether or not a
    // picture is found, so all names line up.
    CRect rcText(rc.left + base.cx / 4 + kComponentPictureWidth, rc.top, rcClient.right, rc.bottom);
    const CString strText = pComp->GetName() + " (" + pComp->GetType() + ")";
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    CBitmap *pPicture = nullptr, *pMask = nullptr;
    if (GetComponentBitmaps(pComp, pPicture, pMask)) {
        // Centers the picture in the row: in a row 4 pixels taller than the picture it starts 2
        // pixels down.
        const int y = rc.top + (rc.Height() - kComponentPictureHeight) / 2;
        DrawTransparentBitmap(pDC, pPicture, pMask, rc.left, y, kComponentPictureWidth, kComponentPictureHeight);
    }
}
