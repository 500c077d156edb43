#pragma once
// The components list: an owner-drawn list box whose items are components (the item data; the texts
// are empty), each shown with the picture of its kind and "name (type)".
#include "diagram/base/CODComponentSet.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/controls/CListBox.h"

class CODComponent;

class CODComponentLB : public CListBox {
public:
    static constexpr int kPictureCount = 11;

    CODComponentLB();

    // The new item's index, or the list box's error code.
    int AddComponent(CODComponent* pComp);
    // Appends the components of the selected items and answers how many; with bRemove those items are
    // then deleted from the list.
    int GetSelectedComponents(CODComponentSet& comps, BOOL bRemove);
    // The picture of the component's kind and its mask; FALSE for a kind without one.
    virtual BOOL GetComponentBitmaps(CODComponent* pComp, CBitmap*& pPicture, CBitmap*& pMask);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    CBitmap m_pictures[kPictureCount];
    CBitmap m_masks[kPictureCount];
};
