#pragma once
// The system's combo box (window class "COMBOBOX") on a QComboBox: a drop-down list (CBS_DROPDOWNLIST)
// or an edit with a list (CBS_DROPDOWN, CBS_SIMPLE). Items keep a text and item data as in the list
// box; an owner-drawn combo box has its items, and a drop-down list also its selection field, drawn
// by the parent. The height given to the window is that of the control with its list dropped; the
// window itself keeps the height of the closed control. Choices and typing of the user are reported
// (CBN_SELCHANGE, CBN_EDITCHANGE ...); changes made by messages are not.
#include "platform/ui/user/WindowClass.h"

#include <QComboBox>

class COwnerDrawDelegate;
struct ListItems;

class CComboBoxClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
};

class CComboBoxWidget : public QComboBox {
public:
    CComboBoxWidget(HWND hwnd, QWidget* parent);

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool HasStrings() const;
    bool IsOwnerDrawn() const;
    bool IsIndex(WPARAM index) const { return int(index) >= 0 && int(index) < count(); }
    LRESULT Insert(int index, LPARAM textOrData, bool sorted);
    ListItems Items() const;
    LRESULT Delete(int index);
    void Reset();
    DWORD_PTR ItemData(int index) const;
    LRESULT Find(int start, LPARAM text, bool exact) const;
    LRESULT Select(int index);
    LRESULT SetText(LPCSTR text);
    QString Text() const;
    void Notify(UINT code);

    HWND m_hwnd;
    COwnerDrawDelegate* m_delegate = nullptr;
    bool m_byCode = false;
    bool m_resizing = false;
};
