// The tool bar: twenty owner-drawn picture buttons whose pictures follow the editor's state.
#pragma once
#include "platform/windows.h"
#include <cstdint>
#include <string>

constexpr int16_t TB_BUTTONS = 20;
constexpr int16_t TB_ZOOMOUT = 108, TB_ZOOMIN = 109;

HWND ShowToolBar(HWND mainWnd, int16_t show = 1);
int16_t AddTBButtons(HWND bar);
int16_t RemoveToolBar();
int16_t UpdateToolBar(HWND mainWnd);
LRESULT TOOLPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The zoom buttons: delta -4 or +4 pixels, limited to 8..64; checks "&Custom...".
int16_t ZoomStep(int16_t delta);

// Resource name of the picture a button shows now (pressed or not), for drawing and tests.
LPCSTR ButtonPicture(int16_t id, int16_t pressed);

// The tip a button shows: the name of its command as the menu gives it ("" for no button).
std::string ButtonTip(int16_t id);
