// The 3-D Preview window in the editor: opened by its commands as a tool window of the main
// window, showing exactly the frame varntool view writes for the same place, following the map,
// walked by the keys, closed by Escape, its place kept.
#include "shell_fixture.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "shell/globals.h"
#include "shell/preview.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

class PreviewTest : public ShellTest {
protected:
    // A walled room of floor over columns 2..30 and rows 2..14 with a spawn facing east at 4,8.
    void PutRoom()
    {
        for (int y = 1; y <= 15; y++)
            for (int x = 1; x <= 31; x++)
                Put(x, y, x == 1 || x == 31 || y == 1 || y == 15 ? 5 : 110);
        Put(4, 8, 110, 20);
        Put(20, 5, 110, 264);   // a tree
        Put(12, 11, 90);        // a door in the way of nothing
    }
    // Makes the client area w x h pixels.
    void SizePreview(int w, int h)
    {
        RECT outer{}, client{};
        GetWindowRect(PreviewWnd, &outer);
        GetClientRect(PreviewWnd, &client);
        SetWindowPos(PreviewWnd, nullptr, outer.left, outer.top, w + (outer.right - outer.left) - client.right,
                     h + (outer.bottom - outer.top) - client.bottom, SWP_NOZORDER);
        TestProcessMessages();
    }
    // Pixels that differ between two pictures of one size (all of them when the sizes differ).
    static int Differ(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size()) return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); y++)
            for (int x = 0; x < a.width(); x++) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
        return n;
    }
    QImage Frame()
    {
        InvalidateRect(PreviewWnd, nullptr, FALSE);
        TestProcessMessages();
        return TestWindowImage(PreviewWnd);
    }
};

TEST_F(PreviewTest, F5OpensAToolWindowOfTheMainWindowAndEscapeClosesIt)
{
    PutRoom();
    Command(IDM_PREVIEW);
    ASSERT_TRUE(IsWindow(PreviewWnd));
    char caption[64] = "";
    GetWindowText(PreviewWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "3-D Preview");
    EXPECT_TRUE(TestStaysAbove(PreviewWnd, MainWnd));
    EXPECT_FALSE(Frame().isNull());
    TestKeyDown(PreviewWnd, VK_ESCAPE);
    TestKeyUp(PreviewWnd, VK_ESCAPE);
    TestProcessMessages();
    EXPECT_FALSE(IsWindow(PreviewWnd));
    EXPECT_EQ(PreviewWnd, nullptr);
}

TEST_F(PreviewTest, TheWindowShowsTheFrameVarntoolViewWritesForTheSamePlace)
{
    if (qApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the window's image is compared pixel for pixel at one device pixel a pixel";
    PutRoom();
    const std::string level = MakeLevelFile("VIEW.LVX");
    ASSERT_EQ(WriteMapData(level.c_str(), 0), 0);
    // From here: the cell under the pointer, facing as the spawn does.
    CurCellNum = Cell(9, 6);
    Command(IDM_PREVIEW_HERE);
    ASSERT_TRUE(IsWindow(PreviewWnd));
    SizePreview(320, 200);
    const QImage shown = Frame();
    ASSERT_EQ(shown.width(), 320);
    ASSERT_EQ(shown.height(), 200);
    const std::string command = std::string("'" VARN_BINARY_DIR "/varntool' view '") + level +
                                "' 0 view.png --at 9,6 --facing east --size 320x200";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const QImage written("view.png", "PNG");
    ASSERT_EQ(written.size(), shown.size());
    EXPECT_EQ(Differ(written, shown), 0) << "of 64000 pixels";
}

TEST_F(PreviewTest, ChangesOfTheMapShowAtTheNextTickAndUpWalksTheViewer)
{
    PutRoom();
    Command(IDM_PREVIEW);
    ASSERT_TRUE(IsWindow(PreviewWnd));
    SizePreview(200, 120);
    const QImage before = Frame();
    Put(6, 8, 5);   // a wall right in front of the spawn
    TestTimerTick(PreviewWnd, 1);
    const QImage walled = Frame();
    EXPECT_GT(Differ(walled, before), 0) << "the new wall is not shown";
    Put(6, 8, 110);
    TestTimerTick(PreviewWnd, 1);
    EXPECT_EQ(Differ(Frame(), before), 0) << "the wall taken away again is still shown";
    TestKeyDown(PreviewWnd, VK_UP);
    TestKeyUp(PreviewWnd, VK_UP);
    EXPECT_GT(Differ(Frame(), before), 0) << "Up did not move the viewer";
}

TEST_F(PreviewTest, ThePlaceOfTheWindowIsKeptInTheSettings)
{
    Command(IDM_PREVIEW);
    ASSERT_TRUE(IsWindow(PreviewWnd));
    SetWindowPos(PreviewWnd, nullptr, 50, 70, 400, 300, SWP_NOZORDER);
    TestProcessMessages();
    RECT placed{};
    GetWindowRect(PreviewWnd, &placed);
    DestroyWindow(PreviewWnd);
    TestProcessMessages();
    Command(IDM_PREVIEW);
    ASSERT_TRUE(IsWindow(PreviewWnd));
    RECT again{};
    GetWindowRect(PreviewWnd, &again);
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.top, placed.top);
    EXPECT_EQ(again.right - again.left, placed.right - placed.left);
    EXPECT_EQ(again.bottom - again.top, placed.bottom - placed.top);
}
