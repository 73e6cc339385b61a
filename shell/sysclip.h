// The system clipboard beside the internal one: Cut and Copy put the cells there too, Paste takes
// cells another editor put there, and the Paste item follows what the clipboard holds.
#pragma once

// After a Cut or Copy filled the internal clipboard.
void ExportClipboard();
// Before paste mode: takes the cells another running editor left on the system clipboard into the
// internal one. False (after a message, nothing changed) when the system clipboard holds anything
// else or a block that cannot be read; an empty system clipboard leaves the internal one to paste.
bool ImportClipboard();
// The system clipboard changed (WM_DRAWCLIPBOARD): the Paste item and button follow.
void ClipboardChanged();
