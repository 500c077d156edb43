/*
 * Turns the messages of a system combo box into calls on a Qt combo box, and Qt's signals into
 * notifications. CComboBoxClass makes the widget and hands it the messages; its Procedure()
 * answers them through Insert(), Delete(), Find(), Select() and SetText(), while choices and
 * typing leave through Notify() to the parent. Insert(), Delete() and Select() raise m_byCode
 * while they work, which keeps the activated handler silent. Item data lives in the Qt model under
 * ItemDataRole. m_delegate is set for owner-drawn boxes alone, so a null test on it is also a test
 * of the style.
 */
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/ListItems.h"
#include "platform/ui/controls/OwnerDraw.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStylePainter>
#include <cstring>

namespace {

CComboBoxWidget* ComboOf(HWND hwnd) { return dynamic_cast<CComboBoxWidget*>(hwnd->widget.data()); }

// The two low bits hold one number, not two flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
// CBS_DROPDOWNLIST 3. A plain bit test for 3 would match all three kinds, hence the comparison.
bool IsDropList(DWORD style) { return (style & 0x3) == CBS_DROPDOWNLIST; }

} // namespace

QWidget* CComboBoxClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CComboBoxWidget(hwnd, parent); }

LRESULT CComboBoxClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CComboBoxWidget* combo = ComboOf(hwnd);
    // The cast gives null when the window has no widget or one of another type; the message then
    // gets the base class's handling.
    return combo ? combo->Procedure(hwnd, message, wParam, lParam) : CWindowClass::Procedure(hwnd, message, wParam, lParam);
}

CComboBoxWidget::CComboBoxWidget(HWND hwnd, QWidget* parent)
    : QComboBox(parent)
    , m_hwnd(hwnd)
{
    setEditable(!IsDropList(hwnd->style));
    // By default Qt adds the typed text as a new item on Return; the list must change by messages
    // alone.
    setInsertPolicy(NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    if (IsOwnerDrawn()) {
        m_delegate = new COwnerDrawDelegate(hwnd, ODT_COMBOBOX, this);
        setItemDelegate(m_delegate);
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_byCode)
            return;
        Notify(CBN_SELCHANGE);
        Notify(CBN_SELENDOK);
    });
    if (QLineEdit* edit = lineEdit()) {
        edit->setFrame(true);
        // Qt emits textEdited for typing but not for setText(), so WM_SETTEXT and the restoring of
        // the edit text in Insert() and Delete() raise no notification here.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            Notify(CBN_EDITUPDATE);
            Notify(CBN_EDITCHANGE);
        });
    }
}

bool CComboBoxWidget::event(QEvent* e) { return HandleWindowEvent(this, e, true) || QComboBox::event(e); }

void CComboBoxWidget::showPopup()
{
    // Sent before the list opens, so that a parent that fills the list on CBN_DROPDOWN has its
    // items in place when Qt lays the popup out.
    Notify(CBN_DROPDOWN);
    QComboBox::showPopup();
}

void CComboBoxWidget::hidePopup()
{
    QComboBox::hidePopup();
    Notify(CBN_CLOSEUP);
}

void CComboBoxWidget::paintEvent(QPaintEvent* e)
{
    // An editable box has its line edit over the field, so Qt's painting serves there even when
    // the items are owner-drawn.
    if (!IsOwnerDrawn() || isEditable())
        return QComboBox::paintEvent(e);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    int index = currentIndex();
    // With nothing selected the index is -1 and the data 0; the item is still drawn, so the parent
    // can paint an empty field.
    DrawOwnerItem(painter, m_hwnd, ODT_COMBOBOX, index, state, field, index >= 0 ? ItemData(index) : 0);
}

