// The up-down control beside its buddy edit, and the progress bar.
#include "platform/ui/CEdit.h"
#include "platform/ui/controls/CProgressCtrl.h"
#include "platform/ui/controls/CSpinButtonCtrl.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Checks how a spin control joins an edit, steps the number shown there and reports to the parent.
// An arrow press is a click on the control's inner tool button; its effect is read from the edit's
// text and from the parent's recorded notifications and scroll messages. The progress bar test
// needs none of this and makes its own parent.
constexpr UINT kSpinId = 1022;

class UpDown : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel());
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE | WS_BORDER, CRect(20, 20, 100, 44), &m_parent, 1024));
        // UDS_AUTOBUDDY picks the window created just before, so the edit must already exist and
        // nothing may be created in between.
        ASSERT_TRUE(m_spin.Create(WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 16, 24),
            &m_parent, kSpinId));
    }
    // Presses the up (0) or down (1) arrow.
    void Press(int arrow) { WidgetOf(m_spin)->findChildren<QToolButton*>()[arrow]->click(); }
    CString BuddyText() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }
    CControlParent m_parent;
    CEdit m_edit;
    CSpinButtonCtrl m_spin;
};

TEST_F(UpDown, SitsInsideItsBuddysRightEdge)
{
    EXPECT_EQ(m_spin.GetBuddy(), &m_edit);
    CRect edit, spin;
    m_edit.GetWindowRect(&edit);
    m_spin.GetWindowRect(&spin);
    // The edit was made 80 wide, from 20 to 100, and gives up the 16 of the spin control.
    EXPECT_EQ(edit.Width(), 80 - 16);
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(spin.top, edit.top);
    EXPECT_EQ(spin.Height(), edit.Height());
}

TEST_F(UpDown, ArrowsStepThePositionShownInTheBuddyAndTellTheParent)
{
    m_spin.SetRange(0, 900);
    EXPECT_EQ(m_spin.SetPos(10), 0);
    EXPECT_EQ(BuddyText(), "10");
    Press(0);
    EXPECT_EQ(BuddyText(), "11");
    ASSERT_EQ(m_parent.m_scrolls.size(), 1u);
    // The new position travels in the high word of wParam, the sending control's handle in lParam.
    EXPECT_EQ(m_parent.m_scrolls[0], (Message { UINT(WM_VSCROLL), MAKEWPARAM(SB_THUMBPOSITION, 11), LPARAM(m_spin.m_hWnd) }));
    EXPECT_EQ(m_parent.m_notifies, (std::vector<Notification> { { kSpinId, UDN_DELTAPOS } }));

    // The position follows what was typed into the buddy; the arrows stop at the range's ends.
    m_edit.SetWindowText("900");
    Press(0);
    EXPECT_EQ(BuddyText(), "900");
    EXPECT_EQ(LOWORD(m_spin.GetPos()), 900);
    EXPECT_EQ(m_parent.m_scrolls.size(), 1u);

    // The parent may refuse a step.
    m_parent.m_notifyAnswer = 1;
    // A nonzero answer to UDN_DELTAPOS cancels the step; with the answer back at 0 the same press
    // gives 899.
    Press(1);
    EXPECT_EQ(BuddyText(), "900");
    m_parent.m_notifyAnswer = 0;
    Press(1);
    EXPECT_EQ(BuddyText(), "899");

    m_edit.SetWindowText("many");
    EXPECT_NE(HIWORD(m_spin.GetPos()), 0); // the buddy holds no number
    BOOL error = FALSE;
    // With unreadable text the last good position is answered, and the failure is told through the
    // flag.
    EXPECT_EQ(m_spin.GetPos32(&error), 899);
    EXPECT_TRUE(error);
}

TEST_F(UpDown, NewControlCountsDownwardUntilItsRangeIsSet)
{
    int lower = 0, upper = 0;
    m_spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    m_spin.SetPos(50);
    Press(0); // up moves toward the upper end, 0
    EXPECT_EQ(BuddyText(), "49");
}

TEST(ProgressBar, PositionStaysInItsRangeAndStepsStartOverPastTheEnd)
{
    CControlParent parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 1));
    // Neither value is a limit expected below, so GetRange must write both to pass.
    int low = -1, high = -1;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    bar.SetRange(0, 3);
    bar.SetStep(1);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        bar.StepIt();
        shown.push_back(bar.GetPos());
    }
    // The fourth step would reach 4, past the upper limit 3, and starts over at 0 instead of
    // stopping.
    EXPECT_EQ(shown, (std::vector<int> { 1, 2, 3, 0 }));
    // SetPos answers the previous position, 0, and holds 250 to the limit 3; the offset below
    // gives 3 - 10 = -7, held to 0.
    EXPECT_EQ(bar.SetPos(250), 0);
    EXPECT_EQ(bar.GetPos(), 3);
    bar.OffsetPos(-10);
    EXPECT_EQ(bar.GetPos(), 0);
}

} // namespace
