// The flashing frame that marks the cell Find Next, Go To Cell and the Error List's Go To moved the
// view to: it shows at once, hides and shows again at each step of its timer, and is gone after.
#include "shell_fixture.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/handles.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "resources/menu.h"
#include "resources/dialogs/EditCell_Dlg.h"
#include "resources/dialogs/ErrorList_Dlg.h"
#include "resources/dialogs/FindTile_Dlg.h"

#include <functional>

namespace {

class CellFlashTest : public ShellTest {
protected:
    // The frame's yellow ring lies two pixels left of the cell's square.
    bool Framed(int column, int row)
    {
        TestProcessMessages();
        QImage shown = TestWindowImage(EdWnd);
        RECT rc = CellRect(int16_t(column), int16_t(row));
        return (shown.pixel(rc.left - 2, (rc.top + rc.bottom) / 2) & 0xFFFFFF) == 0xFFFF00;
    }
    void ExpectFlash(int column, int row)
    {
        EXPECT_TRUE(Framed(column, row)) << "no frame around the cell at once";
        int ticks = 0;
        std::vector<bool> shown;
        while (TestTimerTick(EdWnd, CELL_FLASH_TIMER) && ticks < 20) {
            ticks++;
            shown.push_back(Framed(column, row));
        }
        EXPECT_EQ(ticks, CELL_FLASH_STEPS - 1) << "the flash did not end";
        EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
    }
};

} // namespace

TEST_F(CellFlashTest, FindNextGoToAndTheErrorListMarkTheCellTheyShow)
{
    const struct {
        const char *how;
        std::function<void()> go;
        int column, row;
    } ways[] = {
        {"Find Next",
         [this] {
             // Searching for 0, the value the dialog starts with, leaves its memory as it was.
             for (int n = 0; n < 16384; n++)
                 hBGPlane[n] = 1;
             Put(70, 40, 0);
             TestQueueDialogDriver("FindTile_Dlg", [](HWND dlg) {
                 TestTypeText(dlg, VALUE_EDIT, "0");
                 TestClickControl(dlg, IDOK);
                 TestClickControl(dlg, IDCANCEL);
             });
             Command(IDM_FIND_REPLACE);
         },
         70, 40},
        {"Go To Cell",
         [this] {
             TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
                 TestTypeText(dlg, X_EDIT, "60");
                 TestTypeText(dlg, Y_EDIT, "50");
                 TestClickControl(dlg, IDOK);
             });
             Command(IDM_GO_TO);
         },
         60, 50},
        {"Error List",
         [this] {
             DocModified = 1;
             Put(60, 70, 78);   // a wall switch nobody links to: the first entry
             TestQueueDialogDriver("ErrorList_Dlg", [](HWND dlg) {
                 TestSelectListItem(dlg, ERROR_LIST_BOX, 0);
                 TestClickControl(dlg, GOTO_BUTTON);
             });
             Command(IDM_FIND_ERRORS);
         },
         60, 70},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        STARTCELL_X = STARTCELL_Y = 0;
        InvalidateRect(EdWnd, nullptr, TRUE);
        w.go();
        ExpectFlash(w.column, w.row);
    }
}

// A repaint between two steps keeps the frame; a second flash moves it.
TEST_F(CellFlashTest, TheFrameOutlivesARepaintAndMovesToTheNextCell)
{
    FlashCell(5, 5);
    InvalidateRect(EdWnd, nullptr, TRUE);
    EXPECT_TRUE(Framed(5, 5));
    FlashCell(7, 6);
    EXPECT_TRUE(Framed(7, 6));
    EXPECT_FALSE(Framed(5, 5));
    while (TestTimerTick(EdWnd, CELL_FLASH_TIMER)) {}
    EXPECT_FALSE(Framed(7, 6));
}
