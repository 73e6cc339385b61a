// The editor's commands: the frame every command runs in, the command table and its endings.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Runs one command number in the command frame (paste mode ends, the action, its ending).
void RunCommand(HWND wnd, UINT command);

// The common ending: tool bar, status bar, end of a selection, palette repaint.
void CommonEnding();

// Puts the last map (LastMap) into the File menu just before "&Exit", or renames the item that
// is already there.
void ShowLastMapItem();

BOOL ABOUTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
