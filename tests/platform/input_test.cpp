// Mouse, keys, capture, scroll bars and the buttons the layer draws.
#include "fixture.h"

using Input = LayerTest;

// Shift goes down before the mouse is touched and comes up after it, so the button messages must
// carry it in wParam. The flags describe the state after the event: the press already includes
// MK_LBUTTON, the release no longer does.
TEST_F(Input, MouseMessagesCarryClientCoordinatesAndFlags)
{
    HWND w = MakeWindow();
    seen.clear();
    TestKeyDown(w, VK_SHIFT);
    TestMouseDown(w, VK_LBUTTON, 12, 34);
    TestMouseMove(w, 13, 35);
    TestMouseUp(w, VK_LBUTTON, 13, 35);
    TestKeyUp(w, VK_SHIFT);
    auto down = Messages(WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 34);
    EXPECT_TRUE(down[0].wParam & MK_LBUTTON);
    EXPECT_TRUE(down[0].wParam & MK_SHIFT);
    EXPECT_FALSE(down[0].wParam & MK_CONTROL);
    auto moves = Messages(WM_MOUSEMOVE);
    // The number of moves is left open; only the last one is checked for the held button.
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.back().wParam & MK_LBUTTON);
    auto up = Messages(WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_FALSE(up[0].wParam & MK_LBUTTON);
    DestroyWindow(w);
}

