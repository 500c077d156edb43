// Dialogs built from templates: controls at their dialog-unit places in the template's font, data
// exchange both ways with the standard messages, the keyboard of a dialog, and modal runs that end
// only when the dialog ends and never wait in unattended runs.
#include "platform/ui/controls/CommCtrl.h"
#include "platform/ui/dialogs/CDialog.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

namespace {

// Builds dialogs from templates registered by id and checks layout, data exchange, keyboard and
// resizing from outside, through window messages and Qt events. The dialogs run in three ways:
// modeless through Create; through DoModal with a ModalScript that acts in the user's place; and
// in a real modal loop with unattended mode lifted and a timer pressing OK. Templates must be
// registered before a dialog is created. The test dialog's members feed the controls at the start
// and take the values back on OK, so most tests set controls, press OK and then read the members.
constexpr UINT kTestDialog = 61001;
constexpr UINT kLargeFontDialog = 61002;

// The order of the rows counts: it is the order of the child windows and of the Tab key, and it
// numbers the radio buttons. A radio group runs from one WS_GROUP to the next, here 1020, 1023,
// 1021, so choice 1 is control 1023 although 1021 is the smaller id.
const DialogItemTemplate kItems[] = {
    { 1020, "BUTTON", "&Left", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 14, 7, 38, 11 },
    { 1023, "BUTTON", "&Middle", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 20, 59, 10 },
    { 1021, "BUTTON", "&Right", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 32, 50, 10 },
    { 1017, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 25, 47, 189, 13 },
    { 1025, "STATIC", "Width :", SS_RIGHT | WS_VISIBLE, 40, 66, 45, 8 },
    { 1024, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 89, 63, 51, 14 },
    { 1030, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 89, 80, 51, 14 },
    { 1018, "BUTTON", "Shadow", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 148, 64, 64, 10 },
    { 1026, "BUTTON", "Hidden", BS_AUTOCHECKBOX | WS_TABSTOP, 148, 84, 55, 10 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 57, 109, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 115, 109, 50, 14 },
};

const DialogItemTemplate kLargeItems[] = {
    { 1, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE, 40, 16, 50, 14 },
};

void RegisterTemplates()
{
    CDialogTemplates::Register(kTestDialog, "Test Frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
        246, 130, "MS Shell Dlg", 8, kItems);
    // The same face at twice the point size, to show that dialog units scale with the font.
    CDialogTemplates::Register(kLargeFontDialog, "Large", WS_POPUP | WS_CAPTION, 0, 0, 120, 40, "MS Shell Dlg", 16,
        kLargeItems);
}

class CTestDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    CTestDialog()
        : CDialog(kTestDialog)
    {
        // The base constructor has already run with the id by now, so the template has to be known
        // by the time of Create or DoModal, not before.
        RegisterTemplates();
    }

    // An index into the radio group counted from 0, not a control id: 1 stands for control 1023.
    int m_choice = 1;
    CString m_name = "frame.emf";
    int m_width = 10;
    int m_shadow = 1;
    float m_spacing = 0.5f;
    int m_initCalls = 0;
    int m_nameChanges = 0;
    int m_cancels = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++m_initCalls;
        return CDialog::OnInitDialog();
    }
    // Runs in both directions, with pDX telling which. Each range check directly follows the
    // exchange of its own value, because a refusal puts the focus on the control exchanged last;
    // moving a check elsewhere would send the user to the wrong field.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Radio(pDX, 1020, m_choice);
        DDX_Text(pDX, 1017, m_name);
        DDX_Text(pDX, 1024, m_width);
        DDV_MinMaxInt(pDX, m_width, 0, 900);
        DDX_Check(pDX, 1018, m_shadow);
        DDX_Text(pDX, 1030, m_spacing);
        DDV_MinMaxFloat(pDX, m_spacing, 0.01f, 12.0f);
    }
    void OnCancel() override
    {
        // Counted here to show that Escape takes the way through OnCancel; the base call is what
        // ends the dialog.
        ++m_cancels;
        CDialog::OnCancel();
    }
    void OnNameChange() { ++m_nameChanges; }
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_EN_CHANGE(1017, OnNameChange)
END_MESSAGE_MAP()

CString ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

CRect ClientRectOf(CWnd& dialog, HWND control)
{
    // GetWindowRect answers in screen coordinates; converted to the dialog's client area, the
    // result can be compared with a mapped template rectangle.
    CRect r;
    ::GetWindowRect(control, &r);
    dialog.ScreenToClient(&r);
    return r;
}

