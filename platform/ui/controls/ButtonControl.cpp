/*
 * Provides the Win32 "BUTTON" window class on top of Qt widgets. CreateWidget picks the widget by
 * the type bits of the style and connects its click to Clicked, which changes the check state as
 * the type demands and then notifies the parent. Messages arrive in Procedure and work on the same
 * widget. The check state lives in the widget, while style, text and font are kept in the window
 * handle, so code that changes one of these must also update the widget.
 */
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/OwnerDraw.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <strings.h>

namespace {

DWORD TypeOf(HWND hwnd) { return hwnd->style & BS_TYPEMASK; }

bool IsCheckType(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool IsButtonWindow(HWND hwnd) { return ::strcasecmp(hwnd->className.GetString(), "BUTTON") == 0; }

// Every event of the buttons' widgets goes through the window manager; Qt's own check changes are
// switched off, the click handling below makes them as Win32 does.
template<typename Base>
class CButtonWidget : public Base {
public:
    CButtonWidget(HWND hwnd, QWidget* parent)
        : Base(parent)
        , m_hwnd(hwnd)
    {
    }

protected:
    // The window manager sees an event first, and Qt's handling runs only if it does not take it.
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || Base::event(e); }
    // Qt calls this during a click, before it emits clicked(). If it toggled here, Clicked would
    // start from the new state and turn an automatic check box straight back.
    void nextCheckState() override { }
    HWND m_hwnd;
};

class COwnerDrawButton : public CButtonWidget<QPushButton> {
public:
    using CButtonWidget::CButtonWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The states combine: a pressed button with the focus sends ODS_SELECTED | ODS_FOCUS.
        UINT state = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        DrawOwnerItem(painter, m_hwnd, ODT_BUTTON, 0, state, rect(), 0);
    }
};

class CGroupBox : public QGroupBox {
public:
    CGroupBox(QWidget* parent)
        : QGroupBox(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents); // the controls it frames are its siblings
    }

protected:
    bool event(QEvent* e) override { return HandleWindowEvent(this, e, true) || QGroupBox::event(e); }
};

// Null for a group box or a handle without a widget, so callers test the result.
QAbstractButton* ButtonOf(HWND hwnd) { return qobject_cast<QAbstractButton*>(hwnd->widget.data()); }

