// The map list dialog ("MapList_Dlg") and the map name dialog, with the choosing and naming
// halves of opening and saving a map.
#pragma once
#include "platform/windows.h"
#include <cstdint>

BOOL SELMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MAPNAMEPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// True when the last map list dialog in open mode failed to load the chosen map (GResult is then
// -1 and the planes may hold part of it).
bool MapLoadFailed();

// File-open dialog (FILE_MODE 2) or file-save dialog (FILE_MODE 1) for a level file. path has
// room for 128 characters. Returns 0 with the chosen path, or -2 when cancelled.
int16_t GetMapFile(char *path);   // path has room for PATH_ROOM characters

// Fills a list box with the 100 slot lines. Shows "Incorrect Map Version!" and returns -1,
// leaving the list alone, when ReadMapList refuses the file.
int16_t GetMapList(const char *path, HWND listBox);

// Saves the current map into a slot of a level file (WriteMapData), asking for its name first
// when it has none yet.
int16_t SaveMapData(const char *path, int16_t slot);
