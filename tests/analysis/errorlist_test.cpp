// The error checker with a list window: every entry lands in list box 101 in the order found.
#include "analysis/errors.h"
#include "resources/dialogs/ErrorList_Dlg.h"
#include "platform/windows.h"

#include "model/editstate.h"
#include "tests/analysis/analysis_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the error checker against a real list box and reads back the lines it put there. Each test
// creates an unshown parent window with a list box child under the id ERROR_LIST_BOX, because
// entries are addressed by parent handle and id. The child must exist before the checker runs, and
// destroying the parent takes it along.
std::vector<std::string> ListLines(HWND list)
{
    std::vector<std::string> lines;
    int n = static_cast<int>(SendDlgItemMessage(list, ERROR_LIST_BOX, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++) {
        // LB_GETTEXT is given no buffer size, so the buffer has to hold the longest entry; zeroing
        // it leaves an empty line if a read fails.
        char text[ERROR_TEXT_SIZE] = {};
        SendDlgItemMessage(list, ERROR_LIST_BOX, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

TEST(ErrorList, EntriesFillListBox101InOrder)
{
    HWND dialog = CreateWindow("STATIC", "Error List", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(dialog));
    HWND box = CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 300, 200, dialog,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(ERROR_LIST_BOX)), nullptr, nullptr);
    ASSERT_TRUE(IsWindow(box));

    CleanMap();
    // Takes away the map's only spawn, for the entry that comes last.
    PutFg(64, 64, 0);
    PutBg(10, 20, 78);
    PutBg(10, 5, 1);
    PutFg(10, 5, 300);
    SquareLoop();
    PutBg(12, 6, 1);   // in the way
    std::vector<ERRORENTRY> found;
    EXPECT_EQ(LocateErrorsEx(dialog, &found), 3);
    EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"Warning: No reference to switch at cell 10,20",
                                                           "Warning: Possible collision at cell 12,6",
                                                           "Error: No player spawns present"}));
    EXPECT_EQ(found.size(), 3u);

    // A cell of -1 leaves out the "at cell" part; the result is the new line's index or, with the
    // window gone, -1.
    EXPECT_EQ(AddError(dialog, PROBLEM_ERROR, "Map is empty", -1), 0);
    EXPECT_EQ(ListLines(dialog).back(), "Error: Map is empty");
    DestroyWindow(dialog);
    EXPECT_EQ(AddError(dialog, PROBLEM_ERROR, "Map is empty", -1), -1);   // a stale handle
}

// A map with more problems than the list holds: the list ends with a line that says how many
// more there are, and holds no cell for Go To.
TEST(ErrorList, LongListEndsWithTheUnlistedCount)
{
    HWND dialog = CreateWindow("STATIC", "Error List", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 300, 200, dialog,
                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(ERROR_LIST_BOX)), nullptr, nullptr);
    CleanMap();
    // Cells 2000 to 3233. The thousandth is 2999, which is 23 * 128 + 55, hence 55,23 in the last
    // listed line; 1234 - 1000 leaves 234.
    for (int n = 0; n < 1234; n++) hBGPlane[2000 + n] = 78;
    EXPECT_EQ(LocateErrors(dialog), 1234);
    std::vector<std::string> lines = ListLines(dialog);
    ASSERT_EQ(lines.size(), size_t(ERROR_LIST_LIMIT + 1));
    EXPECT_EQ(lines[ERROR_LIST_LIMIT - 1], "Warning: No reference to switch at cell 55,23");
    EXPECT_EQ(lines.back(), "... and 234 more problems not listed");
    int16_t column, row;
    EXPECT_EQ(ErrorEntryCell(lines.back().c_str(), &column, &row), -1);
    DestroyWindow(dialog);
}

} // namespace
