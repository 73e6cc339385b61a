// The Random Level dialog and the hand-off to the generator program: the parameter string, the
// start, the wait for its level file and the loading of that file as the current map.
#pragma once
#include "platform/windows.h"
#include <cstddef>
#include <cstdint>

constexpr const char *GENERATOR_PROGRAM = "RANDVARN.EXE";   // beside the editor (StartDir)
constexpr const char *GENERATOR_DATA = "RANDVARN.QGN";     // where the generator finds it (FindDataFile)
constexpr const char *RANDOM_LEVEL_FILE = "KLXRAND.LVX";    // in BackupDir, where the user can write
constexpr const char *GENERATOR_FINISHED = "Finished - randvarn";
constexpr size_t RANDOM_PARAMETERS_MAX = 127;                // room of the parameter string

// How many times about a second the editor waits for the level file; tests shorten it.
extern int16_t RandomWaitAttempts;

// The seed from the hundredths (0..99) of the time of day: one number 0..32767.
uint16_t RandomSeed(int hundredths);

// Command 153: the two file checks, the question about unsaved changes, the undo snapshot and
// the dialog. Returns -1 when it stopped without ending (a file is missing, the dialog could not
// be made), 0 when it stopped with the common ending (cancelled, the save failed), 1 when the
// dialog ran (the refresh ending).
int RandomLevelCommand(HWND wnd);

BOOL RANDMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
