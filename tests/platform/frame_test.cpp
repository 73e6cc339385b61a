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
