// The grid bars (column and row rulers) and the five-pane status bar, and the layout that places
// the map editing window between the bars.
#pragma once
#include "platform/windows.h"
#include <cstdint>

int16_t ShowGridBars(HWND mainWnd);
int16_t UpdateGridBars();
int16_t RemoveGridBars();
LRESULT GRIDXPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT GRIDYPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The tool pane's text of a mode, given by the shell from its tool table (nothing while null).
extern const char *(*ModePaneText)(int16_t mode);

int16_t ShowStatusBar(HWND mainWnd);
int16_t RemoveStatusBar();
int16_t UpdateStatusBar(int16_t cell, int16_t code);

// Moves the map editing window to its place below and right of the bars.
void PlaceEdWindow(BOOL repaint);

// The label of the i-th visible column or row of the bars ("" when none).
void ColumnLabel(char *buf, int16_t column);
void RowLabel(char *buf, int16_t row);
