/*
 * Answers the messages of a system list box with a Qt list widget. CListBoxClass makes the widget
 * and forwards messages to its Procedure(), which uses Insert(), Delete(), Find(), SetCurrent()
 * and SetSelected() for the work. Each item is a QListWidgetItem with a text, its data under
 * ItemDataRole and, for variable heights, its height under ItemHeightRole. Qt's selection signal
 * becomes LBN_SELCHANGE unless m_byCode is raised, so code that changes the selection or the items
 * must raise it first and lower it afterwards.
 */
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/ListItems.h"
#include "platform/ui/controls/OwnerDraw.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <cstring>

namespace {

CListBoxWidget* ListOf(HWND hwnd) { return dynamic_cast<CListBoxWidget*>(hwnd->widget.data()); }

} // namespace

QWidget* CListBoxClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CListBoxWidget(hwnd, parent); }

LRESULT CListBoxClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CListBoxWidget* list = ListOf(hwnd);
    // A window without a list widget falls back to the base class's handling.
    return list ? list->Procedure(hwnd, message, wParam, lParam) : CWindowClass::Procedure(hwnd, message, wParam, lParam);
}

CListBoxWidget::CListBoxWidget(HWND hwnd, QWidget* parent)
    : QListWidget(parent)
    , m_hwnd(hwnd)
{
    DWORD style = hwnd->style;
    setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The order decides when several styles are set: LBS_NOSEL wins over the others, and
    // LBS_EXTENDEDSEL over LBS_MULTIPLESEL.
    setSelectionMode((style & LBS_NOSEL)       ? NoSelection
            : (style & LBS_EXTENDEDSEL)        ? ExtendedSelection
            : (style & LBS_MULTIPLESEL)        ? MultiSelection
                                               : SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    if (IsOwnerDrawn()) {
        m_delegate = new COwnerDrawDelegate(hwnd, ODT_LISTBOX, this);
        setItemDelegate(m_delegate);
        // Equal heights let Qt measure one item for all; with LBS_OWNERDRAWVARIABLE it has to ask
        // for each.
        setUniformItemSizes(style & LBS_OWNERDRAWFIXED);
    }
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_byCode)
            Notify(LBN_SELCHANGE);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Notify(LBN_DBLCLK); });
}

bool CListBoxWidget::event(QEvent* e) { return HandleWindowEvent(this, e, true) || QListWidget::event(e); }

// An owner-drawn list without LBS_HASSTRINGS keeps the caller's value as item data and leaves the
// text empty.
bool CListBoxWidget::HasStrings() const { return !IsOwnerDrawn() || (m_hwnd->style & LBS_HASSTRINGS); }

bool CListBoxWidget::IsOwnerDrawn() const { return m_hwnd->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }

