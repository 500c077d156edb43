// List boxes: sorted insertion and searches without regard to case, notifications of the user's
// selections only, multiple selection, items announced to the owner as they go, and owner-drawn items
// measured and drawn by the list's own object.
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/CListBox.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives real list boxes under a recording parent and compares two views of each action: what the
// list answers when queried, and which WM_COMMAND codes reached the parent. The fixture makes a
// fresh parent per test and hangs lists on it under one shared id, so the parent's record adds up
// over all lists of a test. The owner-draw tests swap in a subclass that logs its callbacks; the
// test bodies then hold that log against item data, item rectangles and painted pixels.
constexpr UINT kListId = 1052;

class ListBoxes : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateTopLevel()); }
    void Create(CListBox& list, DWORD style)
    {
        // ASSERT_TRUE needs a void function, which is why the list comes in by reference instead
        // of being returned.
        ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL | style, CRect(10, 10, 210, 210), &m_parent, kListId));
    }
    static std::vector<CString> Items(const CListBox& list)
    {
        std::vector<CString> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.push_back(text);
        }
        return items;
    }
    CControlParent m_parent;
};

TEST_F(ListBoxes, SortedListsOrderAndFindTextWithoutRegardToCase)
{
    CListBox list;
    Create(list, LBS_SORT | LBS_NOTIFY);
    EXPECT_EQ(list.AddString("delta"), 0);
    // The answer is the index at the moment of insertion: "Alpha" goes before "delta" at 0,
    // "charlie" between them at 1, and "Bravo" then takes 1 and pushes "charlie" to 2.
    EXPECT_EQ(list.AddString("Alpha"), 0);
    EXPECT_EQ(list.AddString("charlie"), 1);
    EXPECT_EQ(list.AddString("Bravo"), 1);
    EXPECT_EQ(list.AddString("alpha"), 1); // after the equal one
    EXPECT_EQ(Items(list), (std::vector<CString> { "Alpha", "alpha", "Bravo", "charlie", "delta" }));
    EXPECT_EQ(list.InsertString(0, "zulu"), 0); // an insert keeps its place, sorted or not
    EXPECT_EQ(list.GetTextLen(0), 4);

    struct Row {
        const char* name;
        int start;
        const char* text;
        bool exact;
        int found;
    };
    // The list now holds zulu, Alpha, alpha, Bravo, charlie, delta at 0 to 5. A search begins at
    // the item after the start index, so start 1 passes over "Alpha" and finds "alpha" at 2, and
    // start 5, the last item, goes on from the top to "zulu" at 0.
    const Row rows[] = {
        { "prefix from the top", -1, "AL", false, 1 },
        { "after an index", 1, "al", false, 2 },
        { "wraps around", 5, "ZU", false, 0 },
        { "exact match", -1, "CHARLIE", true, 4 },
        { "prefix is no exact match", -1, "char", true, LB_ERR },
        { "missing", -1, "echo", false, LB_ERR },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.exact ? list.FindStringExact(row.start, row.text) : list.FindString(row.start, row.text), row.found);
    }
    EXPECT_EQ(list.SelectString(-1, "br"), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_TRUE(m_parent.m_commands.empty()); // a selection by code is not reported
}

TEST_F(ListBoxes, OnlyTheUsersSelectionsAreReported)
{
    CListBox list;
    Create(list, LBS_NOTIFY);
    for (const char* text : { "one", "two", "three" })
        list.AddString(text);
    // Gives the Down key a place to start from, so it moves from 0 to 1; the code list checked
    // below has no entry for this call.
    list.SetCurSel(0);
    list.SetFocus();
    SendKey(WidgetOf(list), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(list.GetCurSel(), 1);
    CRect third;
    list.GetItemRect(2, &third);
    QPoint inThird(third.CenterPoint().x, third.CenterPoint().y);
    Click(ItemsOf(list), inThird);
    EXPECT_EQ(list.GetCurSel(), 2);
    // Sent without a press before it and on the item already selected, so it adds LBN_DBLCLK and
    // no further LBN_SELCHANGE.
    SendMouse(ItemsOf(list), QEvent::MouseButtonDblClick, inThird, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_parent.CodesOf(kListId),
        (std::vector<UINT> { LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK }));
    // Index -1 clears the selection, after which GetCurSel answers LB_ERR.
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(m_parent.CodesOf(kListId).size(), 4u);

    CListBox quiet; // without LBS_NOTIFY the parent hears only of the focus
    Create(quiet, 0);
    quiet.AddString("one");
    quiet.AddString("two");
    quiet.SetCurSel(0);
    SendKey(WidgetOf(quiet), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(quiet.GetCurSel(), 1);
    // Both lists have the same id, so a selection code from the quiet one would raise this count
    // to 5.
    EXPECT_EQ(m_parent.CodesOf(kListId).size(), 4u);
}

TEST_F(ListBoxes, MultipleSelection)
{
    CListBox list;
    Create(list, LBS_EXTENDEDSEL);
    for (const char* text : { "a", "b", "c", "d" })
        list.AddString(text);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR); // for single-selection lists only
    // Index -1 addresses all the items; taking 2 out again leaves 0, 1 and 3.
    list.SetSel(-1, TRUE);
    list.SetSel(2, FALSE);
    int selected[8] = {};
    ASSERT_EQ(list.GetSelItems(8, selected), 3);
    EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int> { 0, 1, 3 }));
    EXPECT_EQ(list.GetSelCount(), 3);
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSel(2), 0);
}

