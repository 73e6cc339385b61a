// Menus built from the menu resource: checks, greyed items, insertion and removal, choices.
#include "fixture.h"

using Menus = LayerTest;

TEST_F(Menus, LoadedMenuIsCheckedGreyedAndExtended)
{
    HMENU menu = LoadMenu(GetProgramInstance(), "VARNEdit_Menu");
    ASSERT_NE(menu, nullptr);
    // A name that is not in the resources gives null, not an empty menu.
    EXPECT_EQ(LoadMenu(GetProgramInstance(), "Nope_Menu"), nullptr);
    HWND w = CreateWindow("LayerTestWnd", "M", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, menu, nullptr, nullptr);
    ASSERT_EQ(GetMenu(w), menu);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    char text[64];
    GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");

    // CheckMenuItem returns the state from before the call: unchecked when the mark is set,
    // checked when it is removed. An id that is not in the menu gives -1.
    EXPECT_EQ(CheckMenuItem(menu, 103, MF_BYCOMMAND | MF_CHECKED), UINT(MF_UNCHECKED));
    EXPECT_TRUE(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 103, MF_BYCOMMAND | MF_UNCHECKED), UINT(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 9999, MF_BYCOMMAND | MF_CHECKED), UINT(-1));

    seen.clear();
    TestChooseMenuItem(w, 103);
    TestProcessMessages();
    ASSERT_EQ(Messages(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Messages(WM_COMMAND)[0].wParam, WPARAM(103));

    EnableMenuItem(menu, 103, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_GRAYED);
    seen.clear();
    // The same choice that sent a command above must send none while the item is grey.
    TestChooseMenuItem(w, 103);
    TestProcessMessages();
    EXPECT_TRUE(Messages(WM_COMMAND).empty());

    // The recent-map entry goes in before Exit, and comes out again.
    int before = GetMenuItemCount(file);
    // Both entries go in directly before 105, so the later one ends up between 200 and 105. With 6
    // items and 105 last at index 5, the order becomes 200 at 5, the separator at 6 and 105 at 7.
    // The search by command starts at the menu bar and finds 105 inside the submenu.
    ASSERT_TRUE(InsertMenu(menu, 105, MF_BYCOMMAND | MF_STRING, 200, "castle"));
    ASSERT_TRUE(InsertMenu(menu, 105, MF_BYCOMMAND | MF_SEPARATOR, 201, nullptr));
    EXPECT_EQ(GetMenuItemCount(file), before + 2);
    EXPECT_EQ(GetMenuItemID(file, before - 1), 200u);
    EXPECT_EQ(GetMenuItemID(file, before + 1), 105u);
    seen.clear();
    TestChooseMenuItem(w, 200);
    TestProcessMessages();
    ASSERT_EQ(Messages(WM_COMMAND).size(), 1u);
    EXPECT_TRUE(DeleteMenu(menu, 200, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(menu, 201, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), before);
    // The entry is already gone, so a second removal reports failure.
    EXPECT_FALSE(DeleteMenu(menu, 200, MF_BYCOMMAND));
    DrawMenuBar(w);
    DestroyWindow(w);
}