TEST_F(Input, CaptureDeliversPointsOutsideTheWindow)
{
    HWND a = MakeWindow(WS_OVERLAPPEDWINDOW, 100, 100);
    // Created directly because MakeWindow puts top-level windows at 10, 10. At 400, 300 this
    // window lies clear of a, whose client is 100 wide: with equal frames, point 5 in b is 400 -
    // 10 + 5 = 395 in a.
    HWND b = CreateWindow("LayerTestWnd", "B", WS_OVERLAPPEDWINDOW, 400, 300, 120, 120, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(b, SW_SHOW);
    TestProcessMessages();
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    seen.clear();
    // The pointer is over b; the message goes to a, in a's coordinates.
    TestMouseMove(b, 5, 5);
    POINT p{5, 5};
    ClientToScreen(b, &p);
    ScreenToClient(a, &p);
    auto moves = Messages(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wnd, a);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), p.x);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), p.y);
    EXPECT_GT(p.x, 100); // beyond a's client area
    TestMouseMove(a, -20, -30);
    // GET_X_LPARAM sign-extends the 16-bit half, which a captured pointer left of or above the
    // window needs; LOWORD would turn -20 into 65516.
    EXPECT_EQ(GET_X_LPARAM(Messages(WM_MOUSEMOVE).back().lParam), -20);
    EXPECT_EQ(GET_Y_LPARAM(Messages(WM_MOUSEMOVE).back().lParam), -30);
    ReleaseCapture();
    seen.clear();
    // The same move as before, now without capture, has to reach the window under the pointer.
    TestMouseMove(b, 5, 5);
    ASSERT_EQ(Messages(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(Messages(WM_MOUSEMOVE)[0].wnd, b);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(Input, KeyStateKnowsLettersWhileAButtonIsHeld)
{
    HWND w = MakeWindow();
    SetFocus(w);
    TestMouseDown(w, VK_LBUTTON, 10, 10);
    for (int vk : {'B', 'F', 'I', 'C', 'L', 'H', 'Z'}) {
        SCOPED_TRACE(char(vk));
        // GetKeyState returns a signed 16-bit value whose top bit means down, so a held key reads
        // negative. The toggle bit is the lowest one and may change with each press, which is why
        // the tests look at the sign and not for zero.
        EXPECT_GE(GetKeyState(vk), 0);
        TestKeyDown(w, vk);
        EXPECT_LT(GetKeyState(vk), 0);
        // Pressing a letter must not disturb the recorded state of the button that is still held.
        EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
        TestKeyUp(w, vk);
        EXPECT_GE(GetKeyState(vk), 0);
    }
    TestMouseUp(w, VK_LBUTTON, 10, 10);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    seen.clear();
    TestKeyDown(w, VK_LEFT);
    TestKeyUp(w, VK_LEFT);
    ASSERT_EQ(Messages(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Messages(WM_KEYDOWN)[0].wParam, WPARAM(VK_LEFT));
    DestroyWindow(w);
}

TEST_F(Input, ScrollBarRequestsAndTheThumbStaysUntilSet)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL);
    SetScrollRange(w, SB_VERT, 0, 20, FALSE);
    SetScrollPos(w, SB_VERT, 5, TRUE);
    SetScrollRange(w, SB_HORZ, 0, 10, FALSE);
    // Each row names the bar, the request, the thumb position and the message and code expected
    // back. The thumb column counts only in the two thumb rows, where it must return in the high
    // word of wParam.
    struct Case {
        int bar, request, thumb;
        UINT msg;
        WORD code;
    } cases[] = {
        {SB_VERT, SB_LINEDOWN, 0, WM_VSCROLL, SB_LINEDOWN},   {SB_VERT, SB_LINEUP, 0, WM_VSCROLL, SB_LINEUP},
        {SB_VERT, SB_PAGEDOWN, 0, WM_VSCROLL, SB_PAGEDOWN},   {SB_VERT, SB_PAGEUP, 0, WM_VSCROLL, SB_PAGEUP},
        {SB_VERT, SB_TOP, 0, WM_VSCROLL, SB_TOP},             {SB_VERT, SB_BOTTOM, 0, WM_VSCROLL, SB_BOTTOM},
        {SB_HORZ, SB_LINERIGHT, 0, WM_HSCROLL, SB_LINERIGHT}, {SB_VERT, SB_THUMBTRACK, 12, WM_VSCROLL, SB_THUMBTRACK},
        {SB_VERT, SB_THUMBPOSITION, 9, WM_VSCROLL, SB_THUMBPOSITION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        seen.clear();
        TestScrollRequest(w, c.bar, c.request, c.thumb);
        auto got = Messages(c.msg);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(LOWORD(got.back().wParam), c.code); // a thumb drop follows the drag's track requests
        if (c.request == SB_THUMBPOSITION || c.request == SB_THUMBTRACK) {
            EXPECT_EQ(HIWORD(got.back().wParam), c.thumb);
        }
        // The vertical bar is checked even in the SB_HORZ row, so a request on one bar must not
        // move the other. Dropping the thumb at 9 also leaves 5, since only SetScrollPos changes
        // the position.
        if (c.request != SB_THUMBTRACK) { EXPECT_EQ(GetScrollPos(w, SB_VERT), 5); } // nobody moved it
        // Closes the request before the next row begins.
        TestScrollRequest(w, c.bar, SB_ENDSCROLL);
    }
    // The program moves the thumb in answer.
    onMessage = [](HWND h, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        // Moves one step and still returns -1, so DefWindowProc sees the message too. One
        // SB_LINEDOWN takes the position from 5 to 6.
        if (msg == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN) SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 1, TRUE);
        return -1;
    };
    TestScrollRequest(w, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 6);
    // Starting at -1, which is not an expected end of the range, shows up a call that writes
    // nothing.
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
    DestroyWindow(w);
}

// The page gives the thumb its length and leaves the range, the position and the requests alone.
TEST_F(Input, ScrollPageSizesTheThumbAndKeepsRangeAndPosition)
{
    // The extra height gives the groove the length that the share comparison below relies on.
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 200, 300);
    SetScrollRange(w, SB_VERT, 0, 90, FALSE);
    SetScrollPos(w, SB_VERT, 30, TRUE);
    int thumb = 0, groove = 0;
    struct Case {
        int page;
        double share; // page / (range + page)
    } cases[] = {{10, 0.1}, {30, 0.25}, {90, 0.5}, {270, 0.75}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(SetScrollPage(w, SB_VERT, c.page, TRUE));
        EXPECT_EQ(GetScrollPage(w, SB_VERT), c.page);
        ASSERT_TRUE(TestScrollThumb(w, SB_VERT, &thumb, &groove));
        // Rules out a division by zero and keeps rounding small: on a groove of 100 pixels one
        // pixel is 0.01, so the tolerance of 0.03 covers about three. A page of 30 on the range of
        // 90 gives 30 / 120 = 0.25.
        ASSERT_GT(groove, 100);
        EXPECT_NEAR(double(thumb) / groove, c.share, 0.03);
        int lo = -1, hi = -1;
        GetScrollRange(w, SB_VERT, &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 90);
        // Even a page of 270, three times the range, must not pull the position back from 30.
        EXPECT_EQ(GetScrollPos(w, SB_VERT), 30);
    }
    // A page request still only asks; the thumb stays until the program moves it.
    seen.clear();
    TestScrollRequest(w, SB_VERT, SB_PAGEDOWN);
    ASSERT_FALSE(Messages(WM_VSCROLL).empty());
    EXPECT_EQ(LOWORD(Messages(WM_VSCROLL).back().wParam), SB_PAGEDOWN);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 30);
    TestScrollRequest(w, SB_VERT, SB_ENDSCROLL);
    // A bar the window does not have takes no page.
    EXPECT_FALSE(TestScrollThumb(w, SB_HORZ, &thumb, &groove));
    EXPECT_FALSE(SetScrollPage(nullptr, SB_VERT, 5, TRUE));
    DestroyWindow(w);
}

