// What the engine tells the world outside it: a message for the user, the map or the document
// changed, the current tile changed, the clipboard was filled, a line for the Error List.
//
// The backend is chosen at link time: every program links exactly one file defining these
// functions, so the engine never learns who listens. The editor's is shell/enginenotify.cpp
// (added by varncore to every program linking it), varntool's and the generator's
// cli/stderrnotify.cpp. A program linking none does not link.
#pragma once
#include "platform/wintypes.h"
#include <cstdint>

// Caption of the program's message boxes.
inline constexpr const char *APP_CAPTION = "Tessellor";

// Kinds of message: a warning and a notice are acknowledged, a question is answered yes or no.
constexpr int16_t NOTE_WARNING = 1;
constexpr int16_t NOTE_INFO = 2;
constexpr int16_t NOTE_QUESTION = 3;

// Shows text to the user. Returns 1 when a question was answered yes, else 0.
int16_t NotifyMessage(const char *text, const char *caption, int16_t kind);

// The cells of the map inside cells (columns left..right-1, rows top..bottom-1) changed;
// nullptr: the whole map changed.
void NotifyMapChanged(const RECT *cells);

// The document became modified (DocModified went from 0 to 1).
void NotifyDocModified();

// The current tile (CurSet, CurTile) or the sheet shown (Current_SET) changed.
void NotifyTileChanged();

// The clipboard received cells: pasting is possible.
void NotifyClipboardFilled();

// Adds a line to the Error List window list. Returns 0, or -1 (adding nothing) when list is no
// window.
int16_t NotifyErrorLine(HWND list, const char *text);
