// The system clipboard of map cells: our own MIME type for editors, a text for everyone else.
#include "shell/sysclip.h"
#include "display/rangedraw.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/clipcells.h"
#include "model/editstate.h"
#include "platform/clipboard.h"
#include "resources/menu.h"
#include "shell/globals.h"

#include <vector>

void ExportClipboard()
{
    std::string bytes = EncodeClipCells();
    if (bytes.empty())
        return;
    SetClipboardContents(CELLS_MIME_TYPE, bytes.data(), DWORD(bytes.size()), ClipCellsText().c_str());
}

static bool Refuse(const char *text)
{
    MessageBox(MainWnd, text, APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

/* What this editor put on the system clipboard itself is already on the internal one, perhaps
   newer (a flip fills only the internal one), so only another program's block is taken. */
bool ImportClipboard()
{
    int holds = ClipboardHolds(CELLS_MIME_TYPE);
    if (holds == CLIPBOARD_EMPTY || (ClipboardIsOurs() && CellsOnClipboard > 0))
        return true;
    if (holds == CLIPBOARD_OTHER)
        return Refuse("The clipboard holds no map cells to paste.");
    std::vector<uint8_t> bytes(CELLS_MAX_BYTES);
    DWORD size = GetClipboardContents(CELLS_MIME_TYPE, bytes.data(), DWORD(bytes.size()));
    int16_t result = size > bytes.size() ? int16_t(CELLS_OVERSIZED) : ReadClipCells(bytes.data(), size);
    if (result == CELLS_OVERSIZED)
        return Refuse("The map cells on the clipboard are more than a map holds; nothing was pasted.");
    if (result == CELLS_MALFORMED)
        return Refuse("The map cells on the clipboard cannot be read; nothing was pasted.");
    if (result == CELLS_NO_MEMORY)
        return Refuse("Could not allocate memory for copy buffer.");
    return true;
}

void ClipboardChanged()
{
    if (!RangeSelect)
        EnableMenuItem(GetMenu(MainWnd), IDM_PASTE, MF_BYCOMMAND | (PasteAvailable() ? MF_ENABLED : MF_GRAYED));
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
}
