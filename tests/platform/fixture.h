// Shared pieces of the windowing layer's tests: a window class whose procedure records every
// message and lets a test add behaviour, and hooks on for the whole test.
#pragma once
#include "platform/testhooks.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct Seen {
    HWND wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class LayerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A top-level window of the recording class ("LayerTestWnd", class brush red) with the given
    // style; its client area is width x height.
    HWND MakeWindow(DWORD style = WS_OVERLAPPEDWINDOW, int width = 200, int height = 150, HWND parent = nullptr);
    std::vector<Seen> Messages(UINT msg) const;
    std::vector<std::string> failures;
};

// What the recording procedure does besides recording: return a value to answer the message,
// or -1 to leave it to DefWindowProc. Reset for every test.
extern std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> onMessage;
extern std::vector<Seen> seen;
uint32_t PixelAt(HWND wnd, int x, int y); // 0xRRGGBB of the backing image
// Each pixel of image as a k x k block: what a screen of k device pixels a pixel shows of it.
QImage ScaledUp(const QImage &image, int k);