int CheckState(HWND hwnd)
{
    auto* check = qobject_cast<QCheckBox*>(hwnd->widget.data());
    if (check)
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
            : check->checkState() == Qt::Checked           ? BST_CHECKED
                                                           : BST_UNCHECKED;
    // Plain push buttons are not checkable and read as BST_UNCHECKED.
    QAbstractButton* button = ButtonOf(hwnd);
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheckState(HWND hwnd, WPARAM state)
{
    if (auto* check = qobject_cast<QCheckBox*>(hwnd->widget.data())) {
        bool threeState = TypeOf(hwnd) == BS_3STATE || TypeOf(hwnd) == BS_AUTO3STATE;
        // A box of a two-state type takes BST_INDETERMINATE as checked.
        check->setCheckState(state == BST_INDETERMINATE && threeState ? Qt::PartiallyChecked
                : state != BST_UNCHECKED                              ? Qt::Checked
                                                                      : Qt::Unchecked);
        // Ends what ApplyStyle may have left: a box that became two-state while indeterminate
        // loses its third state with the first new value.
        check->setTristate(threeState);
    } else if (QAbstractButton* button = ButtonOf(hwnd); button && button->isCheckable()) {
        button->setChecked(state != BST_UNCHECKED);
    }
}

// The automatic radio buttons of hwnd's group, hwnd included.
std::vector<HWND> RadioGroup(HWND hwnd)
{
    // Walks back to the nearest window with WS_GROUP, hwnd itself included, and forward to just
    // before the next one. With WS_GROUP on children 1 and 4, child 2 yields 1 to 3. hwnd must be
    // among its parent's children, as the steps start from its place in the list.
    std::vector<HWND> siblings = ChildWindows(hwnd->parent);
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    auto begin = at;
    while (begin != siblings.begin() && !((*begin)->style & WS_GROUP))
        --begin;
    auto end = at + 1;
    while (end != siblings.end() && !((*end)->style & WS_GROUP))
        ++end;
    std::vector<HWND> group;
    // Other controls between the radio buttons are passed over and do not split the group.
    for (auto it = begin; it != end; ++it)
        if (IsButtonWindow(*it) && TypeOf(*it) == BS_AUTORADIOBUTTON)
            group.push_back(*it);
    return group;
}

// Updates the state before it notifies, so a parent that asks for it in its BN_CLICKED handler
// gets the new one. Types that are not automatic change nothing here; that is left to the parent.
void Clicked(HWND hwnd)
{
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheckState(hwnd, CheckState(hwnd) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // The states are numbered unchecked 0, checked 1 and indeterminate 2, so clicks go 0, 1, 2
        // and back to 0.
        SetCheckState(hwnd, (CheckState(hwnd) + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // A click on the button already chosen leaves it checked, as hwnd is in its own group.
        for (HWND other : RadioGroup(hwnd))
            SetCheckState(other, other == hwnd ? BST_CHECKED : BST_UNCHECKED);
        break;
    default:
        break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void ApplyStyle(HWND hwnd)
{
    QWidget* widget = hwnd->widget;
    if (auto* push = qobject_cast<QPushButton*>(widget))
        push->setDefault(TypeOf(hwnd) == BS_DEFPUSHBUTTON);
    // A box made two-state while indeterminate stays so until its state changes, as under Win32.
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setTristate(TypeOf(hwnd) == BS_3STATE || TypeOf(hwnd) == BS_AUTO3STATE
            || check->checkState() == Qt::PartiallyChecked);
}

void SetText(HWND hwnd, LPCSTR text)
{
    // The handle keeps the text as given, mnemonic marks included; a null text clears it.
    hwnd->text = text ? text : "";
    QString value = QString::fromUtf8(hwnd->text.GetString());
    if (QAbstractButton* button = ButtonOf(hwnd))
        button->setText(value); // Qt shows "&x" as Win32 does
    else if (auto* group = qobject_cast<QGroupBox*>(hwnd->widget.data()))
        group->setTitle(WithoutMnemonics(value));
}

// Tells a dialog how to treat the button for its keys, such as arrows among radio buttons and
// Enter on the default one. Check boxes get the plain DLGC_BUTTON at the end.
LRESULT DialogCode(HWND hwnd)
{
    DWORD type = TypeOf(hwnd);
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    if (IsRadioType(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

} // namespace

QWidget* CButtonClass::CreateWidget(HWND hwnd, QWidget* parent) const
{
    DWORD type = TypeOf(hwnd);
    QAbstractButton* button;
    // Returns early because a group box is no QAbstractButton and takes no clicks or focus from
    // the steps below.
    if (type == BS_GROUPBOX) {
        auto* group = new CGroupBox(parent);
        group->setTitle(WithoutMnemonics(QString::fromUtf8(hwnd->text.GetString())));
        return group;
    }
    if (IsCheckType(type))
        button = new CButtonWidget<QCheckBox>(hwnd, parent);
    else if (IsRadioType(type))
        button = new CButtonWidget<QRadioButton>(hwnd, parent);
    else if (type == BS_OWNERDRAW)
        button = new COwnerDrawButton(hwnd, parent);
    else
        button = new CButtonWidget<QPushButton>(hwnd, parent);
    if (IsRadioType(type)) {
        button->setCheckable(true);
        button->setAutoExclusive(false); // Win32 groups radio buttons by WS_GROUP, not by parent
    }
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false); // Enter is the dialog's, which presses its default button
    button->setText(QString::fromUtf8(hwnd->text.GetString()));
    button->setFocusPolicy(Qt::StrongFocus);
    // The handle is looked up at each click instead of being captured, so a window that is gone,
    // or now has another widget, is not touched. The button as context object ends the connection
    // with its own life.
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        if (HWND h = WindowFromWidget(button); h && h->widget == button)
            Clicked(h);
    });
    hwnd->widget = button; // ApplyStyle looks at it through the handle
    ApplyStyle(hwnd);
    return button;
}

void CButtonClass::StyleChanged(HWND hwnd) const { ApplyStyle(hwnd); }

LRESULT CButtonClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    QAbstractButton* button = ButtonOf(hwnd);
    switch (message) {
    case BM_GETCHECK:
        return CheckState(hwnd);
    case BM_SETCHECK:
        SetCheckState(hwnd, wParam);
        return 0;
    case BM_GETSTATE:
        // The parts are separate bits: checked 1, pushed 4 and focus 8 together give 13.
        return CheckState(hwnd) | (button && button->isDown() ? BST_PUSHED : 0)
            | (hwnd->widget && hwnd->widget->hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (button)
            button->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Replaces only the low word, where the button's own bits are; window bits such as
        // WS_GROUP lie above and stay. A style of 0x50020003 with wParam 2 becomes 0x50020002. The
        // widget keeps its kind, and ApplyStyle adjusts only default and tristate.
        hwnd->style = (hwnd->style & ~0xFFFFu) | LOWORD(wParam);
        ApplyStyle(hwnd);
        if (hwnd->widget)
            hwnd->widget->update();
        return 0;
    case BM_CLICK:
        // Takes the same path as a mouse click, through Qt's signal to Clicked.
        if (button && button->isEnabled())
            button->click();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_SETTEXT:
        SetText(hwnd, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        if (hwnd->widget)
            ApplyControlFont(hwnd->widget, hwnd->font);
        return 0;
    case WM_KEYDOWN:
        // Space only shows the button pressed here; the click follows when the key is released.
        if (wParam == VK_SPACE && button)
            button->setDown(true);
        return 0;
    case WM_KEYUP:
        // Without a press still showing, for instance after BM_SETSTATE with 0, the release does
        // not click.
        if (wParam == VK_SPACE && button && button->isDown()) {
            // Raised before the click, because the parent's handler may destroy the button;
            // nothing may use it after click().
            button->setDown(false);
            button->click();
        }
        return 0;
    case WM_CHAR:
        return 0;
    // The Qt widget paints itself, so these messages have nothing left to do.
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Procedure(hwnd, message, wParam, lParam);
    }
}
