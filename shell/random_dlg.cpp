// The Random Level dialog: four choices become the generator's command line; the generator's
// level file is waited for, loaded as a new, unsaved map and removed again.
//
// The level file goes to BackupDir, the user's own state folder, not beside the program: the
// program's folder need not be writable. Its path must leave the parameter string within its 127
// characters (see MakeRandomLevel for a BackupDir too long for that).
#include "shell/random_dlg.h"
#include "display/view.h"
#include "levelfile/datafile.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "model/undo.h"
#include "shell/commands.h"
#include "shell/dlgfields.h"
#include "shell/filecmds.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/winmain.h"
#include "resources/dialogs/Random_Dlg.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

int16_t RandomWaitAttempts = 11;

namespace {

constexpr int POLL_MS = 25;   // how often the level file is looked for

void Warn(const char *text)
{
    MessageBox(MainWnd, text, APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

std::string InStartDir(const char *name) { return std::string(StartDir) + "/" + name; }

std::string LevelFilePath()
{
    return std::string(BackupDir[0] ? BackupDir : StartDir) + "/" + RANDOM_LEVEL_FILE;
}

const char *Choice(HWND dlg, int first, const char *a, const char *b, const char *c)
{
    if (IsDlgButtonChecked(dlg, first)) return a;
    if (IsDlgButtonChecked(dlg, first + 1)) return b;
    return c;
}

// The words in their order, each followed by one blank but the last; false when they would not
// fit in the room of the string (nothing is written past it).
bool BuildParameters(HWND dlg, const std::string &output, uint16_t seed, char *out)
{
    bool game = IsDlgButtonChecked(dlg, ID_GAME) != 0;
    std::string p = game ? "TYPE=GAME " : "TYPE=COMM ";
    p += Choice(dlg, ID_MAZEY_LOW, "MAZEY=LOW ", "MAZEY=MED ", "MAZEY=HIGH ");
    p += Choice(dlg, ID_STUFF_LOW, "STUFF=LOW ", "STUFF=MED ", "STUFF=HIGH ");
    if (game) p += Choice(dlg, ID_ACTORS_FEW, "ACTORS=FEW ", "ACTORS=NORMAL ", "ACTORS=MANY ");
    p += "NAME=" + output + " NUMLEVELS=1 SEED=" + std::to_string(seed);
    if (p.size() > RANDOM_PARAMETERS_MAX) return false;
    std::memcpy(out, p.c_str(), p.size() + 1);
    return true;
}

int Hundredths()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return int(now.tv_usec / 10000);
}

void CloseFinishedGenerator()
{
    if (HWND finished = FindWindow(nullptr, GENERATOR_FINISHED)) PostMessage(finished, WM_CLOSE, 0, 0);
}

/* Looks for the level file every POLL_MS, delivering messages in between so the windows stay
   alive, for RandomWaitAttempts seconds at most. A fast generator's level is taken at once. A
   quit request ends the wait and stays queued for the main loop. */
bool WaitForLevelFile(const std::string &path)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(RandomWaitAttempts);
    while (!FileExists(path.c_str())) {
        if (Clock::now() >= end) return false;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return FileExists(path.c_str()) != 0;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    return true;
}

// A load that failed part-way leaves a mixture of maps; the map from before the command (the
// undo snapshot) comes back, with its modified flag.
void RestoreMapBefore()
{
    if (!UndoActive) return;
    int16_t modified = DocModified;
    UndoMap();
    RestoreDocFlags(modified, MapSaved);
}

void TakeGeneratedLevel(const std::string &path)
{
    if (WaitForLevelFile(path) && LoadMapData(path.c_str(), 0) == 0) {
        MarkMapGenerated();
        strcpy(Map_File, "[No File]");
        strcpy(Map_Name, "[No Map]");
        STARTCELL_X = STARTCELL_Y = 0;
        InvalidateRect(EdWnd, nullptr, TRUE);
        return;
    }
    MessageBox(MainWnd, "Error loading map!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    RestoreMapBefore();
}

/* The level file goes to BackupDir. When that path would leave the parameter string longer than
   its room, a private folder of its own is made under /tmp for this one level and removed
   afterwards; only when that fails too is the level refused. */
void MakeRandomLevel(HWND dlg)
{
    std::string output = LevelFilePath(), privateFolder;
    const uint16_t seed = RandomSeed(Hundredths());
    char parameters[RANDOM_PARAMETERS_MAX + 1];
    bool fits = BuildParameters(dlg, output, seed, parameters);
    if (!fits) {
        char folder[] = "/tmp/VARN-XXXXXX";
        if (mkdtemp(folder)) {
            privateFolder = folder;
            fits = BuildParameters(dlg, privateFolder + "/" + RANDOM_LEVEL_FILE, seed, parameters);
            if (fits) output = privateFolder + "/" + RANDOM_LEVEL_FILE;
        }
    }
    EndDialog(dlg, 1);
    if (!fits) {
        if (!privateFolder.empty()) rmdir(privateFolder.c_str());
        char text[300];
        std::snprintf(text, sizeof text,
                      "The random level cannot be made: the path of its file, %s, is too long for the "
                      "generator's command line.",
                      output.c_str());
        Warn(text);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    CloseFinishedGenerator();
    // A file left by an earlier run would be taken for the new level.
    unlink(output.c_str());
    const std::string program = InStartDir(GENERATOR_PROGRAM);
    if (ShellExecute(MainWnd, nullptr, program.c_str(), parameters, nullptr, SW_SHOWMINIMIZED) <= 32) {
        Warn("Error creating random level.");
    } else {
        TakeGeneratedLevel(output);
        CloseFinishedGenerator();
        if (FileExists(output.c_str())) unlink(output.c_str());
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    if (!privateFolder.empty()) rmdir(privateFolder.c_str());
}

} // namespace

uint16_t RandomSeed(int hundredths)
{
    uint32_t s = uint32_t(uint64_t(hundredths) * 2147483648u / 100);
    uint32_t state = s & 0xFFFF;
    state = state * 22695477u + 1u;
    return uint16_t((state >> 16) & 0x7FFF);
}

BOOL RANDMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        CheckRadioButton(dlg, ID_GAME, ID_COMBAT, ID_GAME);
        CheckRadioButton(dlg, ID_MAZEY_LOW, ID_MAZEY_HIGH, ID_MAZEY_MED);
        CheckRadioButton(dlg, ID_STUFF_LOW, ID_STUFF_HIGH, ID_STUFF_MED);
        CheckRadioButton(dlg, ID_ACTORS_FEW, ID_ACTORS_MANY, ID_ACTORS_NORMAL);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: MakeRandomLevel(dlg); return TRUE;
        case IDCANCEL: EndDialog(dlg, 1); return TRUE;
        // No numbered topic of its own; the help search on the dialog's name finds its page.
        case ID_HELP: ShowHelpTopic(dlg, HELP_TOPIC_RANDOM); return TRUE;
        }
        break;
    }
    return FALSE;
}

int RandomLevelCommand(HWND)
{
    if (!FileExists(InStartDir(GENERATOR_PROGRAM).c_str())) {
        Warn("The program RANDVARN.EXE could not be found.  Make sure it is in the same directory as VARNMD.EXE "
             "and try again.");
        return -1;
    }
    if (!FileExists(FindDataFile(StartDir, GENERATOR_DATA).c_str())) {
        Warn("The file RANDVARN.QGN could not be found.  Make sure it is in the same directory as VARNMD.EXE and "
             "try again.");
        return -1;
    }
    if (!SaveChangesFirst("The current map has not been saved.  Save it now?")) return 0;
    UpdateUndoBeforeLoad();   // Undo brings back the map from before, in its own file and slot
    if (!RunDialog("Random_Dlg", RANDMAPPROC)) return -1;
    MinutesPassed = 0;
    return 1;
}
