/*
 * Index arithmetic for sorted insertion and for searches, working on the snapshot in ListItems and
 * reading items only through its two callbacks. With hasStrings the text decides; without, the raw
 * message value counts as item data.
 */
#include "platform/ui/controls/ListItems.h"
#include "platform/ui/controls/OwnerDraw.h"

QString ListItems::TextOf(LPARAM text) { return QString::fromUtf8(text ? reinterpret_cast<LPCSTR>(text) : ""); }

int ListItems::SortedPlace(LPARAM textOrData) const
{
    int low = 0;
    int high = count;
    QString wanted = hasStrings ? TextOf(textOrData) : QString();
    while (low < high) {
        int mid = (low + high) / 2;
        // The new item has no index yet, so the parent sees it as item -1.
        int order = hasStrings ? QString::compare(text(mid), wanted, Qt::CaseInsensitive)
                               : CompareOwnerItems(control, ctlType, mid, data(mid), -1, DWORD_PTR(textOrData));
        // Equal items send the search to the right: "b" put into "a", "B" goes to place 2, behind
        // its equal.
        if (order <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int ListItems::Find(int start, LPARAM textOrData, bool exact) const
{
    // The item at start is looked at last: with 3 items and start 2, first is 3 and the order is
    // 0, 1, 2. An empty list skips the loop, so the modulo never sees a zero count.
    int first = start < 0 || start >= count ? 0 : start + 1;
    QString wanted = hasStrings ? TextOf(textOrData) : QString();
    for (int i = 0; i < count; ++i) {
        int index = (first + i) % count;
        bool match = !hasStrings ? data(index) == DWORD_PTR(textOrData)
            : exact              ? QString::compare(text(index), wanted, Qt::CaseInsensitive) == 0
                                 : text(index).startsWith(wanted, Qt::CaseInsensitive);
        if (match)
            return index;
    }
    return -1;
}
