#pragma once
// What list boxes and combo boxes share about their items: the text a message carries, where a sorted
// list puts a new item, and how a search walks round the items.
#include "platform/ui/controls/WinControls.h"

#include <QString>
#include <functional>

// A list's items as the control's messages see them.
struct ListItems {
    HWND control;
    UINT ctlType; // ODT_LISTBOX or ODT_COMBOBOX, for the parent's comparisons
    int count;
    bool hasStrings; // false: the items are the item data alone, ordered by the parent
    std::function<QString(int)> text;
    std::function<DWORD_PTR(int)> data;

    // The text an LB_/CB_ message carries in its LPARAM (null: empty).
    static QString TextOf(LPARAM text);
    // Where a sorted list puts a new item: after every item that does not sort behind it. Texts
    // compare without regard to case; items without strings in the order the parent answers.
    int SortedPlace(LPARAM textOrData) const;
    // The first item after start (-1 or out of range: from the top), round to the top again, whose
    // text begins with the text (exact: is the text), or whose data is the data; -1 when none is.
    int Find(int start, LPARAM textOrData, bool exact) const;
};
