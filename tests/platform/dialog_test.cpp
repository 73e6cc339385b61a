// Dialogs from templates driven through their controls; message boxes and file dialogs answered
// from the queue.
#include "fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <filesystem>

namespace {

// A dialog procedure is a plain function that cannot capture a test's locals, so it leaves its
// findings in this global. The -1 values mean that the OK branch has not run.
struct DialogRun {
    std::vector<std::pair<int, int>> notifications; // id, code
    std::string name;
    int checked = -1, radio = -1;
    std::string chosen;
} run;

// OK reads the controls while the dialog still exists and ends it with 1; Cancel ends it with 2
// and reads nothing. The tests tell the two ways out apart by these results.
BOOL TESTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dlg, 101, EM_LIMITTEXT, 8, 0);
        SetDlgItemText(dlg, 101, "start");
        // The list keeps this order, so the tests count on Alpha at 0, beta at 1, Gamma at 2 and
        // Betamax at 3.
        for (const char *s : {"Alpha", "beta", "Gamma", "Betamax"}) SendDlgItemMessage(dlg, 102, LB_ADDSTRING, 0, LPARAM(s));
        CheckRadioButton(dlg, 104, 105, 105);
        return TRUE;
    case WM_COMMAND:
        // Recorded before the command is acted on, so the OK or Cancel that ends the dialog is in
        // the list too.
        run.notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
        if (LOWORD(wParam) == IDOK) {
            // Deliberately shorter than the 8 characters the edit accepts: the copy must stop at 5
            // characters and the closing null.
            char buf[6];
            GetDlgItemText(dlg, 101, buf, sizeof buf);
            run.name = buf;
            run.checked = int(IsDlgButtonChecked(dlg, 103));
            run.radio = IsDlgButtonChecked(dlg, 104) ? 104 : IsDlgButtonChecked(dlg, 105) ? 105 : 0;
            int sel = int(SendDlgItemMessage(dlg, 102, LB_GETCURSEL, 0, 0));
            char text[32] = "";
            // With no selection the index is LB_ERR, which must not be used to fetch a text;
            // chosen then stays empty.
            if (sel != LB_ERR) SendDlgItemMessage(dlg, 102, LB_GETTEXT, WPARAM(sel), LPARAM(text));
            run.chosen = text;
            EndDialog(dlg, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, 2);
        }
        return TRUE;
    }
    return FALSE;
}

class Dialogs : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        TestSetTemplateFolder(VARN_SOURCE_DIR "/tests/platform/dialogs");
        // The record outlives a test, so without this a dialog that never ran could pass on the
        // previous one's values.
        run = DialogRun{};
    }
    void TearDown() override
    {
        TestSetTemplateFolder("");
        LayerTest::TearDown();
    }
};

} // namespace

TEST_F(Dialogs, DrivenThroughItsControls)
{
    HWND owner = MakeWindow();
    // DialogBox does not return until the dialog ends, so the driver has to be queued beforehand
    // and must itself bring the dialog to an end.
    TestQueueDialogDriver("Test_Dlg", [](HWND dlg) {
        char buf[32];
        GetWindowText(dlg, buf, sizeof buf);
        EXPECT_STREQ(buf, "Test Dialog");
        EXPECT_EQ(SendDlgItemMessage(dlg, 102, LB_GETCOUNT, 0, 0), 4);
        // Prefix search ignores case and starts after the given index.
        EXPECT_EQ(SendDlgItemMessage(dlg, 102, LB_FINDSTRING, WPARAM(-1), LPARAM("BET")), 1);
        // The search starts after index 1, so it passes over beta and finds Betamax at 3.
        EXPECT_EQ(SendDlgItemMessage(dlg, 102, LB_FINDSTRING, 1, LPARAM("bet")), 3);
        EXPECT_EQ(SendDlgItemMessage(dlg, 102, LB_FINDSTRING, WPARAM(-1), LPARAM("x")), LB_ERR);
        EXPECT_EQ(SendDlgItemMessage(dlg, 102, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(IsDlgButtonChecked(dlg, 105), 1u);
        run.notifications.clear();             // the edit reported the text set when it opened
        TestTypeText(dlg, 101, "abcdefghijk"); // typing, limited to 8 characters
        TestSelectListItem(dlg, 102, 2);
        TestClickControl(dlg, 103);
        // The procedure checked 105 at the start, so a result of 104 proves that the click moved
        // the choice.
        TestClickControl(dlg, 104);
        TestClickControl(dlg, IDOK);
    });
    EXPECT_EQ(DialogBox(GetProgramInstance(), "Test_Dlg", owner, TESTDLGPROC), 1);
    EXPECT_TRUE(failures.empty());
    // The typed text replaced "start" and was held to "abcdefgh" by the limit of 8; the
    // procedure's buffer then keeps 5 of those characters.
    EXPECT_EQ(run.name, "abcde"); // buffer of 6
    EXPECT_EQ(run.checked, 1);
    EXPECT_EQ(run.radio, 104);
    EXPECT_EQ(run.chosen, "Gamma");
    // Looks for a notification anywhere in the record, since the order and the number of repeats
    // do not matter here.
    auto has = [](int id, int code) {
        for (auto &n : run.notifications)
            if (n.first == id && n.second == code) return true;
        return false;
    };
    EXPECT_TRUE(has(101, EN_CHANGE));
    EXPECT_TRUE(has(102, LBN_SELCHANGE));
    EXPECT_TRUE(has(103, BN_CLICKED));
    EXPECT_TRUE(has(104, BN_CLICKED));
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"Test_Dlg"});
    DestroyWindow(owner);
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonEscapeAndCloseBoxCancel)
{
    TestQueueDialogDriver("Test_Dlg", [](HWND dlg) { TestPressEnter(dlg); });
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", nullptr, TESTDLGPROC), 1);
    TestQueueDialogDriver("Test_Dlg", [](HWND dlg) { TestPressEscape(dlg); });
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", nullptr, TESTDLGPROC), 2);
    TestQueueDialogDriver("Test_Dlg", [](HWND dlg) { TestCloseBox(dlg); });
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", nullptr, TESTDLGPROC), 2);
    // A dialog nobody answers also returns 2, so the two cancels above prove something only
    // together with an empty failure list.
    EXPECT_TRUE(failures.empty());
}

