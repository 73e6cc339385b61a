// Duplicate, Auto Link and Height Adjustment: what they show, what OK arms, their range messages
// and Cancel; and that the auto link and automatic height armed by a click can be turned off.
#include "dlg_support.h"
#include "shell_fixture.h"
#include "shell/help.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "resources/dialogs/Duplicate_Dlg.h"
#include "resources/dialogs/HeightAdj_Dlg.h"
#include "resources/dialogs/Target_Dlg.h"

namespace {

using ArmedTest = ShellTest;

// Queues a driver by template name before each menu command; the driver works the controls while
// the modal dialog is open, and the test then checks the globals the dialog leaves behind, such as
// DUP_COUNT, TargInfo and UseHeight. Some tests go on to click cells, which shows whether the
// armed edit really reaches the map or has been turned off. Answers to message boxes must be
// queued before the OK that provokes them. GResult is checked as 0 after OK and 1 after Cancel.
TEST_F(ArmedTest, DuplicateCaptionsByDirectionAndTheNextEditIsRepeated)
{
    const struct {
        unsigned command;
        int16_t mode;
        const char *caption;
    } directions[] = {{IDM_DUP_UP, 1, "Duplicate Up"},
                      {IDM_DUP_DOWN, 2, "Duplicate Down"},
                      {IDM_DUP_LEFT, 3, "Duplicate Left"},
                      {IDM_DUP_RIGHT, 4, "Duplicate Right"}};
    for (auto d : directions) {
        std::string caption;
        // The caption is compared after the command has returned, so a dialog that never opens
        // fails the test too: the string would still be empty.
        TestQueueDialogDriver("Duplicate_Dlg", [&caption](HWND dlg) {
            caption = Caption(dlg);
            TestClickControl(dlg, IDCANCEL);
        });
        Command(d.command);
        EXPECT_EQ(caption, d.caption);
        // The direction is set even though the dialog was cancelled; it is the count that arms a
        // run, and that stays 0.
        EXPECT_EQ(DUP_MODE, d.mode);
        EXPECT_EQ(DUP_COUNT, 0) << "Cancel arms nothing";
        EXPECT_EQ(GResult, 1);
    }

    // One answer for each refused number below: 1 lies just under the range and 128 just over it.
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("Duplicate_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, DUP_EDIT), "5");
        TestTypeText(dlg, DUP_EDIT, "1");
        TestClickControl(dlg, IDOK);
        TestTypeText(dlg, DUP_EDIT, "128");
        TestClickControl(dlg, IDOK);
        EXPECT_EQ(DUP_COUNT, 0);
        TestTypeText(dlg, DUP_EDIT, "10");
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_DUP_RIGHT);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Duplicate value must be between 2 and 127.",
                                                 "Duplicate value must be between 2 and 127."}));
    EXPECT_EQ(DUP_COUNT, 10);
    // The clicked cell counts as the first of the ten, so a run to the right from column 5 ends at
    // 5 + 10 - 1 = 14. Columns 4 and 15 are checked as well, to catch a run that starts early or
    // goes on too long.
    CurTile = 9;
    Click(VK_LBUTTON, 5, 5);
    for (int c = 4; c <= 15; c++)
        EXPECT_EQ(BG(c, 5), c >= 5 && c <= 14 ? 9 : 0) << c;
    // The click uses up the whole run. The number offered next time must therefore be kept apart
    // from DUP_COUNT, as the reopened dialog shows.
    EXPECT_EQ(DUP_COUNT, 0);
    size_t helps = TestHelpLog().size();
    TestQueueDialogDriver("Duplicate_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, DUP_EDIT), "10") << "the number is remembered";
        TestClickControl(dlg, DUP_HELP);
        EXPECT_TRUE(IsWindowVisible(dlg));
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_DUP_UP);
    // This has to stop the test if nothing was logged, because back() on an empty log is
    // undefined.
    ASSERT_EQ(TestHelpLog().size(), helps + 1);
    EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(TestHelpLog().back().data, HELP_TOPIC_DUPLICATE);
    EXPECT_EQ(TestHelpViewerPage(), "qrc:/help/topic-14.html");
    WinHelp(MainWnd, HELP_FILE, HELP_QUIT, 0);
}

