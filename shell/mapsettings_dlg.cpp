// Map Settings: the settings cells of row 0 shown as numbers and ticks, and written back by OK
// through ApplyMapSettings, which checks the ranges first.
#include "analysis/mapsettings.h"
#include "model/editstate.h"
#include "resources/menu.h"
#include "shell/analysis_dlg.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/winmain.h"
#include "resources/dialogs/MapSettings_Dlg.h"


// Each number field and its place in the settings.
struct SETTINGFIELD {
    int id;
    // A pointer to member, so that one loop can fill all the controls and another can read them
    // back.
    int16_t MAPSETTINGS::*value;
};
// The first entry is also the field whose text is selected when the dialog opens.
static const SETTINGFIELD Fields[] = {
    {FLOOR_EDIT, &MAPSETTINGS::floor},       {CEILING_EDIT, &MAPSETTINGS::ceiling},
    {BRIGHTNESS_EDIT, &MAPSETTINGS::brightness}, {FADE_EDIT, &MAPSETTINGS::fadeRate},
    {LEVEL_HEIGHT_EDIT, &MAPSETTINGS::levelHeight}, {SKY_HEIGHT_EDIT, &MAPSETTINGS::skyHeight},
    {SONG_NUMBER_EDIT, &MAPSETTINGS::song},
};
static const SETTINGFIELD Boxes[] = {
    {WALLS_BOX, &MAPSETTINGS::lightOnWalls}, {FOG_BOX, &MAPSETTINGS::fog},
    {LIGHTNING_BOX, &MAPSETTINGS::lightning}, {SAFE_BOX, &MAPSETTINGS::safeMode},
};

// False when the user, warned that the cells do not conform, chose Cancel.
static bool OpenSettings(HWND dlg)
{
    // The warning appears only when MapConforms fails. Cancel returns before any field is filled,
    // and EDITMAPPROC then closes the dialog.
    if (!MapConforms() && MessageBox(MainWnd, NonConformingText, APP_CAPTION, MB_OKCANCEL | MB_ICONSTOP) != IDOK)
        return false;
    CenterDialog(dlg);
    MAPSETTINGS s{};
    ReadMapSettings(&s);
    for (const SETTINGFIELD &f : Fields)
        ShowDlgNumber(dlg, f.id, s.*f.value);
    // Any value but 0 shows as a tick, and StoreSettings writes a tick as 1: a 2 read here would
    // go back as 1.
    for (const SETTINGFIELD &b : Boxes)
        CheckDlgBox(dlg, b.id, s.*b.value != 0);
    SelectDlgText(dlg, Fields[0].id);
    return true;
}

static void StoreSettings(HWND dlg)
{
    // Starts zeroed, so a member listed in neither table reaches ApplyMapSettings as 0; a new
    // setting needs a table entry as well as a control.
    MAPSETTINGS s{};
    for (const SETTINGFIELD &f : Fields)
        s.*f.value = ReadDlgNumber(dlg, f.id, SETTING_TEXT_MAX);
    for (const SETTINGFIELD &b : Boxes)
        s.*b.value = DlgBoxChecked(dlg, b.id) ? 1 : 0;
    // Any result but 0 leaves the dialog open with the entries as typed, so they can be corrected.
    if (ApplyMapSettings(&s) == 0)
        CloseDlg(dlg, 0);
}

BOOL EDITMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        if (!OpenSettings(dlg)) {
            CloseDlg(dlg, 1);
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // The button ids and the menu commands from IDM_SET_BG1 on must run in the same order: the
        // third button, offset 2, sends IDM_SET_BG1 + 2. SendMessage returns once the editing
        // window has handled it, and the dialog stays open.
        if (id >= FIRST_SET_BUTTON && id <= LAST_SET_BUTTON) {
            SendMessage(EdWnd, WM_COMMAND, IDM_SET_BG1 + (id - FIRST_SET_BUTTON), 0);
            return TRUE;
        }
        switch (id) {
        case WALLS_BOX:
            // Walls and fog exclude each other: ticking one clears the other, while unticking
            // changes nothing else. CheckDlgButton sends no click message, so the two cases do not
            // set each other off.
            if (DlgBoxChecked(dlg, WALLS_BOX))
                CheckDlgButton(dlg, FOG_BOX, BST_UNCHECKED);
            return TRUE;
        case FOG_BOX:
            if (DlgBoxChecked(dlg, FOG_BOX))
                CheckDlgButton(dlg, WALLS_BOX, BST_UNCHECKED);
            return TRUE;
        case IDOK:
            StoreSettings(dlg);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        case SETTINGS_HELP:
            ShowHelpTopic(dlg, HELP_TOPIC_MAPSETTINGS);
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}