TEST_F(Dialogs, MissingTemplateGivesMinusOne)
{
    EXPECT_EQ(DialogBox(nullptr, "No_Such_Dlg", nullptr, TESTDLGPROC), -1);
    EXPECT_EQ(DialogBox(nullptr, nullptr, nullptr, TESTDLGPROC), -1);
}

TEST_F(Dialogs, ADialogNobodyAnswersFailsInsteadOfWaiting)
{
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", nullptr, TESTDLGPROC), 2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Test_Dlg"), std::string::npos);
    // Emptied so that the count below belongs to the second dialog alone.
    failures.clear();
    TestQueueDialogDriver("Test_Dlg", [](HWND) {}); // leaves it open
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", nullptr, TESTDLGPROC), 2);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(Dialogs, TimersKeepFiringInsideTheDialog)
{
    HWND owner = MakeWindow();
    SetTimer(owner, 999, 1, nullptr);
    // Messages from creating the owner would end the wait below at once, so they are dropped
    // first.
    seen.clear();
    TestQueueDialogDriver("Test_Dlg", [owner](HWND dlg) {
        // WaitMessage sleeps until something arrives, and the loop stops at the first recorded
        // message. The bound of 200 rounds keeps other traffic from holding the test for good.
        for (int i = 0; i < 200 && seen.empty(); ++i) {
            WaitMessage();
            TestProcessMessages();
        }
        bool ticked = false;
        for (const Seen &s : seen) ticked |= s.wnd == owner && s.msg == WM_TIMER;
        EXPECT_TRUE(ticked);
        TestClickControl(dlg, IDCANCEL);
    });
    EXPECT_EQ(DialogBox(nullptr, "Test_Dlg", owner, TESTDLGPROC), 2);
    // Stopped while its window still exists, so that no tick is left to reach a later test.
    KillTimer(owner, 999);
    DestroyWindow(owner);
}

using Boxes = LayerTest;

