// The Problems panel: a tool window of the main window, captioned "Problems - N", listing the
// checker's entries and following the map as it changes, with Go To, Fix and Fix All. While it is
// open every listed cell carries the problem mark on the map.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Control ids of the panel.
constexpr int PROBLEMS_LIST = 101, PROBLEMS_GOTO = 10, PROBLEMS_FIX = 12, PROBLEMS_FIX_ALL = 13;

// How often the panel looks whether the map changed, so it is scanned at most this often.
extern UINT ProblemsRefreshMs;

// Tools > Problems: opens the panel (made the first time) or brings it forward.
void ProblemsCommand();
// The panel's window, or null before it was first opened.
HWND ProblemsWindow();
// How many scans the panel has made since the editor started.
int ProblemsScans();

LRESULT PROBLEMSPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
