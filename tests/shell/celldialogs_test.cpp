// Cell Attributes (by Shift + double click and by Edit Cell) and Go To Cell, driven through their
// controls.
#include "dlg_support.h"
#include "shell_fixture.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/cellinfo_dlg.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "resources/dialogs/CellInfo_Dlg.h"
#include "resources/dialogs/EditCell_Dlg.h"

#include <functional>

namespace {

// Drives the cell dialogs by queuing a driver for each template, triggering the dialog by mouse or
// menu command, and checking the map planes, GResult and DocModified once it has closed. Edit Cell
// and Go To Cell share the EditCell_Dlg template and differ by caption and by what OK does: the
// first goes on to CellInfo_Dlg and so needs a second driver, the second moves the view. Drivers
// and message box answers must be queued before the action that needs them. Later tests cover
// dialogs that cannot be created and cells off the map.
class CellDialogTest : public ShellTest {
protected:
    // Shift + double click on a cell with a driver for the Cell Attributes it opens.
    void ShiftDoubleClick(int column, int row, DialogDriver driver)
    {
        // Queued before the double click, so that it is already waiting when the dialog opens;
        // Shift must be down by then as well.
        TestQueueDialogDriver("CellInfo_Dlg", std::move(driver));
        Hold(VK_SHIFT);
        TestMouseMove(EdWnd, CellX(column), CellY(row));
        TestMouseDoubleClick(EdWnd, VK_LBUTTON, CellX(column), CellY(row));
        Release(VK_SHIFT);
        TestProcessMessages();
    }
};

// Control numbers of the kinds an information value can have: 111 a plain number, 112 a value with
// high byte BA, 113 one with E2, 114 a height with B0, 115 a pair of coordinates. The store test
// subtracts 111 to index its tables, so the numbers must stay consecutive.
const int KindButtons[] = {111, 112, 113, 114, 115};
// The edits in the order of those kinds: 110 belongs to 111, 104 to 112, 105 to 113, 106 and 107
// to 114, 108 and 109 to 115.
const int KindEdits[] = {110, 104, 105, 106, 107, 108, 109};

TEST_F(CellDialogTest, OpensWithTheKindAndFieldsOfTheInformationValue)
{
    struct Case {
        uint16_t fg, info;
        int button;                        // 0: none selected
        const char *first, *second;        // texts of the kind's edits
        int firstEdit, secondEdit;
    };
    // A height's low byte is signed and counts sixteenths of a story. 0xF4 is -12, which is story
    // -1 and fraction 4. With foreground 461 the dialog adds 10: -12 + 10 = -2 shows as -1 and 14,
    // and 0xF8 gives -8 + 10 = 2, shown as 0 and 2. The value 20 fits no kind, so no button is
    // selected.
    const Case cases[] = {
        {0, 0x0A05, 115, "10", "5", 108, 109},   {108, 0xB0F4, 114, "-1", "4", 106, 107},
        {461, 0xB0F4, 114, "-1", "14", 106, 107}, {461, 0xB0F8, 114, "0", "2", 106, 107},
        {0, 0xB000, 114, "0", "0", 106, 107},     {0, 0xBA07, 112, "7", nullptr, 104, 0},
        {0, 0xE202, 113, "2", nullptr, 105, 0},   {0, 9, 111, "9", nullptr, 110, 0},
        {0, 0, 111, "", nullptr, 110, 0},         {0, 20, 0, nullptr, nullptr, 0, 0},
    };
    for (const Case &c : cases) {
        Put(6, 3, 21, c.fg, c.info);
        // Shows that the driver ran; without it, a dialog that never opened would skip all the
        // checks inside and still pass.
        bool ran = false;
        ShiftDoubleClick(6, 3, [&](HWND dlg) {
            ran = true;
            EXPECT_EQ(Caption(dlg), "Attributes For Cell 6,3");
            EXPECT_EQ(ItemText(dlg, BG_EDIT), "21");
            EXPECT_EQ(ItemText(dlg, FG_EDIT), std::to_string(c.fg));
            for (int b : KindButtons)
                EXPECT_EQ(ItemChecked(dlg, b), b == c.button) << c.info << " button " << b;
            // Only the edits of the selected kind may be enabled. A 0 in the case matches no
            // control, so for the value 20 all seven must be disabled.
            for (int e : KindEdits)
                EXPECT_EQ(ItemEnabled(dlg, e), e == c.firstEdit || e == c.secondEdit) << c.info << " edit " << e;
            if (c.first) {
                EXPECT_EQ(ItemText(dlg, c.firstEdit), c.first) << c.info;
            }
            if (c.second) {
                EXPECT_EQ(ItemText(dlg, c.secondEdit), c.second) << c.info;
            }
            EXPECT_EQ(GetFocus(), GetDlgItem(dlg, BG_EDIT));
            TestClickControl(dlg, IDCANCEL);
        });
        EXPECT_TRUE(ran) << c.info;
        EXPECT_EQ(GResult, 1);
        EXPECT_EQ(Info(6, 3), c.info) << "Cancel changes nothing";
        EXPECT_EQ(DocModified, 0);
    }
}

TEST_F(CellDialogTest, OkStoresWhatIsTypedByKindAsOneUndoStep)
{
    struct Case {
        uint16_t info;    // before
        int button;       // 0: leave the kind as opened
        const char *first, *second;
        const char *fg;
        uint16_t stored;
    };
    // Storing reverses the reading: story 2 and fraction 3 are 35 sixteenths, less 10 for
    // foreground 462 is 25, or 0x19. An empty edit counts as 0. With no kind chosen, the 20
    // survives although the foreground changes. For the last case, 0xBA00 + 0x12C = 0xBB2C.
    const Case cases[] = {
        {0, 114, "-1", "0", "0", 0xB0F0},      {0, 114, "2", "3", "462", 0xB019},
        {0, 112, "7", nullptr, "0", 0xBA07},   {0, 113, "2", nullptr, "0", 0xE202},
        {0, 115, "127", "127", "0", 0x7F7F},   {0x0A05, 112, "", nullptr, "0", 0xBA00},
        {0x0A05, 111, "", nullptr, "0", 0},    {20, 0, nullptr, nullptr, "19", 20},
        {0, 112, "300", nullptr, "0", 0xBB2C}, // a song above 255 runs into the high byte
    };
    // Indexed by button number less 111. The zeros stand for kinds with a single edit; their cases
    // have no second text, so 0 is never used as a control.
    const int firstEdit[] = {110, 104, 105, 106, 108}, secondEdit[] = {0, 0, 0, 107, 109};
    for (const Case &c : cases) {
        Put(9, 4, 21, 0, c.info);
        ShiftDoubleClick(9, 4, [&](HWND dlg) {
            TestTypeText(dlg, BG_EDIT, "22");
            TestTypeText(dlg, FG_EDIT, c.fg);
            if (c.button) {
                TestClickControl(dlg, c.button);
                // Choosing a kind must move the focus to its first edit, ready for typing.
                EXPECT_EQ(GetFocus(), GetDlgItem(dlg, firstEdit[c.button - 111]));
                TestTypeText(dlg, firstEdit[c.button - 111], c.first);
                if (c.second)
                    TestTypeText(dlg, secondEdit[c.button - 111], c.second);
            }
            TestClickControl(dlg, IDOK);
        });
        EXPECT_EQ(GResult, 0);
        EXPECT_EQ(Info(9, 4), c.stored) << c.button << " " << (c.first ? c.first : "");
        EXPECT_EQ(BG(9, 4), 22);
        EXPECT_EQ(DocModified, 1);
        Command(IDM_UNDO);
        EXPECT_EQ(Info(9, 4), c.info) << "one Undo takes the whole dialog back";
        EXPECT_EQ(BG(9, 4), 21);
        // Cleared so that the next case's check for 1 sees the change made by its own OK.
        DocModified = 0;
    }
}

TEST_F(CellDialogTest, LongTextIsReadOnlyAsFarAsTheFieldAllowsAndArmedEditsDoNotApply)
{
    // Arms a run of five to the right and a link to 1,2 beforehand. Neither may leak into what the
    // dialog stores: column 3 stays empty and the information value stays 0.
    DUP_MODE = 4;
    DUP_COUNT = 5;
    TargInfo = 0x0102;
    ShiftDoubleClick(2, 2, [](HWND dlg) {
        TestTypeText(dlg, BG_EDIT, "1234567890123456789012345678901234567890");
        TestTypeText(dlg, FG_EDIT, "  108");
        TestClickControl(dlg, IDOK);
    });
    // The eight characters give 12345678, which does not fit a 16-bit cell; the low 16 bits,
    // 24910, are what is stored. The foreground's leading blanks are skipped.
    EXPECT_EQ(BG(2, 2), static_cast<uint16_t>(12345678 & 0xFFFF));   // eight characters read
    EXPECT_EQ(FG(2, 2), 108);
    EXPECT_EQ(Info(2, 2), 0);
    EXPECT_EQ(BG(3, 2), 0) << "no duplicate run";
    EXPECT_EQ(DUP_COUNT, 0) << "the double click ends the armed run";
}

TEST_F(CellDialogTest, OnlyShiftDoubleClickOnTheMapOpensIt)
{
    // The same double click without Shift must not open the dialog.
    TestMouseDoubleClick(EdWnd, VK_LBUTTON, CellX(3), CellY(3));
    TestProcessMessages();
    EXPECT_TRUE(TestDialogLog().empty());
    Hold(VK_SHIFT);
    STARTCELL_X = 120;   // the right part of the window lies beyond column 127
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    // Two cell widths to the right of column 127 would be column 129: inside the window but off
    // the map, so even with Shift nothing may open.
    TestMouseDoubleClick(EdWnd, VK_LBUTTON, CellX(127) + GRIDSIZE_X * 2, CellY(3));
    TestProcessMessages();
    Release(VK_SHIFT);
    EXPECT_TRUE(TestDialogLog().empty());
}

TEST_F(CellDialogTest, HelpAsksForTopicTwelveAndKeepsTheDialogOpen)
{
    size_t before = TestHelpLog().size();
    ShiftDoubleClick(1, 1, [before](HWND dlg) {
        TestClickControl(dlg, CELL_HELP);
        ASSERT_EQ(TestHelpLog().size(), before + 1);
        EXPECT_EQ(TestHelpLog().back().wnd, dlg);
        EXPECT_EQ(TestHelpLog().back().file, "KLX3.HLP");
        EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
        EXPECT_EQ(TestHelpLog().back().data, 12u);
        EXPECT_TRUE(IsWindowVisible(dlg));
        // Escape has to count as Cancel, which the GResult of 1 confirms afterwards.
        TestPressEscape(dlg);
    });
    EXPECT_EQ(GResult, 1);
}

TEST_F(CellDialogTest, EditCellChecksTheCellThenOpensItsAttributes)
{
    Put(5, 7, 30);
    std::string caption;
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
        EXPECT_EQ(Caption(dlg), "Edit Cell");
        EXPECT_EQ(ItemText(dlg, X_EDIT), "0");
        EXPECT_EQ(ItemText(dlg, Y_EDIT), "0");
        // Only X is wrong. After the message just X is typed again, so reaching cell 5,7 also
        // shows that the refusal left Y alone.
        TestTypeText(dlg, X_EDIT, "128");
        TestTypeText(dlg, Y_EDIT, "7");
        TestClickControl(dlg, IDOK);
        EXPECT_TRUE(IsWindowVisible(dlg)) << "stays open after the range message";
        TestTypeText(dlg, X_EDIT, "5");
        TestClickControl(dlg, IDOK);
    });
    // Opens after the first dialog's OK, within the same command, so both drivers have to be
    // queued up front.
    TestQueueDialogDriver("CellInfo_Dlg", [&caption](HWND dlg) {
        caption = Caption(dlg);
        EXPECT_EQ(ItemText(dlg, BG_EDIT), "30");
        TestTypeText(dlg, BG_EDIT, "31");
        TestClickControl(dlg, IDOK);
    });
    TestQueueMessageBoxAnswer(IDOK);
    // Clears earlier paint requests, so that the one found below must come from this edit.
    // Messages are not pumped again until after that check, since pumping could paint the window
    // and remove the evidence.
    TestProcessMessages();
    SendMessage(MainWnd, WM_COMMAND, IDM_EDIT_CELL, 0);
    RECT pending{};
    EXPECT_TRUE(TestPendingPaint(EdWnd, &pending)) << "the changed cell is shown";
    TestProcessMessages();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"X and Y values must be between 0 and 127."});
    EXPECT_EQ(TestMessageBoxLog().back().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(caption, "Attributes For Cell 5,7");
    EXPECT_EQ(BG(5, 7), 31);
    EXPECT_EQ(DocModified, 1);

    // The cell is remembered; Cancel in Cell Attributes leaves the map unmodified.
    DocModified = 0;
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, X_EDIT), "5");
        EXPECT_EQ(ItemText(dlg, Y_EDIT), "7");
        TestClickControl(dlg, IDOK);
    });
    TestQueueDialogDriver("CellInfo_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_EDIT_CELL);
    EXPECT_EQ(DocModified, 0);
    // No driver is queued for Cell Attributes this time, because cancelling the first dialog must
    // end the command there.
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_EDIT_CELL);
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(DocModified, 0);
}

