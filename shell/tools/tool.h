// The editing tools of the map editing window, one entry a tool: the command that chooses it, its
// names, cursor and handlers of the mouse. VARNPROC hands every mouse message to the entry of
// the current tool (EDIT_MODE); each tool is one file of this folder.
#pragma once
#include "platform/windows.h"
#include <cstdint>

enum { LEFT, RIGHT };   // the button of a gesture

struct TOOLDEF {
    int16_t mode;             // its EDIT_MODE, TOOL_*
    UINT command;             // the menu command choosing it; 0 for Paste, which the Paste command enters
    const char *name;         // the history's name of a left-button gesture
    const char *rightName;    // ... and of a right-button gesture
    const char *status;       // the status bar's tool pane
    HCURSOR *cursor;          // over the map; nullptr: the arrow

    // Each may be nullptr. A press (cell -1 beyond the map; a left press with a letter held is a
    // pick-up instead); a move with the button held over a cell of the map; the release (for the
    // left button only without Shift or Z); a left release with Shift or Z held abandons the
    // gesture instead. hover sees every move over the window, buttons or not.
    void (*press)(HWND wnd, int button, WPARAM keys, int16_t cell);
    void (*move)(HWND wnd, int button, WPARAM keys, int16_t x, int16_t y, int16_t cell);
    void (*release)(HWND wnd, int button, WPARAM keys, int16_t x, int16_t y);
    void (*cancel)(int button, int16_t cell);
    void (*hover)(int16_t cell);

    // Called on every tool, current or not. begin: a press or release of the button; the tool
    // forgets its gesture of that button. lose: the pointer's path broke (Shift held, the pointer
    // left the map, a letter held): the next move of that button starts afresh.
    void (*begin)(int button);
    void (*lose)(int button);
};

// The entry of the current tool (the Edit tool's for a mode no tool has).
const TOOLDEF *CurrentTool();
// The entry of a mode or of the command choosing it, or nullptr.
const TOOLDEF *ToolOfMode(int16_t mode);
const TOOLDEF *ToolOfCommand(UINT command);
// The commands of the tools the menu offers, in the menu's order, and their count.
const UINT *ToolCommands(int *count);
// The status bar's text for a mode ("" for a mode no tool has).
const char *ToolStatusText(int16_t mode);

// begin and lose of every tool.
void BeginGestures(int button);
void LoseStrokes(int button);

// What the tools share: the tool bar redrawn when shown, and one tile placed and shown.
void RefreshToolBar();
void PlaceTile(HWND wnd, int16_t cell, int16_t set, int16_t tile);
