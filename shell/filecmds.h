// The file commands: New, Open, Save, Save As, the last map and Exit, with their questions.
// Each returns true when it ran to its end and false when it stopped early; the command table
// chooses the ending from that.
#pragma once
#include "platform/windows.h"

bool NewMap(HWND wnd);
bool OpenMap(HWND wnd);
// false: the user refused to save a map with errors, and the error list was asked for.
bool SaveCommand(HWND wnd);
bool SaveAsCommand(HWND wnd);
bool OpenLastMap(HWND wnd);
void ExitCommand();

// With unsaved changes: Yes, No or Cancel to saving them first. false when the user cancelled or
// the save did not happen; true at once without changes.
bool SaveChangesFirst(const char *question);