TEST_F(ArmedTest, AutoLinkSetsTheTargetAndTurnsItOff)
{
    struct Case {
        const char *x, *y;
        bool box;
        int16_t target;
    };
    // The target holds X in the high byte and Y in the low byte: 10 and 20 are 0x0A and 0x14,
    // giving 0x0A14. Cell 0,0 packs to 0 and so gives the same value as a link that is turned off.
    const Case cases[] = {{"10", "20", true, 0x0A14}, {"10", "20", false, 0}, {"0", "0", true, 0}, {"127", "3", true, 0x7F03}};
    for (const Case &c : cases) {
        // Starts each case with an armed link to 1,1, so the box opens ticked and a result of 0
        // can only come from this OK.
        TargInfo = 0x0101;
        TestQueueDialogDriver("Target_Dlg", [&c](HWND dlg) {
            EXPECT_EQ(ItemText(dlg, LINK_X), "1");
            EXPECT_EQ(ItemText(dlg, LINK_Y), "1");
            EXPECT_TRUE(ItemChecked(dlg, LINK_BOX));
            TestTypeText(dlg, LINK_X, c.x);
            TestTypeText(dlg, LINK_Y, c.y);
            // The box is ticked on opening, so one click clears it; the numbers typed above are
            // then dropped and 0 is stored.
            if (!c.box)
                TestClickControl(dlg, LINK_BOX);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_AUTO_LINK);
        EXPECT_EQ(TargInfo, c.target) << c.x << "," << c.y << " " << c.box;
        EXPECT_EQ(GResult, 0);
    }
    TargInfo = 0x0A14;
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("Target_Dlg", [](HWND dlg) {
        // Only X is out of range here; Y keeps what the dialog filled in from 0x0A14. The refusal
        // must leave the dialog open, or the Cancel below would have nothing to click.
        TestTypeText(dlg, LINK_X, "128");
        TestClickControl(dlg, IDOK);
        EXPECT_TRUE(IsWindowVisible(dlg));
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_AUTO_LINK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"X and Y values must be between 0 and 127."});
    EXPECT_EQ(TargInfo, 0x0A14) << "Cancel keeps the target";
    EXPECT_EQ(GResult, 1);
}

TEST_F(ArmedTest, AnLClickArmsTheLinkAndTheDialogTurnsItOff)
{
    // L must be down during this click, which takes the cell itself as the target (7,9 becomes
    // 0x0709), and up again before the later click, which has to be an ordinary placement.
    Hold('L');
    Click(VK_LBUTTON, 7, 9);
    Release('L');
    EXPECT_EQ(TargInfo, 0x0709);
    TestQueueDialogDriver("Target_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, LINK_X), "7");
        EXPECT_EQ(ItemText(dlg, LINK_Y), "9");
        TestClickControl(dlg, LINK_BOX);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_AUTO_LINK);
    EXPECT_EQ(TargInfo, 0);
    CurTile = 9;
    Click(VK_LBUTTON, 3, 3);
    EXPECT_EQ(Info(3, 3), 0) << "no link written any more";
}

TEST_F(ArmedTest, HeightAdjustmentChecksItsRangesAndArmsTheHeight)
{
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("HeightAdj_Dlg", [](HWND dlg) {
        EXPECT_EQ(Caption(dlg), "Height Adjustment");
        EXPECT_FALSE(ItemChecked(dlg, HEIGHT_BOX));
        EXPECT_FALSE(ItemEnabled(dlg, INC_BOX));
        // 15 is one above the story limit. After its refusal the story is corrected to 3, so the
        // second message can only be about the fraction of 16.
        TestTypeText(dlg, STORY_EDIT, "15");
        TestClickControl(dlg, IDOK);
        TestTypeText(dlg, STORY_EDIT, "3");
        TestTypeText(dlg, FRACTION_EDIT, "16");
        TestClickControl(dlg, IDOK);
        TestTypeText(dlg, FRACTION_EDIT, "8");
        TestTypeText(dlg, FRACTION_INC_EDIT, "4");
        TestClickControl(dlg, HEIGHT_BOX);   // on: with an increment typed, the incrementors come on too
        EXPECT_TRUE(ItemEnabled(dlg, INC_BOX));
        EXPECT_TRUE(ItemChecked(dlg, INC_BOX));
        TestClickControl(dlg, GAD_BOX);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_HEIGHT_ADJUST);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Story value must be between 0 and 14.",
                                                 "Fraction value must be between 0 and 15."}));
    EXPECT_EQ(UseHeight, 1);
    EXPECT_EQ(StoryAdj, 3);
    EXPECT_EQ(FracAdj, 8);
    EXPECT_EQ(UseInc, 1);
    // No story increment was typed, and OK stores it as 0 beside the fraction increment of 4.
    EXPECT_EQ(StoryInc, 0);
    EXPECT_EQ(FracInc, 4);
    EXPECT_EQ(GADAdj, 1);

    // Placements move the height; reopening shows the moved one and Restore the numbers of the OK.
    StoryAdj = 5;
    FracAdj = 2;
    TestQueueDialogDriver("HeightAdj_Dlg", [](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, STORY_EDIT), "5");
        EXPECT_EQ(ItemText(dlg, FRACTION_EDIT), "2");
        EXPECT_TRUE(ItemChecked(dlg, HEIGHT_BOX));
        EXPECT_TRUE(ItemChecked(dlg, INC_BOX));
        EXPECT_TRUE(ItemChecked(dlg, GAD_BOX));
        // Restore only refills the edits. The Cancel that follows must leave the moved height of 5
        // and 2 in force, not the 3 and 8 shown at that moment.
        TestClickControl(dlg, RESTORE_BUTTON);
        EXPECT_EQ(ItemText(dlg, STORY_EDIT), "3");
        EXPECT_EQ(ItemText(dlg, FRACTION_EDIT), "8");
        EXPECT_EQ(ItemText(dlg, FRACTION_INC_EDIT), "4");
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_HEIGHT_ADJUST);
    EXPECT_EQ(StoryAdj, 5) << "Cancel changes nothing";
    EXPECT_EQ(FracAdj, 2);
}