TEST_F(Input, ToolTipShowsWhileThePointerRestsOnTheWindow)
{
    HWND w = MakeWindow();
    HWND button = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 30, 22, 22, w, HMENU(7), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    TestProcessMessages();
    // The button covers 20 to 41 across and 30 to 51 down in the parent, so 30, 40 falls on it and
    // 5, 5 does not. Without a text there is no tip even over the button.
    EXPECT_EQ(TestHoverToolTip(w, 30, 40), "");
    ASSERT_TRUE(SetToolTip(button, "Open a level"));
    EXPECT_EQ(TestHoverToolTip(w, 30, 40), "Open a level");   // over the button
    EXPECT_EQ(TestHoverToolTip(button, 1, 1), "Open a level");
    EXPECT_EQ(TestHoverToolTip(w, 5, 5), "");                 // beside it
    SetToolTip(button, "");
    EXPECT_EQ(TestHoverToolTip(w, 30, 40), "");
    // A text is set again first, so that the null pointer has something to remove; after the empty
    // string there would be nothing left to show that it works.
    SetToolTip(button, "Again");
    SetToolTip(button, nullptr);
    EXPECT_EQ(TestHoverToolTip(button, 1, 1), "");
    EXPECT_FALSE(SetToolTip(nullptr, "x"));
    DestroyWindow(w);
}

TEST_F(Input, OwnerDrawnButtonReportsPressAndId)
{
    HWND parent = MakeWindow();
    HWND button = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 22, 22, parent,
                               HMENU(uintptr_t(107)), nullptr, nullptr);
    ASSERT_TRUE(IsWindow(button));
    std::vector<UINT> states;
    // An owner-drawn button asks its parent to paint it through WM_DRAWITEM, so the parent's
    // recording procedure gets the request. The lambda holds states by reference, so the windows
    // must be gone before this test returns.
    onMessage = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> LRESULT {
        if (msg != WM_DRAWITEM) return -1;
        auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
        states.push_back(d->itemState & ODS_SELECTED);
        // White for released and black for pressed let one pixel of the backing image show which
        // state was last painted.
        FillRect(d->hDC, &d->rcItem, HBRUSH(GetStockObject((d->itemState & ODS_SELECTED) ? BLACK_BRUSH : WHITE_BRUSH)));
        EXPECT_EQ(d->CtlID, 107u);
        return TRUE;
    };
    TestProcessMessages();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), 0u);
    EXPECT_EQ(PixelAt(button, 3, 3), 0xFFFFFFu);
    seen.clear();
    TestMouseDown(button, VK_LBUTTON, 4, 4);
    // Painting happens while messages are processed, so this has to come before states and the
    // pixel are read.
    TestProcessMessages();
    EXPECT_EQ(states.back(), UINT(ODS_SELECTED));
    EXPECT_EQ(PixelAt(button, 3, 3), 0u);
    TestMouseUp(button, VK_LBUTTON, 4, 4);
    TestProcessMessages();
    EXPECT_EQ(states.back(), 0u);
    auto commands = Messages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 107);
    EXPECT_EQ(HIWORD(commands[0].wParam), BN_CLICKED);
    EXPECT_EQ(HWND(commands[0].lParam), button);
    // Released outside: no command.
    seen.clear();
    TestMouseDown(button, VK_LBUTTON, 4, 4);
    // 60, 60 is well outside the 22 x 22 button, so letting go there cancels the press.
    TestMouseMove(button, 60, 60);
    TestMouseUp(button, VK_LBUTTON, 60, 60);
    EXPECT_TRUE(Messages(WM_COMMAND).empty());
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(button));
}

TEST_F(Input, ReplacedProcedureChainsToTheButtonsOwn)
{
    HWND parent = MakeWindow();
    HWND bar = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, HMENU(uintptr_t(5)), nullptr, nullptr);
    // A lambda can become a plain WNDPROC only if it captures nothing, so what it needs is static.
    // The counter is reset by hand because statics keep their value if the test runs again in the
    // same process.
    static WNDPROC old;
    static int swallowed;
    swallowed = 0;
    old = WNDPROC(SetWindowLong(bar, GWL_WNDPROC, LONG_PTR(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // A second press soon after the first can arrive as a double click, so both have to be
        // held back to keep the button from being pressed.
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
            ++swallowed;
            return 0;
        }
        return CallWindowProc(old, h, m, wp, lp);
    })));
    ASSERT_NE(old, nullptr);
    seen.clear();
    TestMouseDown(bar, VK_LBUTTON, 3, 3);
    TestMouseUp(bar, VK_LBUTTON, 3, 3);
    TestProcessMessages();
    // The release still reaches the button's own procedure, but without a press before it that
    // makes no click.
    EXPECT_EQ(swallowed, 1);
    EXPECT_TRUE(Messages(WM_COMMAND).empty()); // never pressed, never clicked
    DestroyWindow(parent);
}

// A click on another top-level window asks the window system to activate it; when the click's
// handler hands the focus back, the focus must end up where the handler put it, even though the
// activation of the clicked window is still on its way.
TEST_F(Input, SetFocusOnATopLevelWindowWinsOverAPendingActivation)
{
    HWND main = MakeWindow();
    HWND side = MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 80);
    SetFocus(main);
    TestProcessMessages();
    ASSERT_EQ(GetActiveWindow(), main);
    SetActiveWindow(side); // what the window system does on the click, not yet delivered
    // No messages may be processed between these two calls; otherwise the activation would be
    // delivered first and there would be nothing pending for SetFocus to win over.
    SetFocus(main);
    TestProcessMessages();
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    DestroyWindow(side);
    DestroyWindow(main);
}
