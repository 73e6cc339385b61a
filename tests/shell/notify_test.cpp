// The editor's side of the engine's notifications: what each one does to the windows.
#include "shell_fixture.h"
#include "display/grid.h"
#include "model/document.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "shell/globals.h"

// Calls the engine's notification functions directly and checks what each leaves behind in the
// editor: a logged message box, a pending paint area, a title, a menu item's state or a return
// value. The paint tests first empty the message queue and validate the window, so whatever is
// pending afterwards comes from the notification alone. The other tests put the globals, menu or
// window into a known state before the call.
TEST_F(ShellTest, EngineMessagesBecomeMessageBoxesOfTheirKindOwnedByTheMainWindow)
{
    const struct {
        int16_t kind;
        int queued;
        UINT type;
        int16_t answer;
    } cases[] = {
        {NOTE_WARNING, IDOK, MB_OK | MB_ICONEXCLAMATION, 0},
        {NOTE_INFO, IDOK, MB_OK | MB_ICONINFORMATION, 0},
        {NOTE_QUESTION, IDYES, MB_YESNO | MB_ICONQUESTION, 1},
        {NOTE_QUESTION, IDNO, MB_YESNO | MB_ICONQUESTION, 0},
    };
    for (const auto &c : cases) {
        // The cleared log makes entry 0 this case's box, and the answer is queued before the call
        // that uses it up: IDYES must come back as 1, IDNO and IDOK as 0.
        TestClearMessageBoxLog();
        TestQueueMessageBoxAnswer(c.queued);
        EXPECT_EQ(NotifyMessage("Something happened", "Caption", c.kind), c.answer) << c.kind;
        ASSERT_EQ(TestMessageBoxLog().size(), 1u);
        const MessageBoxRecord &box = TestMessageBoxLog()[0];
        EXPECT_EQ(box.owner, MainWnd);
        EXPECT_EQ(box.text, "Something happened");
        EXPECT_EQ(box.caption, "Caption");
        EXPECT_EQ(box.type, c.type) << c.kind;
    }
}

TEST_F(ShellTest, MapChangedRepaintsTheChangedCellsOrTheWholeWindow)
{
    STARTCELL_X = 1;
    STARTCELL_Y = 2;
    TestProcessMessages();
    ValidateRect(EdWnd, nullptr);
    const RECT cells = {3, 4, 6, 5};   // columns 3..5 of row 4
    NotifyMapChanged(&cells);
    RECT pending{};
    ASSERT_TRUE(TestPendingPaint(EdWnd, &pending));
    // The pending area must be the union of the outermost changed cells: left and top from cell
    // 3,4, right and bottom from cell 5,4. Column 6, the exclusive edge, stays out.
    const RECT first = CellRect(3, 4), last = CellRect(5, 4);
    EXPECT_EQ(pending.left, first.left);
    EXPECT_EQ(pending.top, first.top);
    EXPECT_EQ(pending.right, last.right);
    EXPECT_EQ(pending.bottom, last.bottom);

    ValidateRect(EdWnd, nullptr);
    NotifyMapChanged(nullptr);
    RECT client{};
    GetClientRect(EdWnd, &client);
    ASSERT_TRUE(TestPendingPaint(EdWnd, &pending));
    EXPECT_EQ(pending.right - pending.left, client.right - client.left);
    EXPECT_EQ(pending.bottom - pending.top, client.bottom - client.top);
}

TEST_F(ShellTest, DocumentModifiedPutsTheStarIntoTheTitle)
{
    DocModified = 1;
    NotifyDocModified();
    char title[160] = "";
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_STREQ(title, "Tessellor - [No File]*");
}

TEST_F(ShellTest, ClipboardFilledEnablesPaste)
{
    EnableMenuItem(GetMenu(MainWnd), IDM_PASTE, MF_BYCOMMAND | MF_GRAYED);
    ASSERT_TRUE(Greyed(IDM_PASTE));
    NotifyClipboardFilled();
    EXPECT_FALSE(Greyed(IDM_PASTE));
}

TEST_F(ShellTest, TileChangedRepaintsThePalette)
{
    TestProcessMessages();
    ValidateRect(PalWnd, nullptr);
    NotifyTileChanged();
    EXPECT_TRUE(TestPendingPaint(PalWnd, nullptr));
}

TEST_F(ShellTest, ErrorLineWithoutAWindowAddsNothing)
{
    EXPECT_EQ(NotifyErrorLine(nullptr, "Error: Map is empty"), -1);
    // A destroyed window's handle is not null but no longer valid, so this covers a second way of
    // having no list.
    HWND gone = CreateWindow("LISTBOX", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(NotifyErrorLine(gone, "Error: Map is empty"), -1);
}
