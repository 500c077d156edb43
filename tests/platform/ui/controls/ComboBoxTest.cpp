// Combo boxes: a drop-down list shows and reports the user's choices, an edit combo box the user's
// typing; neither reports changes made by messages; an owner-drawn one has its selection field drawn
// by its own object; the window keeps the height of the closed control.
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/CComboBox.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr UINT kComboId = 1109;

class ComboBoxes : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateTopLevel()); }
    void Create(CComboBox& combo, DWORD style)
    {
        ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | style, CRect(10, 10, 160, 160), &m_parent, kComboId));
        for (const char* text : { "50", "75", "100", "200" })
            combo.AddString(text);
    }
    static CString Text(const CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    CControlParent m_parent;
};

TEST_F(ComboBoxes, DropDownListShowsAndReportsTheUsersChoice)
{
    CComboBox combo;
    Create(combo, CBS_DROPDOWNLIST);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR); // nothing chosen until someone chooses
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(Text(combo), "100");
    EXPECT_TRUE(m_parent.m_commands.empty());
    combo.SetFocus();
    SendKey(WidgetOf(combo), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(Text(combo), "200");
    EXPECT_EQ(m_parent.CodesOf(kComboId), (std::vector<UINT> { CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELENDOK }));
    // The text of a drop-down list chooses the item that has it, or fails.
    combo.SetWindowText("75");
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.SendMessage(WM_SETTEXT, 0, LPARAM("80")), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.SelectString(-1, "2"), 3);
    CString item;
    combo.GetLBText(0, item);
    EXPECT_EQ(item, "50");
    EXPECT_EQ(m_parent.CodesOf(kComboId).size(), 3u);
}

TEST_F(ComboBoxes, EditComboReportsTypingAndKeepsTextOutsideTheList)
{
    CComboBox combo;
    Create(combo, CBS_DROPDOWN);
    combo.SetWindowText("13");
    EXPECT_EQ(Text(combo), "13");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_TRUE(m_parent.m_commands.empty());
    QLineEdit* edit = static_cast<QComboBox*>(WidgetOf(combo))->lineEdit();
    TypeText(edit, "5");
    EXPECT_EQ(Text(combo), "135");
    EXPECT_EQ(m_parent.CodesOf(kComboId), (std::vector<UINT> { CBN_EDITUPDATE, CBN_EDITCHANGE }));
    combo.SetCurSel(0);
    EXPECT_EQ(Text(combo), "50");
    EXPECT_EQ(combo.AddString("400"), 4); // adding an item leaves the text alone
    EXPECT_EQ(Text(combo), "50");
}

TEST_F(ComboBoxes, WindowKeepsTheHeightOfTheClosedControl)
{
    for (DWORD style : { DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN) }) {
        SCOPED_TRACE(style);
        m_parent.ShowWindow(SW_HIDE); // as a dialog's controls are made before it shows
        CComboBox combo;
        Create(combo, style);
        m_parent.ShowWindow(SW_SHOW);
        CRect r;
        combo.GetWindowRect(&r);
        EXPECT_EQ(r.Width(), 150);
        EXPECT_LT(r.Height(), 40); // the 150 pixels asked for are the room of the dropped list
        // The edit field lies within the closed control, where its text shows.
        if (QLineEdit* edit = static_cast<QComboBox*>(WidgetOf(combo))->lineEdit()) {
            EXPECT_LE(edit->geometry().bottom(), r.Height());
        }
        combo.DestroyWindow();
    }
}

class CSwatchCombo : public CComboBox {
public:
    std::vector<DRAWITEMSTRUCT> m_draws;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        m_draws.push_back(*dis);
        dis->hDC->FillSolidRect(&dis->rcItem, RGB(0, 128, 0));
    }
};

TEST_F(ComboBoxes, OwnerDrawnSelectionFieldIsDrawnByTheCombosObject)
{
    CSwatchCombo combo;
    Create(combo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    combo.SetCurSel(1);
    combo.SetItemData(1, 77);
    QImage shown = WidgetOf(combo)->grab().toImage();
    ASSERT_FALSE(combo.m_draws.empty());
    const DRAWITEMSTRUCT& dis = combo.m_draws.back();
    EXPECT_EQ(dis.CtlType, UINT(ODT_COMBOBOX));
    EXPECT_EQ(dis.itemID, 1u);
    EXPECT_EQ(dis.itemData, 77u);
    EXPECT_TRUE(dis.itemState & ODS_COMBOBOXEDIT);
    CRect field(dis.rcItem);
    EXPECT_EQ(shown.pixelColor(field.CenterPoint().x, field.CenterPoint().y), QColor(0, 128, 0));
    EXPECT_EQ(combo.GetItemHeight(0), 20);
}

} // namespace