// Turns a template rectangle into pixels with the dialog's own font: horizontal units are quarters
// of the base width, vertical ones eighths of the base height. At 6 by 12, x = 14 becomes 21 and
// the right edge 14 + 38 = 52 becomes 78.
CRect Mapped(CWnd& dialog, int x, int y, int cx, int cy)
{
    CRect r(x, y, x + cx, y + cy);
    ::MapDialogRect(dialog.m_hWnd, &r);
    return r;
}

// Sends what a click on the button would send. SendMessage returns after the command is handled,
// so a caller can look at the outcome on its next line.
void PressOk(CWnd& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(dialog, IDOK))); }

TEST(Dialog, ControlsSitAtTheirDialogUnitPlacesInTheTemplateFont)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTestDialog));
    // The base units of "MS Shell Dlg" (its stand-in face) at 8 points on the 96-dpi screen.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 12));
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 246 * 6 / 4, 130 * 12 / 8));

    // The children are walked in step with the template rows, which also checks their order; the
    // null expected after the loop shows that there are no extra ones.
    HWND control = ::GetWindow(dialog, GW_CHILD);
    for (const DialogItemTemplate& item : kItems) {
        SCOPED_TRACE(item.text);
        ASSERT_NE(control, nullptr);
        char className[32] = {};
        ::GetClassName(control, className, sizeof(className));
        EXPECT_STREQ(className, item.className);
        EXPECT_EQ(::GetDlgCtrlID(control), int(item.id));
        EXPECT_EQ(ClientRectOf(dialog, control), Mapped(dialog, item.x, item.y, item.cx, item.cy));
        // A control counts as visible only when its dialog is visible too, and this dialog has not
        // been shown. The style bit is therefore compared separately on the next line.
        EXPECT_EQ(CWnd::FromHandle(control)->IsWindowVisible(), (item.style & WS_VISIBLE) != 0 && dialog.IsWindowVisible());
        EXPECT_EQ(::GetWindowLong(control, GWL_STYLE) & WS_VISIBLE, item.style & WS_VISIBLE);
        control = ::GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr);

    // Dialog units follow the font: at 16 points the same units are about twice as many pixels.
    CDialog large(kLargeFontDialog);
    ASSERT_TRUE(large.Create(kLargeFontDialog));
    CRect small = ClientRectOf(dialog, ::GetDlgItem(dialog, IDOK));
    CRect big = ClientRectOf(large, ::GetDlgItem(large, IDOK));
    EXPECT_EQ(small.Size(), CSize(50 * 6 / 4, 14 * 12 / 8));
    // Glyph widths do not scale exactly with the point size, so a ratio from 1.75 to 2.25 is
    // accepted.
    EXPECT_NEAR(double(big.Width()) / small.Width(), 2.0, 0.25);
    EXPECT_NEAR(double(big.Height()) / small.Height(), 2.0, 0.25);
}