TEST_F(ArmedTest, AnHClickArmsTheHeightAndTheDialogTurnsItOff)
{
    // The low byte of the information value carries the height: 0x12 is story 1 and fraction 2,
    // which the H click below picks up and the dialog then shows.
    Put(4, 4, 108, 0, 0xB012);
    Hold('H');
    Click(VK_LBUTTON, 4, 4);
    Release('H');
    EXPECT_EQ(UseHeight, 1);
    size_t helps = TestHelpLog().size();
    TestQueueDialogDriver("HeightAdj_Dlg", [helps](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, STORY_EDIT), "1");
        EXPECT_EQ(ItemText(dlg, FRACTION_EDIT), "2");
        TestClickControl(dlg, HEIGHT_HELP);
        ASSERT_EQ(TestHelpLog().size(), helps + 1);
        EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
        EXPECT_EQ(TestHelpLog().back().data, 10u);
        // The H click had ticked this box, so clicking it turns the height off and disables the
        // incrementors with it. OK then also clears the story and fraction, although the edits
        // showed 1 and 2.
        TestClickControl(dlg, HEIGHT_BOX);
        EXPECT_FALSE(ItemEnabled(dlg, INC_BOX));
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_HEIGHT_ADJUST);
    EXPECT_EQ(UseHeight, 0);
    EXPECT_EQ(StoryAdj, 0);
    EXPECT_EQ(FracAdj, 0);
    CurSet = 3;
    CurTile = 108;
    Click(VK_LBUTTON, 6, 6);
    EXPECT_EQ(Info(6, 6), 0) << "no height written any more";
}

} // namespace
