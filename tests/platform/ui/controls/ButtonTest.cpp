// Buttons: clicks reach the parent as BN_CLICKED; automatic check boxes and radio buttons change
// their own state first, radio buttons within their WS_GROUP group only; the parent draws an owner-
// drawn button through the button's own object.
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/CButton.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Buttons are placed on a recording parent and clicked by mouse, by message or by key; their check
// states are then compared with the notifications the parent received. Create stacks them by row,
// and the order of the calls matters for radio buttons, since a group runs from one WS_GROUP
// button up to the next. The parent belongs to the fixture and so outlives the buttons, which are
// local to the tests. For owner drawing, CSwatchButton keeps each request it gets, so that both
// the request and the painted pixels can be checked.
class Buttons : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateTopLevel()); }
    void Create(CButton& button, DWORD style, UINT id, int row)
    {
        // Rows are 25 pixels apart and 20 high: row 2 runs from y = 60 to 80. A failed assertion
        // here leaves only this helper, not the calling test.
        ASSERT_TRUE(button.Create("&Choice", WS_VISIBLE | style, CRect(10, 10 + 25 * row, 150, 30 + 25 * row), &m_parent, id));
    }
    CControlParent m_parent;
};

TEST_F(Buttons, RadioButtonsAreExclusiveWithinTheirGroupOnly)
{
    CButton a1, a2, b1, b2;
    // WS_GROUP on the first and third buttons makes two groups, 11 with 12 and 21 with 22.
    Create(a1, BS_AUTORADIOBUTTON | WS_GROUP, 11, 0);
    Create(a2, BS_AUTORADIOBUTTON, 12, 1);
    Create(b1, BS_AUTORADIOBUTTON | WS_GROUP, 21, 2);
    Create(b2, BS_AUTORADIOBUTTON, 22, 3);
    // Each group starts with one button checked, so a click has something to clear in its own
    // group and something to leave alone in the other.
    a1.SetCheck(BST_CHECKED);
    b2.SetCheck(BST_CHECKED);

    Click(WidgetOf(a2), QPoint(8, 10)); // a real click on the button
    EXPECT_EQ(a1.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(a2.GetCheck(), BST_CHECKED);
    EXPECT_EQ(b2.GetCheck(), BST_CHECKED);
    b1.SendMessage(BM_CLICK);
    EXPECT_EQ(b1.GetCheck(), BST_CHECKED);
    EXPECT_EQ(b2.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(a2.GetCheck(), BST_CHECKED);
    // Two clicks give two entries: neither SetCheck nor the unchecking of a neighbour is reported
    // to the parent.
    EXPECT_EQ(m_parent.m_commands, (std::vector<Notification> { { 12, BN_CLICKED }, { 21, BN_CLICKED } }));
}

TEST_F(Buttons, CheckBoxesChangeOnClickAsTheirStyleSays)
{
    struct Row {
        const char* name;
        DWORD style;
        std::vector<int> states; // after each of three clicks
    };
    const Row rows[] = {
        { "automatic", BS_AUTOCHECKBOX, { BST_CHECKED, BST_UNCHECKED, BST_CHECKED } },
        { "automatic three-state", BS_AUTO3STATE, { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED } },
        { "left to the parent", BS_CHECKBOX, { BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED } },
    };
    UINT id = 30;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CButton box;
        // Each box gets its own id, 31 to 33, because the parent's list keeps growing and CodesOf
        // must count this box's clicks alone.
        Create(box, row.style, ++id, 0);
        std::vector<int> states;
        for (int i = 0; i < 3; ++i) {
            box.SendMessage(BM_CLICK);
            states.push_back(box.GetCheck());
        }
        EXPECT_EQ(states, row.states);
        // The plain check box never changes by itself but still reports each click, which lets its
        // parent decide.
        EXPECT_EQ(m_parent.CodesOf(id), std::vector<UINT>(3, BN_CLICKED));
    }
    // A three-state box shown indeterminate by code, made two-state by a style change on its first click,
    // as the property pages do with mixed values.
    CButton mixed;
    Create(mixed, BS_AUTO3STATE, 40, 1);
    mixed.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(mixed.GetCheck(), BST_INDETERMINATE);
    mixed.SetButtonStyle(BS_AUTOCHECKBOX);
    mixed.SendMessage(BM_CLICK);
    // A three-state box would go from indeterminate to unchecked, as the third click in the table
    // above shows. As a two-state box it goes to checked.
    EXPECT_EQ(mixed.GetCheck(), BST_CHECKED);
    mixed.SendMessage(BM_CLICK);
    EXPECT_EQ(mixed.GetCheck(), BST_UNCHECKED);
}

TEST_F(Buttons, SpaceOnAFocusedButtonClicksIt)
{
    CButton push;
    Create(push, BS_PUSHBUTTON, 50, 0);
    push.SetFocus();
    SendKey(WidgetOf(push), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // Pressing the key is not yet a click; the command is sent when the key is released.
    EXPECT_TRUE(m_parent.m_commands.empty());
    SendKey(WidgetOf(push), QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(m_parent.CodesOf(50), std::vector<UINT> { BN_CLICKED });
}

class CSwatchButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> m_draws;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        // The structure is copied because the pointer is good only during this call. The copied
        // hDC must not be drawn on later.
        m_draws.push_back(*dis);
        dis->hDC->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
    }
};

TEST_F(Buttons, OwnerDrawnButtonIsDrawnByItsOwnObject)
{
    CSwatchButton swatch;
    Create(swatch, BS_OWNERDRAW, 60, 0);
    // grab() paints the widget at once, so the test need not wait for a paint event.
    QImage shown = WidgetOf(swatch)->grab().toImage();
    ASSERT_FALSE(swatch.m_draws.empty());
    // The button may have been painted more than once; the last request belongs to the latest
    // painting.
    const DRAWITEMSTRUCT& dis = swatch.m_draws.back();
    CRect client;
    swatch.GetClientRect(&client);
    EXPECT_EQ(dis.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(dis.CtlID, 60u);
    EXPECT_EQ(dis.hwndItem, swatch.m_hWnd);
    EXPECT_EQ(CRect(dis.rcItem), client);
    EXPECT_EQ(shown.pixelColor(client.Width() / 2, client.Height() / 2), QColor(255, 0, 0));
}

} // namespace
