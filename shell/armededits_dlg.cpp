// Duplicate, Auto Link and Height Adjustment: each remembers what was typed for the whole run and
// sets the armed edit state on OK; out-of-range numbers keep the dialog open with nothing set.
#include "shell/armededits_dlg.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/undo.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/winmain.h"
#include "resources/dialogs/Duplicate_Dlg.h"
#include "resources/dialogs/Target_Dlg.h"
#include "resources/dialogs/HeightAdj_Dlg.h"


// --- Duplicate --------------------------------------------------------------------------------

constexpr int DUP_TEXT_MAX = 4;
// Starts at 5, which the dialog offers until another number has been read from it.
static int16_t DupNumber = 5;

// DUP_MODE 1 to 4 picks the direction named in the title; with another value the title stays as it
// was.
static void OpenDuplicate(HWND dlg)
{
    static const char *const captions[] = {"Duplicate Up", "Duplicate Down", "Duplicate Left", "Duplicate Right"};
    CenterDialog(dlg);
    if (DUP_MODE >= 1 && DUP_MODE <= 4)
        SetWindowText(dlg, captions[DUP_MODE - 1]);
    ShowDlgNumber(dlg, DUP_EDIT, DupNumber);
    SelectDlgText(dlg, DUP_EDIT);
}

BOOL DUPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenDuplicate(dlg);
        // FALSE tells the dialog manager not to move the focus to its default control.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            UpdateUndo();
            DupNumber = ReadDlgNumber(dlg, DUP_EDIT, DUP_TEXT_MAX);
            if (DupNumber < 2 || DupNumber > 127) {
                ShowNote("Duplicate value must be between 2 and 127.");
                return TRUE;
            }
            // DUP_COUNT is set after the range check, so a refused number or Cancel leaves the
            // armed count as it was.
            DUP_COUNT = DupNumber;
            CloseDlg(dlg, 0);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        case DUP_HELP:
            ShowHelpTopic(dlg, HELP_TOPIC_DUPLICATE);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- Auto Link --------------------------------------------------------------------------------

static int16_t LinkColumn = 0, LinkRow = 0;
// The box's state for the next opening, which an armed target overrides with true.
static bool UseLink = false;

// An armed target replaces the remembered cell; with TargInfo at 0 the last cell and box state are
// shown again. The column sits in the high byte and the row in the low one, so 0x0C05 means column
// 12, row 5. The casts to unsigned matter because a column of 128 or more makes TargInfo negative.
static void OpenAutoLink(HWND dlg)
{
    CenterDialog(dlg);
    if (TargInfo != 0) {
        LinkColumn = static_cast<int16_t>(InfoHighByte(static_cast<uint16_t>(TargInfo)));
        LinkRow = static_cast<int16_t>(InfoLowByte(static_cast<uint16_t>(TargInfo)));
        UseLink = true;
    }
    ShowDlgCell(dlg, LINK_X, LINK_Y, LinkColumn, LinkRow);
    CheckDlgBox(dlg, LINK_BOX, UseLink);
}

// With the box clear the link target is 0, which is off; so is a link to cell 0,0.
static void StoreAutoLink(HWND dlg)
{
    // When the cell cannot be read, the dialog stays open and TargInfo keeps its value.
    if (!ReadDlgCell(dlg, LINK_X, LINK_Y, &LinkColumn, &LinkRow))
        return;
    bool on = DlgBoxChecked(dlg, LINK_BOX);
    TargInfo = on ? static_cast<int16_t>(MakeLocation(LinkColumn, LinkRow)) : 0;
    CloseDlg(dlg, 0);
}

BOOL TARGETPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenAutoLink(dlg);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case LINK_BOX:
            // The choice is remembered here, at the click; StoreAutoLink reads the box but does
            // not update UseLink.
            UseLink = DlgBoxChecked(dlg, LINK_BOX);
            return TRUE;
        case IDOK:
            StoreAutoLink(dlg);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- Height Adjustment ------------------------------------------------------------------------

constexpr int HEIGHT_TEXT_MAX = 3;

// Story, fraction, story increment and fraction increment: as shown, and as of the last OK.
static int16_t Shown[4] = {0, 0, 0, 0};
// OpenHeights overwrites Shown with the current height but leaves this alone. If OK stored story 3
// and placements have moved it to 5, the dialog opens with 5 and the restore button brings back 3.
static int16_t Restore[4] = {0, 0, 0, 0};