// The height asked for includes the dropped list: it becomes the list's room, the window keeps the
// height of the closed control.
void CComboBoxWidget::resizeEvent(QResizeEvent* e)
{
    QComboBox::resizeEvent(e);
    int closed = sizeHint().height();
    if (m_resizing || height() <= closed)
        return;
    // An empty list has no row to measure and gives -1, so the font's height stands in. With a
    // closed height of 24, a height of 124 asked for and rows of 20, the list gets (124 - 24) / 20
    // = 5 visible rows; it never gets less than one.
    int itemHeight = std::max(view()->sizeHintForRow(0), fontMetrics().height());
    setMaxVisibleItems(std::max(1, (height() - closed) / std::max(itemHeight, 1)));
    // For a visible widget resize() can re-enter this method at once. The flag lets that inner
    // call do Qt's layout and then return, so the row count is not worked out again from the
    // closed height.
    m_resizing = true;
    const QSize asked = size();
    resize(width(), closed);
    // A hidden widget gets no resize event for this: its edit field would keep the tall layout and
    // show its text out of sight, so the closed size is laid out here.
    QResizeEvent closedSize(size(), asked);
    QComboBox::resizeEvent(&closedSize);
    m_resizing = false;
}

// Without strings, an owner-drawn item is just the value the caller passed: it is kept as item
// data and the item's text stays empty.
bool CComboBoxWidget::HasStrings() const { return !IsOwnerDrawn() || (m_hwnd->style & CBS_HASSTRINGS); }