TEST(Dialog, DataGoesToTheControlsAtInitAndComesBackOnOk)
{
    CTestDialog dialog;
    ModalScript script([](CWnd& wnd) {
        EXPECT_EQ(wnd.GetCheckedRadioButton(1020, 1023), 1023); // the second of the group
        EXPECT_EQ(ItemText(wnd, 1017), "frame.emf");
        EXPECT_EQ(ItemText(wnd, 1024), "10");
        EXPECT_EQ(wnd.IsDlgButtonChecked(1018), BST_CHECKED);
        EXPECT_EQ(ItemText(wnd, 1030), "0.5");
        // Chooses the third button of the group, so m_choice comes back as 2.
        wnd.SendDlgItemMessage(1021, BM_CLICK);
        wnd.SetDlgItemText(1017, "Shadow.emf");
        // Blanks around the number are accepted, and 900 is the upper limit itself.
        wnd.SetDlgItemText(1024, " 900 ");
        wnd.SendDlgItemMessage(1018, BM_CLICK);
        wnd.SetDlgItemText(1030, "0.0254");
        PressOk(wnd);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_choice, 2);
    EXPECT_EQ(dialog.m_name, "Shadow.emf");
    EXPECT_EQ(dialog.m_width, 900);
    EXPECT_EQ(dialog.m_shadow, 0);
    EXPECT_FLOAT_EQ(dialog.m_spacing, 0.0254f);
    EXPECT_EQ(dialog.m_hWnd, nullptr); // the window is gone once DoModal answers
}

TEST(Dialog, RefusedValueIsExplainedAndKeepsTheDialogOpen)
{
    struct Row {
        const char* name;
        int control;
        const char* text;
        const char* message; // null: accepted
    };
    // Text that is no number is refused by the exchange, a number out of range by the check after
    // it, each with its own message. 99999999999 exceeds the largest 32-bit int, 2147483647, and
    // is refused as text instead of wrapping round. The accepted rows, 0 and 12, lie exactly on a
    // limit.
    const Row rows[] = {
        { "above the range", 1024, "901", "Please enter an integer between 0 and 900." },
        { "below the range", 1024, "-1", "Please enter an integer between 0 and 900." },
        { "a word", 1024, "ten", "Please enter an integer." },
        { "trailing letters", 1024, "12abc", "Please enter an integer." },
        { "empty", 1024, "", "Please enter an integer." },
        { "too large for an int", 1024, "99999999999", "Please enter an integer." },
        { "a fraction", 1024, "1.5", "Please enter an integer." },
        { "plus sign", 1024, "+0", nullptr },
        { "float below its range", 1030, "0.005", "Please enter a number between 0.01 and 12." },
        { "not a number", 1030, "x", "Please enter a number." },
        { "no number at all", 1030, "nan", "Please enter a number." },
        { "float at the upper limit", 1030, "12", nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Dialog, capture and script are new for each row, so a message or an edited value cannot
        // carry over.
        CTestDialog dialog;
        MessageCapture capture;
        bool stayedOpen = false;
        int focus = 0;
        ModalScript script([&](CWnd& wnd) {
            wnd.SetDlgItemText(row.control, row.text);
            PressOk(wnd);
            // Has to be noted inside the script, because the window is gone once DoModal returns.
            stayedOpen = wnd.m_hWnd && ::IsWindow(wnd.m_hWnd);
            focus = ::GetDlgCtrlID(::GetFocus());
        });
        INT_PTR answer = dialog.DoModal();
        if (row.message) {
            // The refused OK leaves the dialog open, and the script then ends without closing it;
            // such a run answers IDCANCEL.
            EXPECT_EQ(answer, IDCANCEL);
            ASSERT_EQ(capture.Texts(), std::vector<CString> { row.message });
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(focus, row.control); // the user is taken to the value to correct
        } else {
            EXPECT_EQ(answer, IDOK);
            EXPECT_TRUE(capture.Texts().empty());
        }
    }
}

TEST(Dialog, NotificationsOfControlsBeingLoadedDoNotReachTheHandlers)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTestDialog));
    // Creation did put "frame.emf" into the edit, yet the handler was not called.
    EXPECT_EQ(dialog.m_nameChanges, 0);
    // Outside a data exchange a change made by code does reach the handler.
    dialog.SetDlgItemText(1017, "other.emf");
    EXPECT_EQ(dialog.m_nameChanges, 1);
    // Loads the members again and so replaces "other.emf"; the text changes while the count stays
    // at 1.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.m_nameChanges, 1);
    EXPECT_EQ(ItemText(dialog, 1017), "frame.emf");
}

TEST(Dialog, UnattendedModalDialogAnswersCancelWithoutBeingBuilt)
{
    CTestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_initCalls, 0);
    EXPECT_EQ(CDialog(99999).DoModal(), -1); // no such template
}

// The interactive loop: the owner is disabled while the dialog runs, and the loop ends when the
// dialog does.
TEST(Dialog, ModalLoopRunsUntilTheDialogEndsAndFreesItsOwner)
{
    CRecordingWnd owner;
    ASSERT_TRUE(owner.CreateTopLevel());
    CTestDialog dialog;
    // Set directly because the constructor of CTestDialog takes no parent.
    dialog.m_pParentWnd = &owner;
    bool ownerDisabledMeanwhile = false;
    bool shownMeanwhile = false;
    // Runs inside the modal loop, the one time when the owner is disabled, so the states are
    // stored for the checks after it. The captured locals outlive the call because DoModal returns
    // before they go.
    QTimer::singleShot(0, [&] {
        ownerDisabledMeanwhile = !owner.IsWindowEnabled();
        shownMeanwhile = dialog.IsWindowVisible();
        dialog.SetDlgItemText(1024, "42");
        PressOk(dialog);
    });
    CMessageBoxSink::SetUnattended(false);
    INT_PTR answer = dialog.DoModal();
    CMessageBoxSink::SetUnattended(true);
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dialog.m_width, 42);
}