TEST_F(Boxes, MessageBoxesAnswerFromTheQueueAndAreLogged)
{
    TestQueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Tessellor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    // With nothing queued: a failure, and the box's default.
    EXPECT_EQ(MessageBox(nullptr, "Gone", "Tessellor", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Note", "Tessellor", MB_OK | MB_ICONINFORMATION), IDOK);
    // One failure for each of the two boxes that found no queued answer; the IDNO box adds none.
    EXPECT_EQ(failures.size(), 2u);
    // Boxes without a queued answer are logged as well, which makes three.
    ASSERT_EQ(TestMessageBoxLog().size(), 3u);
    EXPECT_EQ(TestMessageBoxLog()[0].text, "Save changes?");
    EXPECT_EQ(TestMessageBoxLog()[0].caption, "Tessellor");
    // The type packs icon and button set into separate bit fields, so each is masked out before
    // comparing.
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, UINT(MB_ICONQUESTION));
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}

// A real box (hooks off) that a quit request ends before anyone answers is a Cancel, not its
// default Yes; the quit stays queued for the main loop.
TEST_F(Boxes, AQuitEndsAShownBoxAsCancel)
{
    // With the hooks on, the box would be answered from the queue and never be shown, so they are
    // off until the quit has been collected.
    TestHooksEnable(false);
    PostQuitMessage(3);
    int answer = MessageBox(nullptr, "Save changes to the current map?", "Tessellor", MB_YESNOCANCEL | MB_ICONQUESTION);
    MSG m{};
    // Removing the message proves that the box left it queued, and keeps the quit from reaching
    // later tests.
    BOOL quit = PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && m.message == WM_QUIT;
    TestHooksEnable(true);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_TRUE(quit);
    // The exit code given to PostQuitMessage travels in wParam.
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Boxes, FileDialogsAnswerFromTheQueue)
{
    char path[128] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    // Descriptions and patterns alternate, each closed by a null. The last written null and the
    // one the literal adds itself form the double null that ends the list.
    ofn.lpstrFilter = "*.LVX, *.CBX, *.QGN\0*.LVX;*.CBX;*.QGN\0All (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrDefExt = "LVX";
    ofn.Flags = OFN_HIDEREADONLY;

    TestQueueFileDialogAnswer("/tmp/maps/castle");
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(path, "/tmp/maps/castle.LVX"); // the default extension is added
    // nFileOffset is the index of the file name within the path: "/tmp/maps/" is 10 characters
    // long, so the name starts at 10.
    EXPECT_STREQ(path + ofn.nFileOffset, "castle.LVX");
    TestQueueFileDialogAnswer("/tmp/maps/keep.cbx");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    // A name that already has an extension keeps it, small letters included.
    EXPECT_STREQ(path, "/tmp/maps/keep.cbx");
    TestQueueFileDialogCancel();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // 5 + 200 = 205 characters do not fit the 128 of path, so the call fails instead of handing
    // back a shortened name.
    TestQueueFileDialogAnswer("/tmp/" + std::string(200, 'x')); // longer than the buffer
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // A cancel and an overlong name are ordinary refusals; a missing answer, tried next, is what
    // counts as a failure.
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(GetOpenFileName(&ofn)); // nothing queued
    EXPECT_EQ(failures.size(), 1u);
    ASSERT_GE(TestFileDialogLog().size(), 2u);
    const FileDialogRecord &r = TestFileDialogLog().back();
    EXPECT_EQ(r.filter, (std::vector<std::string>{"*.LVX, *.CBX, *.QGN", "*.LVX;*.CBX;*.QGN", "All (*.*)", "*.*"}));
    EXPECT_EQ(r.defExt, "LVX");
    EXPECT_FALSE(r.save);
}

namespace {
// CENTREPROC fills atInit and the queued driver fills whenShown, so a test can compare the
// rectangle before and after the dialog appears.
RECT atInit, whenShown;
// Null leaves the template's text alone. A test that sets it must put it back to null, as
// CENTREPROC is shared.
const char *initLabelText = nullptr;

// Centres the dialog on the desktop in WM_INITDIALOG, as the editor's dialogs do.
BOOL CENTREPROC(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_INITDIALOG) return FALSE;
    if (initLabelText) SetDlgItemText(dlg, 100, initLabelText);
    RECT d{}, r{};
    GetWindowRect(GetDesktopWindow(), &d);
    GetWindowRect(dlg, &r);
    int rw = r.right - r.left, rh = r.bottom - r.top;
    // The size is passed back unchanged and half of the free room goes on each side; a desktop
    // 1000 wide and a dialog 300 wide give left 350.
    MoveWindow(dlg, ((d.right - d.left) - rw) / 2, ((d.bottom - d.top) - rh) / 2, rw, rh, TRUE);
    GetWindowRect(dlg, &atInit);
    return TRUE;
}

// Rectangles are compared as text so that a mismatch reads as position and size: left 10, top 20,
// right 110, bottom 70 becomes "10,20 100x50".
std::string Text(const RECT &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}
} // namespace

// Every template of the program, centred in WM_INITDIALOG, comes up where it was put and with
// the size it had then: the layout has given it its real size before the procedure sees it.
TEST_F(Dialogs, ADialogCentredInInitDialogIsCentredWhenShown)
{
    // SetUp chose the tests' own templates, but the names gathered below belong to the program's.
    TestSetTemplateFolder("");
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(VARN_SOURCE_DIR "/resources/dialogs"))
        if (entry.path().extension() == ".ui") names.push_back(entry.path().stem().string());
    // An empty list would skip the loop and let the test pass without opening a dialog.
    ASSERT_FALSE(names.empty());
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        // Cleared for each template, or a dialog that never reached the procedure or the driver
        // could pass on the last one's rectangles.
        atInit = whenShown = RECT{};
        TestQueueDialogDriver(name, [](HWND dlg) {
            // Pending messages are handled before measuring, so that a late move or resize is
            // seen. CENTREPROC ignores commands, so the driver ends the dialog itself.
            TestProcessMessages();
            GetWindowRect(dlg, &whenShown);
            EndDialog(dlg, IDOK);
        });
        EXPECT_EQ(DialogBox(GetProgramInstance(), name.c_str(), nullptr, CENTREPROC), IDOK);
        EXPECT_EQ(Text(whenShown), Text(atInit));
        // The lower bounds catch two empty rectangles, which would compare equal above.
        int w = whenShown.right - whenShown.left, h = whenShown.bottom - whenShown.top;
        EXPECT_GT(w, 60);
        EXPECT_GT(h, 40);
        EXPECT_EQ(whenShown.left, ((desk.right - desk.left) - w) / 2);
        EXPECT_EQ(whenShown.top, ((desk.bottom - desk.top) - h) / 2);
    }
    EXPECT_TRUE(failures.empty());
}