TEST_F(CellDialogTest, GoToCentresTheViewWithinTheMap)
{
    struct Case {
        const char *x, *y;
        int startX, startY;
    };
    // The last start cell that still fills the window; starting further on would show columns or
    // rows past 127.
    const int maxX = 128 - NUMCELLS_X, maxY = 128 - NUMCELLS_Y;
    const Case cases[] = {
        {"0", "0", 0, 0},
        {"127", "127", maxX, maxY},
        {"64", "60", 64 - (NUMCELLS_X - 1) / 2, 60 - (NUMCELLS_Y - 1) / 2},
    };
    for (const Case &c : cases) {
        STARTCELL_X = STARTCELL_Y = 50;
        TestQueueDialogDriver("EditCell_Dlg", [&c](HWND dlg) {
            EXPECT_EQ(Caption(dlg), "Go To Cell");
            TestTypeText(dlg, X_EDIT, c.x);
            TestTypeText(dlg, Y_EDIT, c.y);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_GO_TO);
        EXPECT_EQ(STARTCELL_X, c.startX) << c.x;
        EXPECT_EQ(STARTCELL_Y, c.startY) << c.y;
        EXPECT_EQ(GResult, 0);
    }
    // Its own memory, apart from Edit Cell's; -1 is refused.
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
        TestTypeText(dlg, X_EDIT, "11");
        TestTypeText(dlg, Y_EDIT, "12");
        TestClickControl(dlg, IDOK);
    });
    TestQueueDialogDriver("CellInfo_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_EDIT_CELL);
    // Edit Cell has just stored 11,12, yet Go To must still offer 64,60 from the last case above.
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, X_EDIT), "64");
        EXPECT_EQ(ItemText(dlg, Y_EDIT), "60");
        TestTypeText(dlg, Y_EDIT, "-1");
        TestClickControl(dlg, IDOK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        TestClickControl(dlg, IDCANCEL);
    });
    // A start that neither the refused entry nor the Cancel may change.
    STARTCELL_X = STARTCELL_Y = 3;
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_GO_TO);
    EXPECT_EQ(Boxes().back(), "X and Y values must be between 0 and 127.");
    EXPECT_EQ(STARTCELL_X, 3);
    EXPECT_EQ(GResult, 1);
}

} // namespace

