// Menu resources: a registered table becomes a live menu with its popups, and a table that does not
// close its levels is refused rather than read past its end.
#include "platform/ui/res/MenuResource.h"
#include "platform/ui/CMenu.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MenuResource, LoadMenuBuildsThePopupsOfTheTable)
{
    // The table is flat and depth-first: an MF_POPUP row opens a level that the following rows
    // fill, and MF_END marks the last row of its level. "None" closes Recent, "E&xit" then closes
    // File, and "&Help" is the last top-level row although its own child still follows it.
    const MENUITEMRESOURCE items[] = {
        { MF_POPUP, 0, "&File" },
        { 0, 100, "&New" },
        { MF_SEPARATOR, 0, nullptr },
        { MF_POPUP, 0, "&Recent" },
        { MF_END | MF_GRAYED, 101, "None" },
        { MF_END, 102, "E&xit" },
        { MF_POPUP | MF_END, 0, "&Help" },
        { MF_END | MF_CHECKED, 103, "&About" },
    };
    ASSERT_TRUE(AfxRegisterMenu(7001, items));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(7001));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Help");

    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 4);
    EXPECT_EQ(file->GetMenuItemID(0), 100u);
    EXPECT_EQ(file->GetMenuItemID(1), 0u) << "separator";
    // A popup has no command ID, so its position answers UINT(-1), while the separator before it
    // answers 0.
    EXPECT_EQ(file->GetMenuItemID(2), UINT(-1)) << "popup";
    EXPECT_EQ(file->GetMenuItemID(3), 102u);
    CMenu* recent = file->GetSubMenu(2);
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->GetMenuItemCount(), 1);
    EXPECT_TRUE(recent->GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetSubMenu(1)->GetMenuState(103, MF_BYCOMMAND) & MF_CHECKED);

    // Each load is a menu of its own.
    CMenu second;
    ASSERT_TRUE(second.LoadMenu(7001));
    second.GetSubMenu(0)->DeleteMenu(0, MF_BYPOSITION);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 4);
}

TEST(MenuResource, TablesWithoutTheirEndAreRefused)
{
    struct Case {
        const char* name;
        std::vector<MENUITEMRESOURCE> items;
    };
    // The third case marks File as the last top-level row, but its child "a" carries no MF_END, so
    // the popup's level stays open. The last case opens a level with no row at all to close it.
    const Case cases[] = {
        { "empty", {} },
        { "top level not closed", { { 0, 1, "a" }, { 0, 2, "b" } } },
        { "popup not closed", { { MF_POPUP | MF_END, 0, "File" }, { 0, 1, "a" } } },
        { "items after the end", { { MF_END, 1, "a" }, { 0, 2, "b" } } },
        { "popup as the last item", { { MF_POPUP | MF_END, 0, "File" } } },
    };
    // Each case takes its own ID, from 7100 to 7104, so a null menu from LoadMenu speaks for that
    // case's table alone.
    UINT id = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AfxRegisterMenu(id, c.items.data(), c.items.size()));
        EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(id)), nullptr);
        ++id;
    }
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(7999)), nullptr) << "never registered";
}

} // namespace
