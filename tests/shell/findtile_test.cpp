// Find/Replace: the search from the top-left visible cell, the view centred on each find,
// Replace, Replace All and the end of a search.
#include "dlg_support.h"
#include "shell_fixture.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "resources/dialogs/FindTile_Dlg.h"

namespace {

// Drives the Find/Replace dialog over cells placed by each test and checks the view, the buttons
// and the planes while the dialog is open. The command returns when the dialog closes, so each
// driver does its clicks and checks inside and ends with Cancel. The plane and the numbers typed
// carry over to the next opening, which the later parts of some tests build on.
class FindTest : public ShellTest {
protected:
    void Find(DialogDriver driver)
    {
        TestQueueDialogDriver("FindTile_Dlg", std::move(driver));
        Command(IDM_FIND_REPLACE);
    }
    int16_t ViewCentreColumn(int column) const
    {
        // The first visible column that puts the found one in the middle, held inside the 128
        // columns. With 21 visible columns, 70 gives 60, 2 gives -8 and so 0, and 125 gives 115
        // and so 107.
        int start = column - (NUMCELLS_X - 1) / 2;
        return static_cast<int16_t>(std::min(std::max(start, 0), 128 - NUMCELLS_X));
    }
    int16_t ViewCentreRow(int row) const
    {
        int start = row - (NUMCELLS_Y - 1) / 2;
        return static_cast<int16_t>(std::min(std::max(start, 0), 128 - NUMCELLS_Y));
    }
};

TEST_F(FindTest, FindNextWalksTheCellsOfTheValueCentringTheView)
{
    // The dialog starts out searching the background for 0, so the cells are first filled with
    // another value, leaving two to be found.
    for (int n = 0; n < 16384; n++)
        hBGPlane[n] = 1;
    // The search goes row by row: this cell in row 2 comes before the one in row 90, although its
    // column is higher.
    Put(70, 2, 0);
    Put(20, 90, 0);
    TestQueueMessageBoxAnswer(IDOK);
    Find([this](HWND dlg) {
        EXPECT_TRUE(ItemChecked(dlg, BG_BUTTON));
        EXPECT_FALSE(ItemEnabled(dlg, REPLACE_BUTTON));
        EXPECT_TRUE(ItemEnabled(dlg, REPLACE_ALL));
        EXPECT_EQ(ItemText(dlg, VALUE_EDIT), "0");
        EXPECT_EQ(ItemText(dlg, REPLACEMENT_EDIT), "0");
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, VALUE_EDIT));
        TestClickControl(dlg, IDOK);
        EXPECT_EQ(STARTCELL_X, ViewCentreColumn(70));
        EXPECT_EQ(STARTCELL_Y, ViewCentreRow(2));
        EXPECT_TRUE(ItemEnabled(dlg, REPLACE_BUTTON));
        TestClickControl(dlg, IDOK);
        EXPECT_EQ(STARTCELL_X, ViewCentreColumn(20));
        EXPECT_EQ(STARTCELL_Y, ViewCentreRow(90));
        TestClickControl(dlg, IDOK);
        EXPECT_EQ(STARTCELL_Y, ViewCentreRow(90)) << "the end of the search leaves the view";
        EXPECT_FALSE(ItemEnabled(dlg, REPLACE_BUTTON));
        EXPECT_FALSE(ItemEnabled(dlg, REPLACE_ALL));
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Search Complete."});
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(DocModified, 0);
}

TEST_F(FindTest, TheSearchBeginsAtTheTopLeftVisibleCell)
{
    // Lies above and to the left of the first visible cell (10, 10), so the search must end
    // without going round to it.
    Put(3, 0, 0, 55);
    STARTCELL_X = STARTCELL_Y = 10;
    TestQueueMessageBoxAnswer(IDOK);
    Find([](HWND dlg) {
        TestClickControl(dlg, FG_BUTTON);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, VALUE_EDIT));
        TestTypeText(dlg, VALUE_EDIT, "55");
        TestClickControl(dlg, IDOK);
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Search Complete."});
    EXPECT_EQ(STARTCELL_X, 10);

    // The plane and the numbers are remembered; a fourth digit is not read.
    STARTCELL_X = STARTCELL_Y = 0;
    // The typed 1234 is read as 123, so this foreground value is what the second search has to
    // find.
    Put(8, 8, 0, 123);
    Find([](HWND dlg) {
        EXPECT_TRUE(ItemChecked(dlg, FG_BUTTON));
        EXPECT_EQ(ItemText(dlg, VALUE_EDIT), "55");
        TestTypeText(dlg, VALUE_EDIT, "1234");
        TestClickControl(dlg, IDOK);
        EXPECT_TRUE(ItemEnabled(dlg, REPLACE_BUTTON)) << "123 is found";
        TestClickControl(dlg, IDCANCEL);
    });
    // Still the one box of the first search; the second stopped at its find.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FindTest, ReplaceAllErasesEveryValueOfThePlaneOnceAndUndoTakesItBack)
{
    // Includes the last cell of the plane and one in column 0, so that a loop that stops short
    // shows.
    const int cells[][2] = {{1, 1}, {40, 3}, {127, 127}, {0, 64}};
    for (auto &c : cells)
        Put(c[0], c[1], 5, 108, 0x0A14);
    Put(6, 6, 108, 0, 0);   // the same number in another plane stays
    Click(VK_LBUTTON, 2, 2); // an edit before, which Undo must keep
    uint16_t drawn = BG(2, 2);
    TestQueueMessageBoxAnswer(IDOK);
    Find([](HWND dlg) {
        TestClickControl(dlg, FG_BUTTON);
        TestTypeText(dlg, VALUE_EDIT, "108");
        TestTypeText(dlg, REPLACEMENT_EDIT, "0");
        TestClickControl(dlg, REPLACE_ALL);
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Search Complete."});
    for (auto &c : cells) {
        EXPECT_EQ(FG(c[0], c[1]), 0) << c[0] << "," << c[1];
        EXPECT_EQ(Info(c[0], c[1]), 0) << "a foreground 0 clears the information too";
        EXPECT_EQ(BG(c[0], c[1]), 5);
    }
    EXPECT_EQ(BG(6, 6), 108);
    EXPECT_EQ(DocModified, 1);
    Command(IDM_UNDO);
    for (auto &c : cells)
        EXPECT_EQ(FG(c[0], c[1]), 108);
    EXPECT_EQ(BG(2, 2), drawn) << "Undo takes back the replacing only";
}

TEST_F(FindTest, ReplaceWritesTheFoundCellAndFindsTheNext)
{
    Put(4, 4, 0, 0, 17);
    Put(9, 4, 0, 0, 17);
    TestQueueMessageBoxAnswer(IDOK);
    Find([this](HWND dlg) {
        TestClickControl(dlg, INFO_BUTTON);
        TestTypeText(dlg, VALUE_EDIT, "17");
        TestTypeText(dlg, REPLACEMENT_EDIT, "13");
        TestClickControl(dlg, IDOK);
        TestClickControl(dlg, REPLACE_BUTTON);
        TestProcessMessages();   // the queued Find Next
        // The first Replace writes just the found cell; the second cell keeps its 17 until Replace
        // is clicked again.
        EXPECT_EQ(Info(4, 4), 13);
        EXPECT_EQ(Info(9, 4), 17);
        TestClickControl(dlg, REPLACE_BUTTON);
        // No 17 is left after the second Replace, so this queued search ends with the one box
        // answered above.
        TestProcessMessages();
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(Info(9, 4), 13);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Search Complete."});

    // Another plane chosen after a find: the cell found is not replaced in that plane.
    Put(2, 2, 0, 300, 17);
    Find([](HWND dlg) {
        TestTypeText(dlg, VALUE_EDIT, "17");
        TestClickControl(dlg, IDOK);
        EXPECT_TRUE(ItemEnabled(dlg, REPLACE_BUTTON));
        TestClickControl(dlg, FG_BUTTON);
        EXPECT_FALSE(ItemEnabled(dlg, REPLACE_BUTTON));
        // The button is disabled by now, so this click must change nothing.
        TestClickControl(dlg, REPLACE_BUTTON);
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(FG(2, 2), 300);
    EXPECT_EQ(Info(2, 2), 17);
}

} // namespace
