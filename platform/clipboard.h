// The system clipboard, shared with every other program of the desktop: data under a MIME type of
// the program's own together with a plain-text version, and the news that its contents changed.
#pragma once
#include "platform/windows.h"

// Sent (posted) to the clipboard viewer whenever the clipboard's contents change, whoever changed them.
constexpr UINT WM_DRAWCLIPBOARD = 0xB0;

// What the clipboard holds, as ClipboardHolds answers.
enum : int { CLIPBOARD_EMPTY = 0, CLIPBOARD_HOLDS = 1, CLIPBOARD_OTHER = 2 };

// Replaces the clipboard's contents: size bytes of data under mimeType, and text (may be null) as
// plain text. FALSE when there is no clipboard (no display).
BOOL SetClipboardContents(LPCSTR mimeType, const void *data, DWORD size, LPCSTR text);
// CLIPBOARD_HOLDS when data under mimeType is there, CLIPBOARD_OTHER for anything else (text,
// pictures), CLIPBOARD_EMPTY for nothing at all or no clipboard.
int ClipboardHolds(LPCSTR mimeType);
// Copies at most size bytes of the data under mimeType into buffer and returns the data's whole
// size (0 when there is none), so a caller can tell a block larger than it takes.
DWORD GetClipboardContents(LPCSTR mimeType, void *buffer, DWORD size);
// TRUE while the clipboard still holds what this program itself put there last.
BOOL ClipboardIsOurs();
// wnd gets WM_DRAWCLIPBOARD from now on (one viewer; null stops). Returns the previous viewer.
HWND SetClipboardViewer(HWND wnd);