TEST(Dialog, KeyboardMovesThroughTabStopsAndPressesTheDialogsButtons)
{
    CTestDialog dialog;
    std::vector<int> focusOrder;
    ModalScript script([&](CWnd& wnd) {
        wnd.ShowWindow(SW_SHOW);
        ::SetFocus(::GetDlgItem(wnd, 1020));
        // The six presses reach 1017, 1024, 1030, 1018, OK and Cancel. The other two radio buttons
        // are passed over since they have no WS_TABSTOP; Shift+Tab then leads from Cancel back to
        // OK.
        for (int i = 0; i < 6; ++i) {
            // The focus is looked up anew for each key, as the previous one has moved it.
            SendKey(::GetFocus()->widget, QEvent::KeyPress, Qt::Key_Tab);
            focusOrder.push_back(::GetDlgCtrlID(::GetFocus()));
        }
        SendKey(::GetFocus()->widget, QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        focusOrder.push_back(::GetDlgCtrlID(::GetFocus()));
        // Arrows move within a radio group and check the radio button they reach.
        ::SetFocus(::GetDlgItem(wnd, 1020));
        SendKey(::GetFocus()->widget, QEvent::KeyPress, Qt::Key_Down);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), 1023);
        EXPECT_EQ(wnd.GetCheckedRadioButton(1020, 1023), 1023);
        // Enter in an edit presses the default button.
        ::SetFocus(::GetDlgItem(wnd, 1024));
        // The value arrives in m_width only if Enter really goes through OK and its data exchange.
        wnd.SetDlgItemText(1024, "77");
        SendKey(::GetFocus()->widget, QEvent::KeyPress, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The static text and the hidden check box take no focus; Tab wraps around, Shift+Tab goes back.
    EXPECT_EQ(focusOrder, (std::vector<int> { 1017, 1024, 1030, 1018, IDOK, IDCANCEL, IDOK }));
    EXPECT_EQ(dialog.m_width, 77);

    ModalScript escape([](CWnd& wnd) {
        wnd.ShowWindow(SW_SHOW);
        ::SetFocus(::GetDlgItem(wnd, 1017));
        SendKey(::GetFocus()->widget, QEvent::KeyPress, Qt::Key_Escape);
    });
    CTestDialog second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.m_cancels, 1);
}

TEST(Dialog, ModelessDialogHidesWhenEnded)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTestDialog));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    PressOk(dialog);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Ending a modeless dialog hides it but does not destroy it; the window lives on until it is
    // destroyed separately.
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
}

// A resizable dialog that keeps a smallest width, as the components dialog does.
class CSizingDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    using CDialog::CDialog;
    // One entry per WM_SIZING, including those that needed no correction.
    std::vector<UINT> m_edges;

protected:
    // The rectangle is both proposal and answer: what is changed in it here becomes the new
    // geometry.
    void OnSizing(UINT edge, LPRECT rect)
    {
        m_edges.push_back(edge);
        if (rect->right - rect->left >= 200)
            return;
        // The side being dragged gives way and the opposite one stays put; correcting the wrong
        // side would make the window slide along with the drag.
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            rect->left = rect->right - 200;
        else
            rect->right = rect->left + 200;
    }
};

BEGIN_MESSAGE_MAP(CSizingDialog, CDialog)
    ON_WM_SIZING()
END_MESSAGE_MAP()

TEST(Dialog, UserResizingGoesThroughWmSizing)
{
    // CSizingDialog does not register the templates itself, unlike CTestDialog.
    RegisterTemplates();
    CSizingDialog dialog(kLargeFontDialog);
    ASSERT_TRUE(dialog.Create(kLargeFontDialog));
    dialog.ShowWindow(SW_SHOW); // a hidden widget gets its resize events only when shown
    dialog.SetWindowPos(nullptr, 100, 100, 300, 200, SWP_NOZORDER);
    EXPECT_TRUE(dialog.m_edges.empty()); // the program's own placing is no drag
    QWidget* widget = WidgetOf(dialog);

    // Setting the widget's geometry directly bypasses SetWindowPos, so it is taken for the user's
    // doing. Left stays at 100 and the width 150 is raised to 200.
    widget->setGeometry(100, 100, 150, 200); // the user drags the right edge
    EXPECT_EQ(widget->geometry(), QRect(100, 100, 200, 200));
    // The right side stays at 180 + 120 = 300 while left and bottom move, hence the bottom-left
    // corner. The width 120 is too small, so left goes back to 300 - 200 = 100.
    widget->setGeometry(180, 100, 120, 180); // the bottom-left corner
    EXPECT_EQ(widget->geometry(), QRect(100, 100, 200, 180));
    widget->setGeometry(100, 100, 260, 180); // wide enough
    EXPECT_EQ(widget->geometry(), QRect(100, 100, 260, 180));
    widget->setGeometry(140, 120, 260, 180); // moved by the user, then its top edge dragged down
    // The bottom stays at 300 while the top goes from 120 to 150, which makes it a drag of the top
    // edge. The move before it kept the size and left no entry.
    widget->setGeometry(140, 150, 260, 150);
    EXPECT_EQ(dialog.m_edges, (std::vector<UINT> { WMSZ_RIGHT, WMSZ_BOTTOMLEFT, WMSZ_RIGHT, WMSZ_TOP }));
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 260);
}

} // namespace
