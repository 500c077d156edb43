#pragma once
// Owner drawing of the system's controls: the parent draws, measures, compares and forgets their items
// through WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM. The delegate puts an owner-
// drawn list box's or combo box's items on that road.
#include "platform/ui/controls/WinControls.h"

#include <QStyledItemDelegate>

class QPainter;

// Asks the parent to draw an item into rect (client coordinates of the control) and paints the
// result. The DC the parent gets draws into an image of the item, with the control's font selected.
void DrawOwnerItem(QPainter& painter, HWND control, UINT ctlType, int item, UINT state, const QRect& rect,
    DWORD_PTR data);
// The item height the parent answers to WM_MEASUREITEM (preset: the height of the control's font).
UINT MeasureOwnerItem(HWND control, UINT ctlType, int item, DWORD_PTR data);
void DeleteOwnerItem(HWND control, UINT ctlType, int item, DWORD_PTR data);
// The parent's order of two items of a sorted list without strings: negative, 0 or positive.
int CompareOwnerItems(HWND control, UINT ctlType, int item1, DWORD_PTR data1, int item2, DWORD_PTR data2);

// Item roles of the models behind list boxes and combo boxes.
enum OwnerDrawRole {
    ItemDataRole = Qt::UserRole, // the item data (qulonglong)
    ItemHeightRole, // the measured height of an item of a variable-height list (int)
};

// Paints each item through DrawOwnerItem and sizes it with the heights the parent measured.
class COwnerDrawDelegate : public QStyledItemDelegate {
public:
    COwnerDrawDelegate(HWND control, UINT ctlType, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of every item of a fixed-height list (0: ask the item's own height).
    void SetFixedHeight(int height) { m_fixedHeight = height; }
    int FixedHeight() const { return m_fixedHeight; }

private:
    HWND m_control;
    UINT m_ctlType;
    int m_fixedHeight = 0;
};
