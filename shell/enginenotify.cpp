// The editor's side of model/notify.h: engine news become message boxes, repaints of the editing
// and palette windows, the title, the status bar's tile pane and the Edit menu.
#include "model/notify.h"
#include "analysis/errors.h"
#include "display/bars.h"
#include "display/dimplanes.h"
#include "display/grid.h"
#include "resources/menu.h"
#include "shell/editwnd.h"
#include "shell/globals.h"
#include "resources/dialogs/ErrorList_Dlg.h"

// Only a question can return 1, and only when Yes is chosen; the other kinds show a single OK
// button, so they return 0. An unknown kind gets the exclamation icon.
int16_t NotifyMessage(const char *text, const char *caption, int16_t kind)
{
    UINT type = MB_OK | MB_ICONEXCLAMATION;
    if (kind == NOTE_INFO)
        type = MB_OK | MB_ICONINFORMATION;
    else if (kind == NOTE_QUESTION)
        type = MB_YESNO | MB_ICONQUESTION;
    return MessageBox(MainWnd, text, caption, type) == IDYES ? 1 : 0;
}

// The rectangle counts cells, not pixels, and its right and bottom are exclusive: left 3 and right
// 5 mean columns 3 and 4. Null repaints the whole window.
void NotifyMapChanged(const RECT *cells)
{
    if (!cells) {
        InvalidateRect(EdWnd, nullptr, TRUE);
        return;
    }
    const RECT first = CellRect(cells->left, cells->top);
    // The last cell inside the exclusive bounds; its right and bottom edges close the pixel area.
    const RECT last = CellRect(int16_t(cells->right - 1), int16_t(cells->bottom - 1));
    const RECT area = {first.left, first.top, last.right, last.bottom};
    InvalidateRect(EdWnd, &area, TRUE);
}

void NotifyDocModified() { UpdateMainTitle(); }

void NotifyTileChanged()
{
    InvalidateRect(PalWnd, nullptr, TRUE);
    UpdateStatusBar(0, 3);
    FollowHighlightedPlane();
}

void NotifyClipboardFilled() { EnableMenuItem(GetMenu(MainWnd), IDM_PASTE, MF_BYCOMMAND | MF_ENABLED); }

// The handle is the dialog holding the list box, not the box itself. Null or a destroyed window
// gives -1 and adds nothing.
int16_t NotifyErrorLine(HWND list, const char *text)
{
    if (!list || !IsWindow(list))
        return -1;
    SendDlgItemMessage(list, ERROR_LIST_BOX, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return 0;
}