bool CComboBoxWidget::IsOwnerDrawn() const { return m_hwnd->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

void CComboBoxWidget::Notify(UINT code)
{
    // Qt can still emit signals or hide the popup while the window is going away, so the handle is
    // checked before it is used.
    if (IsLiveWindow(m_hwnd))
        NotifyParent(m_hwnd, code);
}

LRESULT CComboBoxWidget::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
        // The index -1 means append. CBS_SORT counts for CB_ADDSTRING only; CB_INSERTSTRING puts
        // the item where it is told, even in a sorted box.
        return Insert(-1, lParam, m_hwnd->style & CBS_SORT);
    case CB_INSERTSTRING:
        return Insert(int(wParam), lParam, false);
    case CB_DELETESTRING:
        return Delete(int(wParam));
    case CB_RESETCONTENT:
        Reset();
        return CB_OKAY;
    case CB_GETCOUNT:
        return count();
    case CB_GETCURSEL:
        return currentIndex() >= 0 ? currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        return Select(int(wParam));
    case CB_GETLBTEXT: {
        if (!IsIndex(wParam) || !lParam)
            return CB_ERR;
        // The text of an item without strings is its data value: the caller's buffer receives the
        // raw bytes of a DWORD_PTR with no terminator.
        if (!HasStrings()) {
            DWORD_PTR data = ItemData(int(wParam));
            std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof(data));
            return sizeof(data);
        }
        QByteArray text = itemText(int(wParam)).toUtf8(); // the buffer holds CB_GETLBTEXTLEN + 1 bytes
        std::memcpy(reinterpret_cast<char*>(lParam), text.constData(), size_t(text.size()) + 1);
        return text.size();
    }
    case CB_GETLBTEXTLEN:
        if (!IsIndex(wParam))
            return CB_ERR;
        // The length is in UTF-8 bytes, not characters, and must agree with what CB_GETLBTEXT
        // copies: "é" counts as 2, and the caller then needs 3 bytes with the terminator.
        return HasStrings() ? itemText(int(wParam)).toUtf8().size() : LRESULT(sizeof(DWORD_PTR));
    case CB_GETITEMDATA:
        return IsIndex(wParam) ? LRESULT(ItemData(int(wParam))) : CB_ERR;
    case CB_SETITEMDATA:
        if (!IsIndex(wParam))
            return CB_ERR;
        setItemData(int(wParam), qulonglong(DWORD_PTR(lParam)), ItemDataRole);
        return CB_OKAY;
    case CB_FINDSTRING:
        return Find(int(wParam), lParam, false);
    case CB_FINDSTRINGEXACT:
        return Find(int(wParam), lParam, true);
    case CB_SELECTSTRING: {
        LRESULT index = Find(int(wParam), lParam, false);
        if (index != CB_ERR)
            Select(int(index));
        return index;
    }
    case CB_SHOWDROPDOWN:
        // Both calls go through the overrides, so the parent gets CBN_DROPDOWN or CBN_CLOSEUP here
        // as well.
        wParam ? showPopup() : hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return view()->isVisible();
    case CB_LIMITTEXT:
        // Zero asks for the largest limit, which is 32767 in QLineEdit; larger values are cut to
        // it before the narrowing to int.
        if (lineEdit())
            lineEdit()->setMaxLength(wParam ? int(std::min<WPARAM>(wParam, 32767)) : 32767);
        return TRUE;
    case CB_GETEDITSEL: {
        if (!lineEdit())
            return CB_ERR;
        // Without a selection Qt reports -1 as its start, so the cursor position serves as both
        // ends.
        int start = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
        int end = lineEdit()->hasSelectedText() ? lineEdit()->selectionEnd() : start;
        if (auto* out = reinterpret_cast<DWORD*>(wParam))
            *out = DWORD(start);
        if (auto* out = reinterpret_cast<DWORD*>(lParam))
            *out = DWORD(end);
        return MAKELRESULT(start, end);
    }
    case CB_SETEDITSEL:
        if (!lineEdit())
            return CB_ERR;
        // A start of -1 removes the selection and an end of -1 means the end of the text. Qt wants
        // a length, not an end: 2 and 4 become setSelection(2, 2), and 0 and -1 on a text of five
        // characters become setSelection(0, 5).
        if (short(LOWORD(lParam)) < 0)
            lineEdit()->deselect();
        else
            lineEdit()->setSelection(LOWORD(lParam), short(HIWORD(lParam)) < 0
                    ? int(lineEdit()->text().size()) - LOWORD(lParam)
                    : HIWORD(lParam) - LOWORD(lParam));
        return TRUE;
    case CB_GETITEMHEIGHT:
        return m_delegate && m_delegate->FixedHeight() ? m_delegate->FixedHeight() : fontMetrics().height();
    case CB_SETITEMHEIGHT:
        // A negative index leaves the heights alone. The height is kept at 1 or more because 0
        // stands for "not measured yet" in Insert().
        if (m_delegate && int(wParam) >= 0)
            m_delegate->SetFixedHeight(std::max<int>(LOWORD(lParam), 1));
        return CB_OKAY;
    case WM_SETTEXT:
        return SetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: {
        QByteArray text = Text().toUtf8();
        return CopyTextOut(text.constData(), size_t(text.size()), wParam, lParam);
    }
    case WM_GETTEXTLENGTH:
        return Text().toUtf8().size();
    case WM_GETDLGCODE:
        // Claiming the arrows makes IsDialogMessage() leave them to the box; Tab, Return and
        // Escape are not claimed and still work the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (isEditable() ? DLGC_HASSETSEL : 0);
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        ApplyControlFont(this, hwnd->font);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The handler is called directly and not through event(), so the key does not enter
        // HandleWindowEvent() a second time.
        if (std::unique_ptr<QKeyEvent> key = QtKeyEventFor(message, wParam))
            message == WM_KEYDOWN ? keyPressEvent(key.get()) : keyReleaseEvent(key.get());
        return 0;
    // The key event handled for WM_KEYDOWN already carries its text; typing it here too would
    // double each character.
    case WM_CHAR:
        return 0;
    case WM_SETFOCUS:
        Notify(CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Notify(CBN_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        // Emptying the box here gives DeleteOwnerItem() its call for items with data while the
        // widget still exists.
        Reset();
        return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Find("").Procedure(hwnd, message, wParam, lParam);
    }
}

