// Frame sizes of top-level windows: the outer rectangle is the client plus the frame each side
// and the caption, with a dialog frame half as thick as a sizing frame.
#include "fixture.h"

using Frame = LayerTest;

TEST_F(Frame, DialogFrameIsHalfASizingFrame)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME) % 2, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME) * 2, GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(GetSystemMetrics(SM_CYDLGFRAME) * 2, GetSystemMetrics(SM_CYFRAME));

    struct Case {
        DWORD style;
        int border;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, GetSystemMetrics(SM_CXFRAME)},
        {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, GetSystemMetrics(SM_CXDLGFRAME)},
        {WS_POPUP | WS_DLGFRAME, GetSystemMetrics(SM_CXDLGFRAME)},
        {WS_POPUP | WS_BORDER, GetSystemMetrics(SM_CXBORDER)},
        {WS_POPUP, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        int caption = (c.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
        HWND w = CreateWindow("LayerTestWnd", "Test", c.style, 10, 10, 300, 200, nullptr, nullptr, GetProgramInstance(), nullptr);
        ASSERT_NE(w, nullptr);
        ShowWindow(w, SW_SHOWNORMAL);
        TestProcessMessages();
        RECT client{}, outer{};
        GetClientRect(w, &client);
        GetWindowRect(w, &outer);
        EXPECT_EQ(client.right, 300 - 2 * c.border);
        EXPECT_EQ(client.bottom, 200 - 2 * c.border - caption);
        EXPECT_EQ(outer.right - outer.left, 300);
        EXPECT_EQ(outer.bottom - outer.top, 200);
        DestroyWindow(w);
    }
}

// An owned tool window stays above its owner and keeps its place beside it when the user moves the
// owner; other windows, and moves the program makes, carry nothing along.
TEST_F(Frame, OwnedToolWindowStaysAboveAndFollowsTheOwnersMoves)
{
    HINSTANCE inst = GetProgramInstance();
    HWND owner = CreateWindow("LayerTestWnd", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200, nullptr, nullptr, inst, nullptr);
    DWORD caption = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    HWND tool = CreateWindowEx(WS_EX_TOOLWINDOW, "LayerTestWnd", "Tool", caption, 400, 70, 120, 90, owner, nullptr, inst, nullptr);
    HWND owned = CreateWindow("LayerTestWnd", "Owned", caption, 400, 300, 120, 90, owner, nullptr, inst, nullptr);
    HWND alone = CreateWindowEx(WS_EX_TOOLWINDOW, "LayerTestWnd", "Alone", caption, 600, 70, 120, 90, nullptr, nullptr, inst, nullptr);
    ASSERT_TRUE(owner && tool && owned && alone);
    TestProcessMessages();
    EXPECT_TRUE(TestStaysAbove(tool, owner));
    EXPECT_FALSE(TestStaysAbove(owned, owner));
    EXPECT_FALSE(TestStaysAbove(alone, owner));
    EXPECT_FALSE(TestStaysAbove(owner, tool));
    auto at = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return std::vector<int>{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    TestDragWindow(owner, 80, 80);
    TestProcessMessages();
    EXPECT_EQ(at(owner), (std::vector<int>{80, 80, 300, 200}));
    EXPECT_EQ(at(tool), (std::vector<int>{430, 90, 120, 90}));
    EXPECT_EQ(at(owned), (std::vector<int>{400, 300, 120, 90}));
    EXPECT_EQ(at(alone), (std::vector<int>{600, 70, 120, 90}));
    MoveWindow(owner, 10, 10, 300, 200, TRUE);
    SetWindowPos(owner, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    TestProcessMessages();
    EXPECT_EQ(at(tool), (std::vector<int>{430, 90, 120, 90}));
    TestDragWindow(tool, 500, 100);
    TestProcessMessages();
    EXPECT_EQ(at(owner), (std::vector<int>{20, 20, 300, 200}));
    // Placed after its owner it is still kept above it.
    SetWindowPos(tool, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(TestStaysAbove(tool, owner));
    DestroyWindow(alone);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(tool)); // owned windows go with their owner
}

// A window sized as a picture plus one sizing frame and the caption, with a dialog frame, shows
// the picture at exactly its size.
TEST_F(Frame, PictureSizedDialogFrameWindowGetsThePictureSize)
{
    HWND w = CreateWindow("LayerTestWnd", "Test", WS_OVERLAPPED | WS_DLGFRAME | WS_SYSMENU | WS_CAPTION, 0, 0,
                          288 + GetSystemMetrics(SM_CXFRAME), 192 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME),
                          nullptr, nullptr, GetProgramInstance(), nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    TestProcessMessages();
    RECT client{};
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 288);
    EXPECT_EQ(client.bottom, 192);
    DestroyWindow(w);
}
