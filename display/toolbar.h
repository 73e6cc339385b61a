// The tool bar: twenty owner-drawn picture buttons whose pictures follow the editor's state.
#pragma once
#include "platform/windows.h"
#include <cstdint>
#include <string>

constexpr int16_t TB_BUTTONS = 20;
// Control ids of the buttons (their commands are the IDM_... of resources/menu.h).
enum : int16_t {
    TB_OPEN = 100, TB_SAVE = 101, TB_UNDO = 102,
    TB_BG1 = 103, TB_BG2 = 104, TB_FG1 = 105, TB_FG2 = 106, TB_FG3 = 107,
    TB_ZOOMOUT = 108, TB_ZOOMIN = 109,
    TB_DRAW = 110, TB_FILL = 111, TB_SQUARE = 112, TB_EDIT = 113, TB_CIRCLE = 114, TB_LINE = 115,
    TB_CHECK = 116, TB_CUT = 117, TB_COPY = 118, TB_PASTE = 119,
};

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
