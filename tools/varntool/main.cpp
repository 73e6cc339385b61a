// varntool: the command-line companion of the editor for level authors and scripts. Every command
// runs on the same engine as the editor: the same loader, saver, checker and counts.
//
// Exit status: 0 done (check, fix: no problems), 1 check found (fix left) problems, 2 bad arguments or a file
// that cannot be used.
#include "tools/varntool/common.h"
#include "tools/varntool/demo.h"
#include "tools/varntool/diff.h"
#include "tools/varntool/help.h"
#include "tools/varntool/jsonmap.h"
#include "tools/varntool/render.h"
#include "tools/varntool/view.h"

#include "analysis/errors.h"
#include "analysis/quickfix.h"
#include "analysis/stats.h"
#include "levelfile/datafile.h"
#include "model/document.h"
#include "levelfile/filesize.h"
#include "levelfile/format.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/decimal.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/undo.h"
#include "randvarn/generate.h"
#include "randvarn/qgn.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <string>
#include <vector>

int Fail(const char *format, const char *a, const char *b)
{
    std::fprintf(stderr, "varntool: ");
    std::fprintf(stderr, format, a, b);
    std::fprintf(stderr, "\n");
    return EXIT_BAD;
}

int UsageError(const char *why)
{
    std::fprintf(stderr, "varntool: %s\n\n", why);
    PrintUsage(stderr);
    return EXIT_BAD;
}

bool ReadList(const char *path, char names[MAP_SLOTS][24])
{
    if (!FileExists(path)) {
        Fail("%s: no such file", path);
        return false;
    }
    if (ReadMapList(path, names) != 0) {
        Fail("%s: not a level file (unreadable, too short or not version 257)", path);
        return false;
    }
    return true;
}

// Loads a map into the planes as the editor's Open does: a loaded map is neither empty nor
// modified, so the checker looks at its cells.
bool LoadSlot(const char *path, int16_t slot)
{
    char names[MAP_SLOTS][24];
    if (!ReadList(path, names)) return false;
    ClearMap();
    if (LoadMapData(path, slot) != 0) {
        Fail("%s: the map in slot %s cannot be read", path, std::to_string(slot).c_str());
        return false;
    }
    if (std::strlen(path) >= sizeof Map_File) {
        Fail("%s: the path is too long", path);
        return false;
    }
    std::snprintf(Map_File, sizeof Map_File, "%s", path);
    std::snprintf(Map_Name, sizeof Map_Name, "%s", names[slot]);
    Map_Num = slot;
    MarkMapLoaded();
    return true;
}

bool LoadUsedSlot(const char *path, int16_t slot)
{
    if (!LoadSlot(path, slot)) return false;
    if (MapExists(path, slot)) return true;
    Fail("%s: slot %s holds no map", path, std::to_string(slot).c_str());
    return false;
}

int SaveIntoSlot(const char *path, int16_t slot)
{
    const bool created = !FileExists(path);
    if (created && CreateMapFile(path) != 0) return Fail("%s: cannot be created (%s)", path, MapFileError());
    char names[MAP_SLOTS][24];
    if (!ReadList(path, names)) return EXIT_BAD;
    if (WriteMapData(path, slot) != 0) {
        const std::string what = "saving into slot " + std::to_string(slot) + " failed (" + MapFileError() +
                                 (created ? "); the file was not created" : "); the file is unchanged");
        if (created) unlink(path);
        return Fail("%s: %s", path, what.c_str());
    }
    return 0;
}

namespace {

int CommandNew(const char *path)
{
    if (FileExists(path)) return Fail("%s: exists already; it is left as it is", path);
    if (CreateMapFile(path) != 0) return Fail("%s: cannot be created (%s)", path, MapFileError());
    return 0;
}

} // namespace

/*
 * A name as one printable line: control characters (C0, DEL and C1) become escapes, so a name
 * can neither break the list's line-a-slot order nor send commands to the terminal; the backslash
 * is escaped too, so every line reads back to exactly one name. Other bytes pass as stored.
 */