LRESULT CComboBoxWidget::Insert(int index, LPARAM textOrData, bool sorted)
{
    if (index < -1 || index > count())
        return CB_ERR;
    // Fixed-height items share one height, measured at the first insertion; once it is nonzero the
    // measuring is not repeated.
    if (m_delegate && m_delegate->FixedHeight() == 0 && (m_hwnd->style & CBS_OWNERDRAWFIXED))
        m_delegate->SetFixedHeight(int(MeasureOwnerItem(m_hwnd, ODT_COMBOBOX, 0, 0)));
    int at = sorted ? Items().SortedPlace(textOrData) : index < 0 ? count() : index;
    DWORD_PTR data = HasStrings() ? 0 : DWORD_PTR(textOrData);
    m_byCode = true;
    // Qt writes the current item's text into the edit when the current index changes, which would
    // wipe out what the user typed. The text is saved first and put back after the last index
    // change.
    QString previousEdit = isEditable() ? lineEdit()->text() : QString();
    insertItem(at, HasStrings() ? ListItems::TextOf(textOrData) : QString(), qulonglong(data));
    if (count() == 1)
        setCurrentIndex(-1); // Win32 selects nothing by itself
    if (isEditable())
        lineEdit()->setText(previousEdit);
    m_byCode = false;
    // Measured after the insertion, so the item already exists at this index when its height is
    // asked for.
    if (m_delegate && (m_hwnd->style & CBS_OWNERDRAWVARIABLE))
        setItemData(at, int(MeasureOwnerItem(m_hwnd, ODT_COMBOBOX, at, data)), ItemHeightRole);
    return at;
}

LRESULT CComboBoxWidget::Delete(int index)
{
    if (index < 0 || index >= count())
        return CB_ERR;
    // Read before removeItem(), which takes the data with it. A value of zero counts as no data,
    // and DeleteOwnerItem() is then skipped.
    DWORD_PTR data = ItemData(index);
    m_byCode = true;
    QString previousEdit = isEditable() ? lineEdit()->text() : QString();
    removeItem(index);
    if (isEditable())
        lineEdit()->setText(previousEdit);
    m_byCode = false;
    if (data)
        DeleteOwnerItem(m_hwnd, ODT_COMBOBOX, index, data);
    return count();
}

void CComboBoxWidget::Reset()
{
    // Deleting from the end keeps the remaining indexes unchanged. The window is checked in each
    // round, so the loop stops if it dies in between.
    while (count() > 0 && IsLiveWindow(m_hwnd))
        Delete(count() - 1);
    if (isEditable() && IsLiveWindow(m_hwnd))
        lineEdit()->clear();
}

DWORD_PTR CComboBoxWidget::ItemData(int index) const { return DWORD_PTR(itemData(index, ItemDataRole).toULongLong()); }

ListItems CComboBoxWidget::Items() const
{
    // The count is a snapshot and the two functions refer to this widget, so build a new one for
    // each use and do not keep it across an insertion or deletion.
    return { m_hwnd, ODT_COMBOBOX, count(), HasStrings(), [this](int index) { return itemText(index); },
        [this](int index) { return ItemData(index); } };
}

LRESULT CComboBoxWidget::Find(int start, LPARAM text, bool exact) const
{
    int found = Items().Find(start, text, exact);
    return found < 0 ? CB_ERR : found;
}

LRESULT CComboBoxWidget::Select(int index)
{
    bool valid = index >= 0 && index < count();
    m_byCode = true;
    setCurrentIndex(valid ? index : -1);
    // If the index was already -1, Qt sees no change and leaves typed text standing, so it is
    // cleared by hand. Clearing the selection with -1 also answers CB_ERR, as under Win32.
    if (!valid && isEditable())
        lineEdit()->clear();
    m_byCode = false;
    return valid ? index : CB_ERR;
}

LRESULT CComboBoxWidget::SetText(LPCSTR text)
{
    QString value = QString::fromUtf8(text ? text : "");
    if (isEditable()) {
        lineEdit()->setText(value);
        return TRUE;
    }
    // A drop-down list has no text of its own: setting one selects the item with exactly that
    // text, and an unknown text leaves the selection as it was.
    LRESULT index = Find(-1, LPARAM(text ? text : ""), true);
    if (index == CB_ERR)
        return CB_ERR;
    Select(int(index));
    return TRUE;
}

QString CComboBoxWidget::Text() const { return isEditable() ? lineEdit()->text() : currentText(); }
