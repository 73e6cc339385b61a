// Redo and the History dialog as the editor uses them: one entry a gesture or command that really
// changed the map, named after its tool or menu item, and going back and forward through them.
#include "shell_fixture.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/history.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/history_dlg.h"
#include "resources/dialogs/History_Dlg.h"

class HistoryTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CurSet = 1;
        CurTile = 5;
        ResetHistory();
        UpdateRedoItem();
    }
    static std::string What(int16_t i)
    {
        HistoryInfo info{};
        GetHistoryInfo(i, &info);
        return info.what;
    }
    static int Cells(int16_t i)
    {
        HistoryInfo info{};
        GetHistoryInfo(i, &info);
        return info.cells;
    }
    // The lines of the History dialog, and then a choice of line (-1: Cancel).
    std::vector<std::string> ChooseInHistory(int line)
    {
        std::vector<std::string> lines;
        TestQueueDialogDriver("History_Dlg", [&lines, line](HWND dlg) {
            int count = static_cast<int>(SendDlgItemMessage(dlg, CHANGE_LIST, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; i++) {
                char text[128] = "";
                SendDlgItemMessage(dlg, CHANGE_LIST, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                lines.push_back(text);
            }
            if (line < 0) {
                TestClickControl(dlg, IDCANCEL);
                return;
            }
            TestSelectListItem(dlg, CHANGE_LIST, line);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_HISTORY);
        return lines;
    }
};

TEST_F(HistoryTest, EachGestureOrCommandThatChangesTheMapIsOneNamedEntry)
{
    Put(6, 6, 33);
    ResetHistory();
    Hold('B');
    Click(VK_LBUTTON, 6, 6);   // picks a tile up: no change
    Release('B');
    Command(130);
    Click(VK_LBUTTON, 2, 2);   // the Edit tool selects nothing: no change
    EXPECT_EQ(HistoryCount(), 0);

    Command(109);
    CurTile = 5;
    Drag(VK_LBUTTON, 1, 1, 4, 1);
    ASSERT_EQ(HistoryCount(), 1) << "a stroke is one entry";
    EXPECT_EQ(What(0), "Draw");
    EXPECT_EQ(Cells(0), 4);
    Drag(VK_RBUTTON, 1, 1, 2, 1);
    EXPECT_EQ(What(1), "Draw (erase)");
    EXPECT_EQ(Cells(1), 2);
    Command(4);
    EXPECT_EQ(What(2), "Undo");
    Command(IDM_REDO);
    EXPECT_EQ(What(3), "Redo");
    Command(116);   // Show Grid changes no cell
    EXPECT_EQ(HistoryCount(), 4);
}

TEST_F(HistoryTest, TheDialogGoesBackToAnyChangeAndForwardAgain)
{
    Click(VK_LBUTTON, 1, 1);
    CurTile = 6;
    Click(VK_LBUTTON, 2, 1);
    Click(VK_LBUTTON, 3, 1);
    ASSERT_EQ(HistoryCount(), 3);

    std::vector<std::string> lines = ChooseInHistory(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "   Before the first change");
    EXPECT_EQ(lines[3].substr(0, 1), ">");
    EXPECT_NE(lines[1].find("  Draw, 1 cell"), std::string::npos) << lines[1];
    EXPECT_EQ(BG(1, 1), 5);
    EXPECT_EQ(BG(2, 1), 0);
    EXPECT_EQ(BG(3, 1), 0);
    EXPECT_EQ(DocModified, 1);

    lines = ChooseInHistory(3);
    EXPECT_EQ(lines[1].substr(0, 1), ">");
    EXPECT_NE(lines[3].find("(undone)"), std::string::npos) << lines[3];
    EXPECT_EQ(BG(2, 1), 6);
    EXPECT_EQ(BG(3, 1), 6);

    ChooseInHistory(0);
    EXPECT_EQ(BG(1, 1), 0);
    Command(4);   // Undo takes back the jump itself
    EXPECT_EQ(BG(3, 1), 6);

    ChooseInHistory(-1);
    EXPECT_EQ(BG(3, 1), 6) << "Cancel changes nothing";
}

TEST_F(HistoryTest, RedoIsGreyedUntilAnUndoAndAgainAfterANewChange)
{
    EXPECT_TRUE(Greyed(IDM_REDO));
    Click(VK_LBUTTON, 2, 2);
    Command(4);
    ASSERT_EQ(BG(2, 2), 0);
    EXPECT_FALSE(Greyed(IDM_REDO));
    Command(4);   // Undo twice is Undo once
    Command(IDM_REDO);
    EXPECT_EQ(BG(2, 2), 5);
    Command(4);
    Click(VK_LBUTTON, 3, 3);
    EXPECT_TRUE(Greyed(IDM_REDO));
    Command(IDM_REDO);
    EXPECT_EQ(BG(2, 2), 0);
    EXPECT_EQ(BG(3, 3), 5);
}

// Gone back in History, Redo goes forward again one change at a time, from the menu and with
// Ctrl+Y, as History itself would; a new change ends that.
TEST_F(HistoryTest, RedoGoesForwardAfterGoingBackInHistory)
{
    Click(VK_LBUTTON, 1, 1);
    Click(VK_LBUTTON, 2, 1);
    Click(VK_LBUTTON, 3, 1);
    ASSERT_EQ(HistoryCount(), 3);
    ChooseInHistory(1);
    ASSERT_EQ(BG(2, 1), 0);
    EXPECT_FALSE(Greyed(IDM_REDO));

    Command(IDM_REDO);
    EXPECT_EQ(BG(2, 1), 5);
    EXPECT_EQ(BG(3, 1), 0);
    EXPECT_EQ(HistoryPosition(), 2);
    EXPECT_EQ(HistoryCount(), 3) << "going forward keeps the entries ahead";
    for (int vk : {int(VK_CONTROL), int('Y')})
        TestKeyDown(EdWnd, vk);
    for (int vk : {int('Y'), int(VK_CONTROL)})
        TestKeyUp(EdWnd, vk);
    TestProcessMessages();
    EXPECT_EQ(BG(3, 1), 5) << "Ctrl+Y goes forward too";
    EXPECT_EQ(HistoryPosition(), 3);
    EXPECT_TRUE(Greyed(IDM_REDO)) << "nothing lies ahead";

    Command(4);   // Undo takes the last step forward back
    EXPECT_EQ(BG(3, 1), 0);

    ChooseInHistory(0);
    Click(VK_LBUTTON, 9, 9);
    EXPECT_TRUE(Greyed(IDM_REDO)) << "a new change drops what lay ahead";
    Command(IDM_REDO);
    EXPECT_EQ(BG(1, 1), 0);
}