bool CListBoxWidget::IsMultipleSelection() const { return m_hwnd->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

void CListBoxWidget::Notify(UINT code)
{
    // A list box without LBS_NOTIFY does not report selections and double clicks. The window is
    // checked because Qt may still signal while it goes away.
    if ((m_hwnd->style & LBS_NOTIFY) && IsLiveWindow(m_hwnd))
        NotifyParent(m_hwnd, code);
}

LRESULT CListBoxWidget::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
        // LBS_SORT applies to LB_ADDSTRING only; an insertion at a given index ignores it.
        return Insert(-1, lParam, m_hwnd->style & LBS_SORT);
    case LB_INSERTSTRING:
        return Insert(int(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(int(wParam));
    case LB_RESETCONTENT:
        Reset();
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
        return CopyItemText(int(wParam), lParam);
    case LB_GETTEXTLEN:
        if (!IsIndex(wParam))
            return LB_ERR;
        // Counted in UTF-8 bytes without the terminator, to match what CopyItemText() writes; an
        // item without strings takes the size of its data value.
        return HasStrings() ? ItemText(int(wParam)).toUtf8().size() : LRESULT(sizeof(DWORD_PTR));
    case LB_GETITEMDATA:
        return IsIndex(wParam) ? LRESULT(ItemData(int(wParam))) : LB_ERR;
    case LB_SETITEMDATA:
        if (!IsIndex(wParam))
            return LB_ERR;
        item(int(wParam))->setData(ItemDataRole, qulonglong(DWORD_PTR(lParam)));
        return LB_OKAY;
    case LB_SETCURSEL:
        return SetCurrent(int(wParam));
    case LB_GETCURSEL: {
        // With multiple selection the answer is the item with the caret, selected or not, and 0 if
        // there is none. With single selection the selected items are asked instead, because Qt's
        // current row can exist without being selected.
        if (IsMultipleSelection())
            return currentRow() >= 0 ? currentRow() : 0;
        QList<QListWidgetItem*> selected = selectedItems();
        return selected.isEmpty() ? LB_ERR : row(selected.front());
    }
    case LB_SETSEL:
        return SetSelected(wParam != 0, int(lParam));
    case LB_GETSEL:
        return IsIndex(wParam) ? LRESULT(item(int(wParam))->isSelected()) : LB_ERR;
    case LB_GETSELCOUNT:
        return IsMultipleSelection() ? LRESULT(selectedItems().size()) : LB_ERR;
    case LB_GETSELITEMS:
        return SelectedItems(int(wParam), lParam);
    case LB_SELITEMRANGE:
        // The end is cut to the last item: 1 to 10 in a list of three touches items 1 and 2. In a
        // single-selection list SetSelected() refuses each item, so nothing changes and the answer
        // is LB_ERR.
        for (int i = std::max<int>(LOWORD(lParam), 0); i <= std::min<int>(HIWORD(lParam), Count() - 1); ++i)
            SetSelected(wParam != 0, i);
        return IsMultipleSelection() ? LB_OKAY : LB_ERR;
    case LB_FINDSTRING:
        return Find(int(wParam), lParam, false);
    case LB_FINDSTRINGEXACT:
        return Find(int(wParam), lParam, true);
    case LB_SELECTSTRING: {
        LRESULT index = Find(int(wParam), lParam, false);
        if (index != LB_ERR)
            SetCurrent(int(index));
        return index;
    }
    case LB_GETITEMRECT:
        return ItemRect(int(wParam), lParam);
    case LB_GETTOPINDEX: {
        // The item under a point just inside the corner is the top one; an empty list answers 0.
        QListWidgetItem* top = itemAt(QPoint(1, 1));
        return top ? row(top) : 0;
    }
    case LB_SETTOPINDEX:
        if (!IsIndex(wParam))
            return LB_ERR;
        scrollToItem(item(int(wParam)), PositionAtTop);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return currentRow() >= 0 ? currentRow() : 0;
    case LB_SETCARETINDEX: {
        if (!IsIndex(wParam))
            return LB_ERR;
        m_byCode = true;
        // NoUpdate moves the caret and leaves the selection alone; the plain setCurrentRow() would
        // select the row as well.
        setCurrentRow(int(wParam), QItemSelectionModel::NoUpdate);
        m_byCode = false;
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        // One height for all items comes first, then the item's own measured height, then that of
        // Qt's first row, or of the font when the list is empty.
        if (m_delegate && m_delegate->FixedHeight())
            return m_delegate->FixedHeight();
        if (m_delegate && IsIndex(wParam))
            return item(int(wParam))->data(ItemHeightRole).toInt();
        return Count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    case LB_SETITEMHEIGHT:
        // Variable heights belong to one item and need a valid index; a fixed height holds for the
        // whole list, ignores the index and is at least 1, since 0 means unmeasured.
        if (m_delegate && (m_hwnd->style & LBS_OWNERDRAWVARIABLE)) {
            if (!IsIndex(wParam))
                return LB_ERR;
            item(int(wParam))->setData(ItemHeightRole, int(LOWORD(lParam)));
        } else if (m_delegate) {
            m_delegate->SetFixedHeight(std::max<int>(LOWORD(lParam), 1));
        }
        // A new height in the delegate raises no model change, so the view must be told to lay its
        // items out again.
        doItemsLayout();
        return LB_OKAY;
    case WM_GETDLGCODE:
        // IsDialogMessage() asks for this code and leaves the arrows to the list, which moves its
        // selection with them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        ApplyControlFont(this, hwnd->font);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Qt's handler is called directly, past event(), so the key is not turned into a window
        // message again.
        if (std::unique_ptr<QKeyEvent> key = QtKeyEventFor(message, wParam))
            message == WM_KEYDOWN ? keyPressEvent(key.get()) : keyReleaseEvent(key.get());
        return 0;
    case WM_CHAR:
        return 0; // the key's own event searched by it
    case WM_SETFOCUS:
        NotifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        // Items go one by one while the widget still exists, so DeleteOwnerItem() is called for
        // those with data.
        Reset();
        return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Find("").Procedure(hwnd, message, wParam, lParam);
    }
}

LRESULT CListBoxWidget::Insert(int index, LPARAM textOrData, bool sorted)
{
    if (index < -1 || index > Count())
        return LB_ERR;
    // Asked once, before the first item goes in; a nonzero height is kept for all later ones.
    if (m_delegate && m_delegate->FixedHeight() == 0 && (m_hwnd->style & LBS_OWNERDRAWFIXED))
        m_delegate->SetFixedHeight(int(MeasureOwnerItem(m_hwnd, ODT_LISTBOX, 0, 0)));
    // An explicit index may equal the count, which appends just as -1 does.
    int at = sorted ? Items().SortedPlace(textOrData) : index < 0 ? Count() : index;
    auto* entry = new QListWidgetItem;
    DWORD_PTR data = 0;
    if (HasStrings())
        entry->setText(ListItems::TextOf(textOrData));
    else
        data = DWORD_PTR(textOrData);
    entry->setData(ItemDataRole, qulonglong(data));
    m_byCode = true;
    // The list owns the entry from here on; the pointer stays valid for the height set below.
    insertItem(at, entry);
    m_byCode = false;
    // The measuring names the item by index and data, so it waits until the item has its place.
    if (m_delegate && (m_hwnd->style & LBS_OWNERDRAWVARIABLE))
        entry->setData(ItemHeightRole, int(MeasureOwnerItem(m_hwnd, ODT_LISTBOX, at, data)));
    return at;
}

LRESULT CListBoxWidget::Delete(int index)
{
    if (index < 0 || index >= Count())
        return LB_ERR;
    // The data must be read before the item is destroyed. Items with zero data are removed without
    // a call to DeleteOwnerItem().
    DWORD_PTR data = ItemData(index);
    m_byCode = true;
    // takeItem() hands the item back to the caller, so it has to be deleted here.
    delete takeItem(index);
    m_byCode = false;
    if (data)
        DeleteOwnerItem(m_hwnd, ODT_LISTBOX, index, data);
    return Count();
}

void CListBoxWidget::Reset()
{
    // Going from the end shifts no index, and the check in each round ends the loop if the window
    // dies meanwhile.
    while (Count() > 0 && IsLiveWindow(m_hwnd))
        Delete(Count() - 1);
}

QString CListBoxWidget::ItemText(int index) const { return item(index)->text(); }

DWORD_PTR CListBoxWidget::ItemData(int index) const { return DWORD_PTR(item(index)->data(ItemDataRole).toULongLong()); }

LRESULT CListBoxWidget::CopyItemText(int index, LPARAM buffer) const
{
    if (index < 0 || index >= Count() || !buffer)
        return LB_ERR;
    // Such an item gives the bytes of its data value, unterminated, and their number as the
    // length.
    if (!HasStrings()) {
        DWORD_PTR data = ItemData(index);
        std::memcpy(reinterpret_cast<void*>(buffer), &data, sizeof(data));
        return sizeof(data);
    }
    // The caller's buffer holds LB_GETTEXTLEN + 1 bytes, as under Win32.
    QByteArray text = ItemText(index).toUtf8();
    std::memcpy(reinterpret_cast<char*>(buffer), text.constData(), size_t(text.size()) + 1);
    return text.size();
}

ListItems CListBoxWidget::Items() const
{
    // Holds the present count and functions bound to this widget: make it afresh for each search
    // and do not store it.
    return { m_hwnd, ODT_LISTBOX, Count(), HasStrings(), [this](int index) { return ItemText(index); },
        [this](int index) { return ItemData(index); } };
}

LRESULT CListBoxWidget::Find(int start, LPARAM text, bool exact) const
{
    int found = Items().Find(start, text, exact);
    return found < 0 ? LB_ERR : found;
}

LRESULT CListBoxWidget::SetCurrent(int index)
{
    if (IsMultipleSelection())
        return LB_ERR;
    m_byCode = true;
    // Any index outside the list clears the selection, so -1 does its Win32 job and still answers
    // LB_ERR.
    if (index >= 0 && index < Count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(index));
    } else {
        clearSelection();
        // Clearing the selection leaves Qt's current row in place, so the caret is removed
        // separately.
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    m_byCode = false;
    return index >= 0 && index < Count() ? index : LB_ERR;
}

LRESULT CListBoxWidget::SetSelected(bool select, int index)
{
    if (!IsMultipleSelection() || index < -1 || index >= Count())
        return LB_ERR;
    m_byCode = true;
    // The index -1 stands for all items: the loop then runs from 0 to the count, while an index of
    // 2 gives the single round i = 2.
    for (int i = index < 0 ? 0 : index; i < (index < 0 ? Count() : index + 1); ++i)
        item(i)->setSelected(select);
    m_byCode = false;
    return LB_OKAY;
}

LRESULT CListBoxWidget::SelectedItems(int max, LPARAM buffer) const
{
    if (!IsMultipleSelection())
        return LB_ERR;
    auto* out = reinterpret_cast<int*>(buffer);
    int n = 0;
    // Writes indexes in ascending order and stops at the caller's limit; a null buffer yields 0.
    for (int i = 0; i < Count() && n < max && out; ++i)
        if (item(i)->isSelected())
            out[n++] = i;
    return n;
}

LRESULT CListBoxWidget::ItemRect(int index, LPARAM rect) const
{
    auto* out = reinterpret_cast<RECT*>(rect);
    if (index < 0 || index >= Count() || !out)
        return LB_ERR;
    // QRect's right and bottom lie inside the rectangle, those of a RECT just outside: an item 100
    // wide at 0 has right() 99 and is reported as 100.
    QRect r = visualItemRect(item(index));
    *out = RECT { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
    return LB_OKAY;
}