namespace {

// A dialog that cannot be created never reads as done, whatever GResult held before.
TEST_F(CellDialogTest, ADialogThatCannotBeCreatedLeavesTheMapUnmodified)
{
    // Empty template files make these two dialogs impossible to build. EditCell_Dlg gets no such
    // file and still opens, so the command gets as far as the dialog that fails.
    for (const char *name : {"CellInfo_Dlg", "MapSettings_Dlg"})
        WriteFileBytes(scratch.file(std::string(name) + ".ui"), {});
    TestSetTemplateFolder(scratch.path());
    TestQueueDialogDriver("EditCell_Dlg", [](HWND dlg) {
        TestTypeText(dlg, X_EDIT, "5");
        TestTypeText(dlg, Y_EDIT, "7");
        TestClickControl(dlg, IDOK);
    });
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_EDIT_CELL);
    EXPECT_EQ(DocModified, 0);
    // Failure leaves -1, which differs from both OK (0) and Cancel (1).
    EXPECT_EQ(GResult, -1);

    // Puts in the value an OK would leave. Code that trusted it after a failed creation would mark
    // the map as modified.
    GResult = 0;
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_MAP_SETTINGS);
    EXPECT_EQ(DocModified, 0);

    GResult = 0;
    TestQueueMessageBoxAnswer(IDOK);
    Hold(VK_SHIFT);
    TestMouseDoubleClick(EdWnd, VK_LBUTTON, CellX(2), CellY(2));
    Release(VK_SHIFT);
    TestProcessMessages();
    TestSetTemplateFolder("");
    EXPECT_EQ(DocModified, 0);
    // One message for each route: Edit Cell, Map Settings and the Shift + double click.
    EXPECT_EQ(Boxes(), std::vector<std::string>(3, "Could not create dialog!"));
    EXPECT_EQ(TestMessageBoxLog().back().caption, "Tessellor");
}

} // namespace

namespace {

// Only a cell of the map is shown or written, whoever asks for it.
TEST_F(CellDialogTest, CellAttributesRefuseACellOffTheMap)
{
    // The map has 128 * 128 = 16384 cells, numbered 0 to 16383. The cases are the nearest number
    // on either side and the lowest an int16_t can hold.
    for (int16_t cell : {int16_t(-1), int16_t(16384), int16_t(-32768)}) {
        RunCellAttributes(cell);
        // A refused cell reads like a Cancel, so callers store nothing, and it happens silently:
        // no message box and no dialog left open.
        EXPECT_EQ(GResult, 1) << cell;
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TestCurrentDialog(), nullptr);
}

} // namespace