// A procedure that lengthens a text in WM_INITDIALOG makes the layout need more room; the dialog
// grows about the centre the procedure gave it, so it still comes up centred.
TEST_F(Dialogs, ADialogThatGrowsInInitDialogKeepsItsCentre)
{
    initLabelText = "A much longer text than the template had, which needs a wider dialog to show";
    atInit = whenShown = RECT{};
    TestQueueDialogDriver("Layout_Dlg", [](HWND dlg) {
        TestProcessMessages();
        GetWindowRect(dlg, &whenShown);
        EndDialog(dlg, IDOK);
    });
    EXPECT_EQ(DialogBox(GetProgramInstance(), "Layout_Dlg", nullptr, CENTREPROC), IDOK);
    initLabelText = nullptr;
    RECT desk{};
    GetWindowRect(GetDesktopWindow(), &desk);
    int w = whenShown.right - whenShown.left, h = whenShown.bottom - whenShown.top;
    EXPECT_GT(w, atInit.right - atInit.left) << Text(whenShown) << " " << Text(atInit);
    // One pixel of play covers the halving of odd sizes: with a desktop 1000 wide and a dialog 301
    // wide, left is 349 and the centre 349 + 150 = 499, not 500.
    EXPECT_NEAR(whenShown.left + w / 2, (desk.right - desk.left) / 2, 1) << Text(whenShown);
    EXPECT_NEAR(whenShown.top + h / 2, (desk.bottom - desk.top) / 2, 1) << Text(whenShown);
    EXPECT_TRUE(failures.empty());
}

// The repeats of a key held down (an Enter still down from the last box, or one a tool left
// pressed) answer nothing; a fresh press does.
TEST_F(Dialogs, RepeatsOfAHeldKeyDoNotAnswerADialog)
{
    // Starts as true so that the test fails if the driver never gets past the repeats, as when one
    // of them ends the dialog.
    bool endedByRepeats = true;
    TestQueueDialogDriver("Test_Dlg", [&](HWND dlg) {
        for (int vk : {VK_RETURN, VK_ESCAPE, VK_RETURN}) TestKeyRepeat(dlg, vk);
        TestProcessMessages();
        endedByRepeats = false;
        // A repeat that got through would have been recorded as an OK or Cancel command; other
        // notifications, such as the edit's change on opening, do not count.
        for (const auto &n : run.notifications) endedByRepeats = endedByRepeats || n.first == IDOK || n.first == IDCANCEL;
        TestPressEnter(dlg);
    });
    EXPECT_EQ(DialogBox(GetProgramInstance(), "Test_Dlg", nullptr, TESTDLGPROC), 1);
    EXPECT_FALSE(endedByRepeats);
    EXPECT_TRUE(failures.empty());
}

// Keys typed after a dialog closes go to the window that had the keyboard before it, as they
// would had the dialog never been there; a shown top-level window takes the keyboard at once.
TEST_F(Dialogs, KeyboardComesBackToTheWindowThatHadItBefore)
{
    HWND owner = MakeWindow();
    // The key goes to whichever widget Qt says has the focus, so the test follows the real route
    // of a keystroke. With no focus nothing is sent, and downsTo reports false.
    auto typeDown = [] {
        QWidget *target = QApplication::focusWidget();
        if (!target) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };
    // Asks for exactly one key-down in wnd, so a key that is lost, doubled or sent to another
    // window fails.
    auto downsTo = [&](HWND wnd) {
        seen.clear();
        typeDown();
        std::vector<Seen> keys = Messages(WM_KEYDOWN);
        return keys.size() == 1 && keys[0].wnd == wnd && keys[0].wParam == WPARAM(VK_DOWN);
    };
    // Taken before the dialog opens, so that a failure afterwards can be laid to the dialog.
    EXPECT_TRUE(downsTo(owner));
    TestQueueDialogDriver("Test_Dlg", [](HWND dlg) { TestPressEnter(dlg); });
    EXPECT_EQ(DialogBox(GetProgramInstance(), "Test_Dlg", owner, TESTDLGPROC), 1);
    TestProcessMessages();
    EXPECT_TRUE(downsTo(owner));
    EXPECT_EQ(GetFocus(), owner);
    DestroyWindow(owner);
}
