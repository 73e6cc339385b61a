// The error checker: scans the map in memory for faults that would make the level fail in the
// game and reports each as an entry of the Error List (or only counts them).
#pragma once
#include "platform/wintypes.h"
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int16_t PROBLEM_ERROR = 1;     // any other kind is a warning
constexpr int16_t PROBLEM_WARNING = 2;

// One problem as found: kind, exact message, and the cell it concerns or -1.
struct ERRORENTRY {
    int16_t kind;
    const char *message;
    int16_t cell;
};

// Longest entry text plus its NUL.
constexpr size_t ERROR_TEXT_SIZE = 96;

// A scan lists at most this many entries; the rest are counted, and the list ends with a line
// saying how many (UnlistedProblemsText).
constexpr int ERROR_LIST_LIMIT = 1000;

// Builds the list box line of an entry: "Error: " or "Warning: ", the message, and for a cell
// " at cell " column "," row.
void ErrorEntryText(int16_t kind, const char *message, int16_t cell, char *text);

// The list's last line when a scan found more problems than it lists.
void UnlistedProblemsText(int unlisted, char *text);

// Reads the cell back out of a list line; returns 0 with column and row, or -1 when the line
// names no cell.
int16_t ErrorEntryCell(const char *text, int16_t *column, int16_t *row);

// Scans the map and returns the number of problems (0 = clean). With a list window each problem
// is added to its list (NotifyErrorLine); with found, each is also appended there, in the order found.
// Both stop at ERROR_LIST_LIMIT entries; the list box then gets the unlisted line last. Never
// changes the map.
int LocateErrors(HWND list);
int LocateErrorsEx(HWND list, std::vector<ERRORENTRY> *found);

// The four neighbours of a cell as the checker and its fixes take them: right, down, left, up; a
// neighbour outside the map is the cell itself. Right and left follow the cell number and so wrap
// onto the neighbouring row.
void Neighbours(int n, int out[4]);

// Adds one entry to the list of the window (NotifyErrorLine). Returns -1 (adding nothing) without a window.
int16_t AddError(HWND list, int16_t kind, const char *message, int16_t cell);

// Follows the path of the go-wall at start, adding a "Possible collision" warning and 1 to *count
// for each cell on it that is an obstacle, once a cell. Returns 0 for a valid path (it comes back
// to its start in its first heading, or to another cell in a heading it passed it in, or turns
// more than 200 times), -1 when it leaves the map, 1 when start holds no go-wall.
int16_t ValidPath(HWND list, int16_t start, int *count);
