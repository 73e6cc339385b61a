// Test play. The copy the game gets is written into a private folder of its own (mkdtemp, mode
// 0700) under $TMPDIR or /tmp, so the user's file stays untouched and the map stays modified; the
// game is started with each argument as one word, never through a shell, and not waited for.
#include "shell/testplay.h"
#include "model/playcopy.h"
#include "model/document.h"
#include "model/editstate.h"
#include "shell/dlgfields.h"
#include "shell/filecmds.h"
#include "shell/globals.h"
#include "shell/keycursor.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/dialogs/TestPlay_Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char *PROGRAM_KEY = "TestPlayProgram";
constexpr const char *ARGUMENTS_KEY = "TestPlayArguments";
// The program and argument line hold a path of any length the system allows.
constexpr int SETTING_SIZE = PATH_ROOM;

// MakePlayFolder adds a name here only after mkdtemp made the folder, so the recursive delete in
// RemovePlayFolders reaches nothing but folders of this run.
std::vector<std::string> PlayFolders;   // made by this run, removed at the next play and at the end

// The fallback stands in only when ReadKey fails. A key that holds an empty text gives "", so a
// cleared argument line stays empty instead of turning back into the default.
std::string Setting(const char *key, const char *fallback)
{
    char text[SETTING_SIZE];
    if (!ReadKey(key, text, sizeof text)) return fallback;
    return text;
}

// One pass from left to right over a single word. Inserted text is not scanned again, so a "%x"
// inside the file's path survives, and "%%f" gives "%f", not the path.
std::string Replaced(const std::string &word, const std::string &file, int slot, int x, int y)
{
    std::string out;
    for (size_t i = 0; i < word.size(); i++) {
        // A "%" at the end of the word has no letter after it and is copied as it is; this test
        // also keeps the ++i below inside the word.
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        switch (word[++i]) {
        case 'f': out += file; break;
        case 'm': out += std::to_string(slot); break;
        case 'x': out += std::to_string(x); break;
        case 'y': out += std::to_string(y); break;
        case '%': out += '%'; break;
        // An unknown letter keeps its percent sign: "%q" stays "%q".
        default: out += '%', out += word[i]; break;
        }
    }
    return out;
}

// Gives the new folder's path, or "" when it cannot be made. A TMPDIR that is set but empty counts
// as unset.
std::string MakePlayFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/VARN-play-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so from here on the pattern is the
    // real path.
    if (!mkdtemp(pattern.data())) return "";
    PlayFolders.push_back(pattern);
    return pattern;
}

// The cell the game starts at: the one asked for, else the map's first player spawn, else 0,0.
void StartCell(int16_t from, int *x, int *y)
{
    // A negative cell means none was asked for. The loop runs only while that holds, so a given
    // cell skips the search and the first spawn found ends it.
    int cell = from;
    for (int n = 0; cell < 0 && n < PLANE_WORDS; n++)
        if (IsPlayerSpawn(hFGPlane[n])) cell = n;
    *x = cell < 0 ? 0 : cell % TTLCELLS_X;
    *y = cell < 0 ? 0 : cell / TTLCELLS_X;
}

void Warn(const char *text) { MessageBox(MainWnd, text, APP_CAPTION, MB_OK | MB_ICONEXCLAMATION); }

void Browse(HWND dlg)
{
    // The field's present text goes in as the dialog's first choice; on Cancel the field is left
    // alone.
    char path[SETTING_SIZE] = "";
    GetDlgItemText(dlg, ID_PROGRAM, path, sizeof path);
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dlg;
    // Pairs of label and pattern, each ended by a NUL; the literal's own closing NUL makes the
    // second one that ends the list.
    ofn.lpstrFilter = "All (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = "Game Program";
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (GetOpenFileName(&ofn)) SetDlgItemText(dlg, ID_PROGRAM, path);
}

void StoreSettings(HWND dlg)
{
    char program[SETTING_SIZE] = "", arguments[SETTING_SIZE] = "";
    GetDlgItemText(dlg, ID_PROGRAM, program, sizeof program);
    GetDlgItemText(dlg, ID_ARGUMENTS, arguments, sizeof arguments);
    // On a failed write the dialog stays open, so what was typed is not lost.
    if (!WriteKey(PROGRAM_KEY, program) || !WriteKey(ARGUMENTS_KEY, arguments)) {
        Warn("The test play settings could not be stored.");
        return;
    }
    CloseDlg(dlg, 0);
}

} // namespace