std::string PrintableName(const char *name)
{
    static const char named[] = "abtnvfr";   // \a to \r
    std::string out;
    for (const char *p = name; *p; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= '\a' && c <= '\r') {
            out += '\\';
            out += named[c - '\a'];
        } else if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

namespace {

int CommandList(const char *path)
{
    char names[MAP_SLOTS][24];
    if (!ReadList(path, names)) return EXIT_BAD;
    for (auto &name : names) std::printf("%s\n", PrintableName(name).c_str());
    return 0;
}

int CommandCheck(const char *path, int16_t slot)
{
    if (!LoadSlot(path, slot)) return EXIT_BAD;
    std::vector<ERRORENTRY> found;
    int count = LocateErrorsEx(nullptr, &found);
    char text[ERROR_TEXT_SIZE];
    for (const ERRORENTRY &e : found) {
        ErrorEntryText(e.kind, e.message, e.cell, text);
        std::printf("%s\n", text);
    }
    if (count > int(found.size())) {
        UnlistedProblemsText(count - int(found.size()), text);
        std::printf("%s\n", text);
    }
    std::printf("Number of Problems Found: %d\n", count);
    return count == 0 ? 0 : EXIT_PROBLEMS;
}

/* The editor's quick fixes, all of them, saved as the editor saves (through a temporary file
   beside the level file). A new player spawn goes as near the middle of the map as it can. */
int CommandFix(const char *path, int16_t slot, int optionCount, char **options)
{
    bool dryRun = false;
    for (int i = 0; i < optionCount; i++) {
        if (std::strcmp(options[i], "--dry-run") != 0)
            return UsageError(("unknown option \"" + std::string(options[i]) + "\"").c_str());
        dryRun = true;
    }
    if (!LoadUsedSlot(path, slot)) return EXIT_BAD;
    std::vector<ERRORENTRY> fixed;
    FixEverything(int16_t(CellIndex(TTLCELLS_X / 2, TTLCELLS_Y / 2)), &fixed);
    char text[ERROR_TEXT_SIZE];
    for (const ERRORENTRY &e : fixed) {
        ErrorEntryText(e.kind, e.message, e.cell, text);
        std::printf("fixed: %s\n", text);
    }
    if (!dryRun && !fixed.empty() && WriteMapData(path, slot) != 0)
        return Fail("%s: saving the fixed map failed (%s); the file is unchanged", path, MapFileError());
    return LocateErrors(nullptr) == 0 ? 0 : EXIT_PROBLEMS;
}

int CommandInfo(const char *path, int16_t slot)
{
    if (!LoadSlot(path, slot)) return EXIT_BAD;
    MAPSTATS stats;
    GetMapInfo(&stats);
    for (const MAPINFOFIELD &field : MapInfoFields)
        std::printf("%s %u\n", field.label, static_cast<unsigned>(stats.*field.counter));
    return 0;
}

int CommandDump(const char *path, int16_t slot)
{
    if (!LoadSlot(path, slot)) return EXIT_BAD;
    const char *titles[3] = {"background", "foreground", "information"};
    const uint16_t *planes[3] = {hBGPlane, hFGPlane, hInfoPlane};
    std::string line;
    for (int p = 0; p < 3; p++) {
        std::printf("%s\n", titles[p]);
        for (int row = 0; row < TTLCELLS_Y; row++) {
            line.clear();
            for (int column = 0; column < TTLCELLS_X; column++) {
                char word[6];
                std::snprintf(word, sizeof word, column ? " %04x" : "%04x",
                              planes[p][CellIndex(column, row)]);
                line += word;
            }
            std::printf("%s\n", line.c_str());
        }
    }
    return 0;
}

// The map is loaded before the target is touched, so a source that cannot be read never leaves
// a new, empty target file behind.
int CommandCopy(const char *source, int16_t sourceSlot, const char *target, int16_t targetSlot)
{
    if (!LoadUsedSlot(source, sourceSlot)) return EXIT_BAD;
    return SaveIntoSlot(target, targetSlot);
}

int CommandDelete(const char *path, int16_t slot)
{
    char names[MAP_SLOTS][24];
    if (!ReadList(path, names)) return EXIT_BAD;
    if (!MapExists(path, slot)) return Fail("%s: slot %s holds no map", path, std::to_string(slot).c_str());
    if (ClearUsedFlag(path, slot) != 0) return Fail("%s: cannot be written (%s)", path, MapFileError());
    return 0;
}

/* A generated map into a slot, through the generator's own code and its data file RANDVARN.QGN
   beside this program (or in the data folder of the installation). The level is built before the file is touched. */
int CommandRandom(const char *path, int16_t slot, char **words, int count)
{
    RANDPARAMS params;
    params.seed = uint16_t(std::time(nullptr) % 32768);
    bool seeded = false;
    char error[300];
    for (int i = 0; i < count; i++) {
        if (TakeRandomWord(words[i], &params, error, sizeof error) != 0) return UsageError(error);
        seeded = seeded || std::strncmp(words[i], "SEED=", 5) == 0;
    }
    const std::string data = FindDataFile(ProgramFolder(), QGN_FILE);
    static QGNDATA qgn;
    if (ReadQGN(data.c_str(), &qgn, error, sizeof error) != 0) return Fail("%s", error);
    if (GenerateLevel(&params, &qgn, hBGPlane, hFGPlane, hInfoPlane, &PWallFlag, nullptr, error, sizeof error) != 0)
        return Fail("%s", error);
    std::snprintf(Map_Name, sizeof Map_Name, "Random %u", unsigned(params.seed));
    if (int status = SaveIntoSlot(path, slot)) return status;
    if (!seeded) std::printf("SEED=%u\n", unsigned(params.seed));
    return 0;
}

int CommandDemo(const char *path)
{
    if (FileExists(path)) return Fail("%s: exists already; it is left as it is", path);
    if (CreateMapFile(path) != 0) return Fail("%s: cannot be created (%s)", path, MapFileError());
    if (WriteDemoMaps(path) != 0) {
        const std::string why = MapFileError();
        unlink(path);
        return Fail("%s: writing the demo maps failed (%s); the file was not created", path, why.c_str());
    }
    return 0;
}

struct COMMAND {
    const char *name;
    int arguments;   // after the command name
    bool options = false;   // more arguments may follow: options
    bool slotted = true;    // FILE SLOT pairs (every second argument is a slot)
};

// The usage of each is in help.cpp.
const COMMAND Commands[] = {
    {"new", 1},    {"list", 1},   {"check", 2},  {"info", 2},
    {"dump", 2},   {"copy", 4},   {"delete", 2}, {"demo", 1},
    {"render", 3, true},          {"thumbnail", 3, false, false},
    {"random", 2},
    {"fix", 2, true},             {"view", 3, true},
    {"diff", 4, true, false},     {"export", 3}, {"import", 3, false, false},
};

int CommandRender(const char *path, int16_t slot, const char *out, int optionCount, char **options)
{
    if (!LoadUsedSlot(path, slot)) return EXIT_BAD;
    return RenderLoadedMap(out, optionCount, options);
}

int CommandView(const char *path, int16_t slot, const char *out, int optionCount, char **options)
{
    if (!LoadUsedSlot(path, slot)) return EXIT_BAD;
    return ViewLoadedMap(out, optionCount, options);
}

/* The first map of the file, SIZE pixels square: the file manager asks for the size it shows. A
   file without a map gives no thumbnail. */
int CommandThumbnail(const char *path, const char *out, const char *size)
{
    char names[MAP_SLOTS][24];
    if (!ReadList(path, names)) return EXIT_BAD;
    int16_t slot = FirstUsedSlot(path);
    if (slot < 0) return Fail("%s: holds no map", path);
    if (!LoadSlot(path, slot)) return EXIT_BAD;
    return RenderThumbnail(out, size);
}

} // namespace

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    if (argc < 2) return UsageError("no command given");
    if (int status = AnswerHelp(argc, argv); status >= 0) return status;
    std::string name = argv[1];
    const COMMAND *command = nullptr;
    for (const COMMAND &c : Commands)
        if (name == c.name) command = &c;
    if (!command) return UsageError(("unknown command \"" + name + "\"").c_str());
    // random takes up to five words after its file and slot.
    const bool words = name == "random" && argc - 2 > 2 && argc - 2 <= 7;
    const bool options = command->options && argc - 2 > command->arguments;
    // git's diff driver passes seven arguments, or the path alone for an unmerged file; diff checks them.
    const bool git = name == "diff" && argc > 2 && std::strcmp(argv[2], "--git") == 0;
    if (argc - 2 != command->arguments && !words && !options && !git)
        return UsageError((std::string("wrong number of arguments; expected: varntool ") + CommandUsage(command->name)).c_str());

    char **args = argv + 2;
    // Slots follow their files: FILE SLOT, or SRC SLOT DST SLOT.
    int16_t slots[2] = {0, 0};
    for (int k = 1; command->slotted && k < command->arguments; k += 2)
        if (!ParseSlot(args[k], &slots[k / 2]))
            return UsageError(("bad slot \"" + std::string(args[k]) + "\"; a slot is 0 to 99").c_str());
    const int16_t slot = slots[0], slot2 = slots[1];

    if (AllocateMap() != 0) return Fail("not enough memory for the map");
    if (AllocUndo() != 0) UndoActive = 0;

    if (name == "new") return CommandNew(args[0]);
    if (name == "list") return CommandList(args[0]);
    if (name == "check") return CommandCheck(args[0], slot);
    if (name == "info") return CommandInfo(args[0], slot);
    if (name == "fix") return CommandFix(args[0], slot, argc - 2 - command->arguments, args + 2);
    if (name == "dump") return CommandDump(args[0], slot);
    if (name == "copy") return CommandCopy(args[0], slot, args[2], slot2);
    if (name == "delete") return CommandDelete(args[0], slot);
    if (name == "render") return CommandRender(args[0], slot, args[2], argc - 2 - command->arguments, args + 3);
    if (name == "view") return CommandView(args[0], slot, args[2], argc - 2 - command->arguments, args + 3);
    if (name == "thumbnail") return CommandThumbnail(args[0], args[1], args[2]);
    if (name == "random") return CommandRandom(args[0], slot, args + 2, argc - 4);
    if (name == "diff") return CommandDiff(argc - 2, args);
    if (name == "export") return CommandExport(args[0], slot, args[2]);
    if (name == "import") return CommandImport(args[0], args[1], args[2]);
    return CommandDemo(args[0]);
}
