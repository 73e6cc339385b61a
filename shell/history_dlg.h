// Redo, the History dialog, and the recording of every change the editing window makes.
#pragma once
#include "platform/windows.h"

// Around every message of the map editing window: what a change made by it is called (read
// before the message runs), and the note of the change once no mouse button is held any more.
const char *ChangeNameBefore(UINT msg, WPARAM wParam);
void NoteEditMessage(UINT msg, WPARAM wParam, const char *name);
// Names the gesture in progress otherwise than after its tool ("Move" for a dragged selection).
void NameGesture(const char *name);

// Redo (puts back the map from just before the last Undo); History... (goes to any recorded
// state). Both leave the repaint to the command's ending.
void RedoCommand();
void HistoryCommand();
// "Re&do" is greyed while there is nothing to redo.
void UpdateRedoItem();

BOOL HISTORYPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
