// The file commands: New, Open, Save, Save As, the last map and Exit, with their questions.
// Each returns true when it ran to its end and false when it stopped early; the command table
// chooses the ending from that.
#pragma once
#include "platform/windows.h"
#include <cstdint>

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

// Saves the current map where it belongs (Map_File, Map_Num), or asks where through the map
// list dialog when the map has never been saved. GResult says whether the dialog completed.
int16_t SaveMap();

// The message of a failed save: the file and the system's reason (MapFileError), and that the
// map is still unsaved.
void ReportSaveFailure(const char *path);

// With "&Find Errors on Save" on and problems in the map, asks the question; No opens the Error
// List and gives false. True at once without checking or problems.
bool MayGoOnWithErrors(HWND wnd, const char *question);
