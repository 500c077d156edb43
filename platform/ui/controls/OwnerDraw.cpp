/*
 * Turns the painting, measuring, deleting and comparing of items into messages to the control's
 * parent. Each request is a structure on the stack sent with SendMessage, so the parent's answer
 * is there when the call returns and the pointer is worthless afterwards. The delegate reads an
 * item's data and height from the model roles and passes painting on to DrawOwnerItem.
 */
#include "platform/ui/controls/OwnerDraw.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/user/WindowHandle.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

UINT StateFlags(const QStyleOptionViewItem& option)
{
    // Qt flags the enabled state and the system the disabled one, so that test is the other way
    // round.
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    return state;
}

} // namespace

void DrawOwnerItem(QPainter& painter, HWND control, UINT ctlType, int item, UINT state, const QRect& rect,
    DWORD_PTR data)
{
    HWND parent = GetParent(control);
    if (!parent || rect.isEmpty())
        return;
    QImage image(rect.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so parts the parent leaves undrawn would show garbage.
    image.fill(Qt::white);
    {
        CDC dc;
        dc.CreateForImage(&image);
        // The parent draws in control coordinates: for an item at top 40, y = 40 has to land on
        // row 0 of the image.
        dc.SetViewportOrg(-rect.left(), -rect.top());
        if (control->font)
            dc.SelectObject(CFont::FromHandle(control->font));
        // QRect's right and bottom are the last pixels inside, RECT's lie one past them: left 0
        // and width 100 give right 99, passed as 100.
        DRAWITEMSTRUCT dis { ctlType, control->id, UINT(item), ODA_DRAWENTIRE, state, control, &dc,
            RECT { rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1 }, data };
        SendMessage(parent, WM_DRAWITEM, WPARAM(control->id), LPARAM(&dis));
        // Takes the control's font out of the DC before the DC goes; the block ends the DC before
        // the image is painted.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    painter.drawImage(rect.topLeft(), image);
}

UINT MeasureOwnerItem(HWND control, UINT ctlType, int item, DWORD_PTR data)
{
    int fontHeight = control->widget ? QFontMetrics(control->widget->font()).height() : 16;
    MEASUREITEMSTRUCT mis { ctlType, control->id, UINT(item), 0, UINT(fontHeight), data };
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_MEASUREITEM, WPARAM(control->id), LPARAM(&mis));
    // A parent that answers 0 still gets a row of one pixel.
    return std::max<UINT>(mis.itemHeight, 1);
}

void DeleteOwnerItem(HWND control, UINT ctlType, int item, DWORD_PTR data)
{
    DELETEITEMSTRUCT dis { ctlType, control->id, UINT(item), control, data };
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_DELETEITEM, WPARAM(control->id), LPARAM(&dis));
}

int CompareOwnerItems(HWND control, UINT ctlType, int item1, DWORD_PTR data1, int item2, DWORD_PTR data2)
{
    COMPAREITEMSTRUCT cis { ctlType, control->id, control, UINT(item1), data1, UINT(item2), data2, 0 };
    HWND parent = GetParent(control);
    // Without a parent all items count as equal, so SortedPlace puts a new one at the end.
    return parent ? int(SendMessage(parent, WM_COMPAREITEM, WPARAM(control->id), LPARAM(&cis))) : 0;
}

COwnerDrawDelegate::COwnerDrawDelegate(HWND control, UINT ctlType, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_control(control)
    , m_ctlType(ctlType)
{
}

void COwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!IsLiveWindow(m_control))
        return;
    DWORD_PTR data = DWORD_PTR(index.data(ItemDataRole).toULongLong());
    DrawOwnerItem(*painter, m_control, m_ctlType, index.row(), StateFlags(option), option.rect, data);
}

QSize COwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A fixed height wins over the item's own; if neither is set, the height of the option's font
    // stands in.
    int height = m_fixedHeight ? m_fixedHeight : index.data(ItemHeightRole).toInt();
    if (height <= 0)
        height = QFontMetrics(option.font).height();
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, height);
}