// An owner-drawn list with its own items: measured once at a fixed height, drawn item by item,
// ordered by its own comparison, and told of every item with data as it goes.
class CSwatchList : public CListBox {
public:
    std::vector<UINT> m_measured;
    // Copies kept after painting, so the tests read their ids, rectangles and data but do not draw
    // through their hDC.
    std::vector<DRAWITEMSTRUCT> m_draws;
    std::vector<DWORD_PTR> m_deleted;
    int m_compares = 0;
    UINT m_height = 25;

    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        m_measured.push_back(mis->itemID);
        mis->itemHeight = m_height + mis->itemID; // variable lists: each item its own height
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        m_draws.push_back(*dis);
        // The item data is the colour itself, which lets a test predict the painted pixel from
        // GetItemData.
        COLORREF colour = COLORREF(dis->itemData);
        dis->hDC->FillSolidRect(&dis->rcItem, colour);
    }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override
    {
        ++m_compares;
        // Compares instead of subtracting, since a difference of two unsigned DWORD_PTR values
        // need not fit the int answer or keep its sign.
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { m_deleted.push_back(dis->itemData); }
};

TEST_F(ListBoxes, OwnerDrawnItemsAreMeasuredAndDrawnByTheListsObject)
{
    CSwatchList list;
    Create(list, LBS_OWNERDRAWFIXED | LBS_SORT);
    // A COLORREF holds red in its lowest byte, so as numbers these are 13107200, 200 and 51200;
    // ascending order is red, green, blue.
    const COLORREF colours[] = { RGB(0, 0, 200), RGB(200, 0, 0), RGB(0, 200, 0) };
    // Without LBS_HASSTRINGS the pointer argument is stored as item data and not read as text, so
    // a colour can travel in it.
    for (COLORREF colour : colours)
        list.AddString(reinterpret_cast<LPCTSTR>(DWORD_PTR(colour)));
    EXPECT_EQ(list.m_measured, std::vector<UINT> { 0 }); // once, for every item
    EXPECT_GT(list.m_compares, 0);
    // Sorted by the list's own comparison: the item data ascending.
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(RGB(200, 0, 0)));
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(RGB(0, 0, 200)));
    EXPECT_EQ(list.GetItemHeight(0), 25);

    QCoreApplication::processEvents(); // the list lays its items out
    // Grabbing renders the viewport and so runs DrawItem; it has to come before m_draws is
    // examined.
    QImage shown = ItemsOf(list)->grab().toImage();
    ASSERT_GE(list.m_draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRect item;
        list.GetItemRect(i, &item);
        EXPECT_EQ(item.Height(), 25);
        // An item may have been painted more than once and in any order, so its record is looked
        // up by id, not by position.
        auto drawn = std::find_if(list.m_draws.begin(), list.m_draws.end(),
            [&](const DRAWITEMSTRUCT& d) { return d.itemID == UINT(i); });
        ASSERT_NE(drawn, list.m_draws.end());
        EXPECT_EQ(drawn->CtlType, UINT(ODT_LISTBOX));
        EXPECT_EQ(CRect(drawn->rcItem), item);
        EXPECT_EQ(drawn->itemData, list.GetItemData(i));
        COLORREF c = COLORREF(list.GetItemData(i));
        EXPECT_EQ(shown.pixelColor(item.CenterPoint().x, item.CenterPoint().y),
            QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
}

TEST_F(ListBoxes, VariableHeightItemsAreMeasuredOneByOne)
{
    CSwatchList list;
    Create(list, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    list.AddString("first");
    list.AddString("second");
    // Measured as they are added, each under its own index: 25 + 0 and 25 + 1 give the heights 25
    // and 26 below.
    EXPECT_EQ(list.m_measured, (std::vector<UINT> { 0, 1 }));
    CRect first, second;
    list.GetItemRect(0, &first);
    list.GetItemRect(1, &second);
    EXPECT_EQ(first.Height(), 25);
    EXPECT_EQ(second.Height(), 26);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, "second");
}

TEST_F(ListBoxes, EveryItemWithDataIsAnnouncedAsItGoes)
{
    CSwatchList list;
    Create(list, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    for (const char* text : { "a", "b", "c", "d" })
        list.AddString(text);
    list.SetItemData(0, 100);
    list.SetItemData(2, 300);
    list.SetItemData(3, 400);
    list.DeleteString(2);
    EXPECT_EQ(list.m_deleted, std::vector<DWORD_PTR> { 300 });
    // Destroys the window while the CSwatchList object is still whole; during the base class's
    // destructor the DeleteItem override could no longer be reached.
    list.DestroyWindow();
    // The order in which the remaining items go is left open, so the record is sorted before it is
    // compared.
    std::sort(list.m_deleted.begin(), list.m_deleted.end());
    EXPECT_EQ(list.m_deleted, (std::vector<DWORD_PTR> { 100, 300, 400 })); // item "b" has no data
}

} // namespace