// Relies on the four edit fields having consecutive ids from STORY_EDIT, in the order of the
// array; StoreHeights reads them the same way.
static void ShowHeights(HWND dlg, const int16_t numbers[4])
{
    for (int i = 0; i < 4; i++)
        ShowDlgNumber(dlg, STORY_EDIT + i, numbers[i]);
}

// The dialog shows the current height, which placements may have moved since the last OK.
static void OpenHeights(HWND dlg)
{
    CenterDialog(dlg);
    // A height other than zero counts as switched on. A negative story is shown as 0, the lowest
    // value StoreHeights accepts. The increments keep the numbers of the last OK.
    if (StoryAdj != 0 || FracAdj != 0) {
        UseHeight = 1;
        Shown[0] = StoryAdj < 0 ? 0 : StoryAdj;
        Shown[1] = FracAdj;
    }
    ShowHeights(dlg, Shown);
    if (UseHeight == 1)
        CheckDlgButton(dlg, HEIGHT_BOX, BST_CHECKED);
    else
        EnableDlgItem(dlg, INC_BOX, false);
    if (UseInc == 1)
        CheckDlgButton(dlg, INC_BOX, BST_CHECKED);
    if (GADAdj == 1)
        CheckDlgButton(dlg, GAD_BOX, BST_CHECKED);
    SelectDlgText(dlg, STORY_EDIT);
}

// The increment depends on the height, so clearing the height box also clears and disables the
// increment box. Ticking it enables that box again, and ticks it too if either increment field
// holds a number other than zero.
static void HeightBoxClicked(HWND dlg)
{
    if (!DlgBoxChecked(dlg, HEIGHT_BOX)) {
        CheckDlgButton(dlg, INC_BOX, BST_UNCHECKED);
        EnableDlgItem(dlg, INC_BOX, false);
        return;
    }
    EnableDlgItem(dlg, INC_BOX, true);
    if (ReadDlgNumber(dlg, STORY_INC_EDIT, HEIGHT_TEXT_MAX) != 0 || ReadDlgNumber(dlg, FRACTION_INC_EDIT, HEIGHT_TEXT_MAX) != 0)
        CheckDlgButton(dlg, INC_BOX, BST_CHECKED);
}

// Reads the four fields and checks story and fraction before changing any state, so a refused
// value leaves the armed height and both remembered sets untouched.
static void StoreHeights(HWND dlg)
{
    int16_t typed[4];
    for (int i = 0; i < 4; i++)
        typed[i] = ReadDlgNumber(dlg, STORY_EDIT + i, HEIGHT_TEXT_MAX);
    if (typed[0] < 0 || typed[0] > 14) {
        ShowNote("Story value must be between 0 and 14.");
        return;
    }
    if (typed[1] < 0 || typed[1] > 15) {
        ShowNote("Fraction value must be between 0 and 15.");
        return;
    }
    GADAdj = DlgBoxChecked(dlg, GAD_BOX) ? 1 : 0;
    // A clear box stores zeros in place of the typed numbers. Typing 3, 8, 1, 0 with the height
    // box ticked and the increment box clear arms story 3 and fraction 8 with both increments 0.
    bool height = DlgBoxChecked(dlg, HEIGHT_BOX), inc = DlgBoxChecked(dlg, INC_BOX);
    UseHeight = height ? 1 : 0;
    StoryAdj = height ? typed[0] : 0;
    FracAdj = height ? typed[1] : 0;
    UseInc = inc ? 1 : 0;
    StoryInc = inc ? typed[2] : 0;
    FracInc = inc ? typed[3] : 0;
    // The typed numbers are kept even where a clear box stored zero, so they are there to be
    // switched on next time.
    for (int i = 0; i < 4; i++)
        Shown[i] = Restore[i] = typed[i];
    CloseDlg(dlg, 0);
}

BOOL HEIGHTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenHeights(dlg);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case HEIGHT_BOX:
            HeightBoxClicked(dlg);
            return TRUE;
        case RESTORE_BUTTON:
            // Fills in the fields and nothing else; the armed height changes when OK is pressed.
            ShowHeights(dlg, Restore);
            return TRUE;
        case IDOK:
            StoreHeights(dlg);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        case HEIGHT_HELP:
            ShowHelpTopic(dlg, HELP_TOPIC_HEIGHTADJ);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
