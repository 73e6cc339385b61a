// Sending, posting, the loop, timers and harmless stale handles.
#include "fixture.h"

using Messaging = LayerTest;

TEST_F(Messaging, SendRunsNowPostWaitsInOrder)
{
    HWND w = MakeWindow();
    seen.clear();
    PostMessage(w, WM_USER + 1, 1, 0);
    PostMessage(w, WM_USER + 2, 2, 0);
    // The send returns the procedure's own result, 0 from DefWindowProc for a user message. One
    // record at this point proves that the two earlier posts are still waiting.
    EXPECT_EQ(SendMessage(w, WM_USER + 3, 3, 0), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, WM_USER + 3u);
    TestProcessMessages();
    // Messages of the system may arrive in between, so only those from WM_USER upwards are
    // compared.
    std::vector<UINT> order;
    for (const Seen &s : seen)
        if (s.msg >= WM_USER) order.push_back(s.msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
    DestroyWindow(w);
}

TEST_F(Messaging, LoopEndsWithTheQuitCodeAfterEarlierMessages)
{
    HWND w = MakeWindow();
    seen.clear();
    PostMessage(w, WM_USER + 7, 0, 0);
    PostQuitMessage(5);
    MSG m;
    int dispatched = 0;
    // GetMessage returns 0 for WM_QUIT but still fills in m, so the quit code can be read after
    // the loop. The message posted before the quit has to come out first.
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++dispatched;
    }
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_EQ(Messages(WM_USER + 7).size(), 1u);
    DestroyWindow(w);
}

TEST_F(Messaging, WaitMessageReturnsWithNothingToDo)
{
    // Empties the queue, so that the wait below does not return merely because of an older
    // message.
    TestProcessMessages();
    EXPECT_TRUE(WaitMessage()); // returns at the latest when its guard fires
}

TEST_F(Messaging, TimerTicksOnDemandAndStopsWhenKilled)
{
    HWND w = MakeWindow();
    // With an interval of a minute no real tick should come during the test, so the single
    // WM_TIMER is the one asked for by the hook.
    ASSERT_EQ(SetTimer(w, 999, 60000, nullptr), 999u);
    seen.clear();
    EXPECT_TRUE(TestTimerTick(w, 999));
    auto ticks = Messages(WM_TIMER);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].wParam, 999u);
    EXPECT_TRUE(KillTimer(w, 999));
    EXPECT_FALSE(TestTimerTick(w, 999));
    EXPECT_FALSE(KillTimer(w, 999));
    DestroyWindow(w);
}

TEST_F(Messaging, ARealTimerPostsWmTimer)
{
    HWND w = MakeWindow();
    SetTimer(w, 7, 1, nullptr);
    seen.clear();
    // The number of rounds is limited, so a timer that never posts ends in a failed expectation
    // and not in an endless loop.
    for (int i = 0; i < 200 && Messages(WM_TIMER).empty(); ++i) {
        WaitMessage();
        TestProcessMessages();
    }
    EXPECT_FALSE(Messages(WM_TIMER).empty());
    KillTimer(w, 7);
    DestroyWindow(w);
}

TEST_F(Messaging, StaleAndNullHandlesAreHarmless)
{
    HWND w = MakeWindow();
    ASSERT_TRUE(IsWindow(w));
    DestroyWindow(w);
    TestProcessMessages();
    // A destroyed window, no window, and a value that was never a handle.
    HWND handles[] = {w, nullptr, HWND(uintptr_t(12345))};
    for (HWND h : handles) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        // Null is left out here and at SetTimer because both calls accept it: a message then goes
        // to the thread, and a timer belongs to no window.
        if (h) { EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0)); }
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
        SetWindowText(h, "x");
        RECT r{1, 2, 3, 4};
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 10, 10, TRUE));
        EXPECT_EQ(GetMenu(h), nullptr);
        if (h) { EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u); }
        EXPECT_EQ(GetDlgItem(h, 1), nullptr);
        EXPECT_FALSE(DestroyWindow(h));
    }
    // Nothing queued by the calls above may cause trouble when it is delivered.
    TestProcessMessages();
}

TEST_F(Messaging, UnknownClassMakesNoWindow)
{
    EXPECT_EQ(CreateWindow("NoSuchClass", "A", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr), nullptr);
}
