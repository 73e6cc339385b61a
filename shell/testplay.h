// Test play: the map on screen, unsaved changes included, handed to the game program in a level
// file of its own; the game program and its argument line are chosen in "TestPlay_Dlg".
#pragma once
#include "platform/windows.h"
#include <cstdint>
#include <string>
#include <vector>

// The argument line when none is stored: the level file alone.
constexpr const char *DEFAULT_PLAY_ARGUMENTS = "%f";

// The words of an argument line, split at blanks (a stretch in double quotes is one word, without
// its quotes), then %f, %m, %x, %y and %% replaced in each word, so a path with blanks stays one
// argument.
std::vector<std::string> PlayArguments(const char *line, const std::string &file, int slot, int x, int y);

// File > Test Play (fromHere false) and Test Play from Here (true). Returns once the game has
// started or a message said why it did not.
void TestPlayCommand(HWND wnd, bool fromHere);
// Options > Test Play Settings...; true when OK stored them.
bool TestPlaySettingsCommand();
// Removes the folders of earlier test plays (at the next test play and when the editor ends).
void RemovePlayFolders();

BOOL TESTPLAYPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