// The line is split before anything is replaced, which is why blanks in the file's path cannot
// break a word. With file "/tmp/a b", the line -m %m "%f" gives three words: -m, the slot number
// and /tmp/a b. A quote left open runs to the end of the line.
std::vector<std::string> PlayArguments(const char *line, const std::string &file, int slot, int x, int y)
{
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that a pair of quotes with nothing between them
    // still counts as an empty argument.
    bool inWord = false, quoted = false;
    for (const char *p = line ? line : ""; *p; p++) {
        if (*p == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (inWord) words.push_back(Replaced(word, file, slot, x, y));
            word.clear();
            inWord = false;
        } else {
            word += *p;
            inWord = true;
        }
    }
    // The last word has no blank behind it to push it.
    if (inWord) words.push_back(Replaced(word, file, slot, x, y));
    return words;
}

void RemovePlayFolders()
{
    for (const std::string &folder : PlayFolders) {
        // With an error code remove_all reports a failed delete instead of throwing, so one
        // stubborn folder does not keep the others from being removed.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PlayFolders.clear();
}

// The steps that may end the command without a play (no program, no cell, errors in the map) come
// first; until they are passed, the folder of the last play is left in place.
void TestPlayCommand(HWND wnd, bool fromHere)
{
    std::string program = Setting(PROGRAM_KEY, "");
    // With no program stored the settings dialog is shown and the key read again, since OK also
    // accepts an empty field; still empty, the command ends quietly.
    if (program.empty() && (!TestPlaySettingsCommand() || (program = Setting(PROGRAM_KEY, "")).empty())) return;
    // -1 stands for no chosen cell, both for WritePlayCopy and for StartCell, which then looks for
    // the player spawn.
    const int16_t here = fromHere ? HereCell() : int16_t(-1);
    if (fromHere && here < 0) {
        ShowNote("Point at the cell of the map the game should start at (or place the keyboard cursor there with Alt+arrow keys), then choose Test Play from Here again.");
        return;
    }
    if (!MayGoOnWithErrors(wnd, "The current map contains errors and/or warnings.  Do you want to play it anyway?"))
        return;
    RemovePlayFolders();
    const std::string folder = MakePlayFolder();
    char text[2 * SETTING_SIZE];
    if (folder.empty()) {
        Warn("The map could not be test played: no temporary folder could be made for its level file.");
        return;
    }
    std::string file;
    int16_t slot = 0;
    if (WritePlayCopy(folder.c_str(), here, &file, &slot) != 0) {
        std::snprintf(text, sizeof text, "The map could not be test played: its level file could not be written into %s: %s.",
                      folder.c_str(), PlayCopyError());
        Warn(text);
        return;
    }
    int x = 0, y = 0;
    StartCell(here, &x, &y);
    const std::vector<std::string> words =
        PlayArguments(Setting(ARGUMENTS_KEY, DEFAULT_PLAY_ARGUMENTS).c_str(), file, slot, x, y);
    // These pointers borrow the text of words, which must stay alive and unchanged until
    // StartProgram returns.
    std::vector<const char *> arguments;
    for (const std::string &w : words) arguments.push_back(w.c_str());
    // "/games/run" gives "/games"; a bare "run" has no parent, and StartProgram then gets a null
    // folder.
    const std::filesystem::path where = std::filesystem::path(program).parent_path();
    char reason[256] = "";
    if (!StartProgram(program.c_str(), arguments.data(), int(arguments.size()),
                      where.empty() ? nullptr : where.c_str(), reason, sizeof reason)) {
        std::snprintf(text, sizeof text, "The game program %s could not be started: %s.", program.c_str(), reason);
        Warn(text);
    }
}

bool TestPlaySettingsCommand() { return RunDialog("TestPlay_Dlg", TESTPLAYPROC); }

BOOL TESTPLAYPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        SetDlgItemText(dlg, ID_PROGRAM, Setting(PROGRAM_KEY, "").c_str());
        SetDlgItemText(dlg, ID_ARGUMENTS, Setting(ARGUMENTS_KEY, DEFAULT_PLAY_ARGUMENTS).c_str());
        SelectDlgText(dlg, ID_PROGRAM);
        // FALSE here keeps the dialog manager from setting its default focus over the field
        // selected above.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_BROWSE: Browse(dlg); return TRUE;
        case IDOK: StoreSettings(dlg); return TRUE;
        case IDCANCEL: CloseDlg(dlg, 1); return TRUE;
        }
        break;
    }
    return FALSE;
}
