#pragma once
// The system's list box (window class "LISTBOX") on a QListWidget. Items keep a text (UTF-8) and item
// data. Sorted lists (LBS_SORT) insert by text without regard to case, or, owner-drawn without
// strings, in the order the parent answers to WM_COMPAREITEM. Owner-drawn lists are drawn and
// measured by the parent; every item with nonzero data is announced to the parent with WM_DELETEITEM
// when it goes, also when the list is destroyed. LBS_NOTIFY lists tell their parent of selections the
// user makes (LBN_SELCHANGE) and of double clicks; selections made by messages are not reported.
#include "platform/ui/user/WindowClass.h"

#include <QListWidget>

class COwnerDrawDelegate;
struct ListItems;

class CListBoxClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
};

class CListBoxWidget : public QListWidget {
public:
    CListBoxWidget(HWND hwnd, QWidget* parent);

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* e) override;

private:
    bool HasStrings() const;
    bool IsOwnerDrawn() const;
    bool IsMultipleSelection() const;
    int Count() const { return count(); }
    bool IsIndex(WPARAM index) const { return int(index) >= 0 && int(index) < count(); }
    // Inserts at index (-1: the end; sorted lists choose the place); answers the index.
    LRESULT Insert(int index, LPARAM textOrData, bool sorted);
    ListItems Items() const;
    LRESULT Delete(int index);
    void Reset();
    QString ItemText(int index) const;
    DWORD_PTR ItemData(int index) const;
    LRESULT CopyItemText(int index, LPARAM buffer) const;
    LRESULT Find(int start, LPARAM text, bool exact) const;
    LRESULT SetCurrent(int index);
    LRESULT SetSelected(bool select, int index);
    LRESULT SelectedItems(int max, LPARAM buffer) const;
    LRESULT ItemRect(int index, LPARAM rect) const;
    void Notify(UINT code);

    HWND m_hwnd;
    COwnerDrawDelegate* m_delegate = nullptr;
    bool m_byCode = false; // selection changes made by messages are not reported
};
