// RANDVARN.EXE, the random level generator the editor starts. It takes the editor's command line
//
//   TYPE=GAME|COMM MAZEY=LOW|MED|HIGH STUFF=LOW|MED|HIGH [ACTORS=FEW|NORMAL|MANY] NAME=path
//   NUMLEVELS=1 SEED=0..32767
//
// (ACTORS for game levels only), reads RANDVARN.QGN from its own folder (or the installation's
// data folder) and writes the level file named after NAME=. The editor splits its parameter string at every blank, so the words between
// NAME= and NUMLEVELS= are joined again with single blanks: a path may hold blanks.
//
// Exit status: 0 the file was written; 1 the data file or the output failed; 2 a bad command line.
// It shows no window, so there is never a "Finished - randvarn" window to close.
#include "randvarn/generate.h"
#include "randvarn/levelout.h"
#include "randvarn/qgn.h"
#include "levelfile/datafile.h"
#include "levelfile/filesize.h"
#include "model/editstate.h"
#include "cli/stderrnotify.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

int Say(int status, const char *text)
{
    std::fprintf(stderr, "RANDVARN: %s\n", text);
    return status;
}

/* The words in the editor's order. Each is checked where it stands, so the first bad word is the
   one named. */
int ReadCommandLine(int argc, char **argv, RANDPARAMS *params, std::string *name)
{
    char error[300];
    int i = 1;
    const char *order[] = {"TYPE=", "MAZEY=", "STUFF="};
    for (const char *word : order) {
        if (i >= argc || std::strncmp(argv[i], word, std::strlen(word)) != 0) {
            std::snprintf(error, sizeof error, "expected %s... as word %d, found \"%s\"", word, i, i < argc ? argv[i] : "");
            return Say(EXIT_USAGE, error);
        }
        if (TakeRandomWord(argv[i++], params, error, sizeof error) != 0) return Say(EXIT_USAGE, error);
    }
    if (i < argc && std::strncmp(argv[i], "ACTORS=", 7) == 0) {
        if (params->type != RANDTYPE_GAME) return Say(EXIT_USAGE, "ACTORS= is given for game levels only");
        if (TakeRandomWord(argv[i++], params, error, sizeof error) != 0) return Say(EXIT_USAGE, error);
    }
    if (i >= argc || std::strncmp(argv[i], "NAME=", 5) != 0) return Say(EXIT_USAGE, "expected NAME=path of the level file");
    *name = argv[i++] + 5;
    while (i < argc && std::strncmp(argv[i], "NUMLEVELS=", 10) != 0) *name += std::string(" ") + argv[i++];
    if (name->empty()) return Say(EXIT_USAGE, "NAME= names no file");
    if (i >= argc) return Say(EXIT_USAGE, "expected NUMLEVELS=1 after the path");
    if (std::strcmp(argv[i++], "NUMLEVELS=1") != 0) return Say(EXIT_USAGE, "only NUMLEVELS=1 is made: one map a file");
    if (i >= argc || std::strncmp(argv[i], "SEED=", 5) != 0) return Say(EXIT_USAGE, "expected SEED=0..32767 last");
    if (TakeRandomWord(argv[i++], params, error, sizeof error) != 0) return Say(EXIT_USAGE, error);
    if (i < argc) {
        std::snprintf(error, sizeof error, "unexpected word \"%s\" after the seed", argv[i]);
        return Say(EXIT_USAGE, error);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    NotifyToStderrAs("RANDVARN");
    IgnoreFileSizeSignal();   // a write past the size limit fails and is reported, never half-done
    RANDPARAMS params;
    std::string name;
    if (int status = ReadCommandLine(argc, argv, &params, &name)) return status;

    char error[300];
    static QGNDATA data;
    std::string qgn = FindDataFile(ProgramFolder(), QGN_FILE);
    if (ReadQGN(qgn.c_str(), &data, error, sizeof error) != 0) return Say(EXIT_FAILED, error);

    static uint16_t bg[PLANE_WORDS], fg[PLANE_WORDS], info[PLANE_WORDS];
    int16_t safeMode = 0;
    if (GenerateLevel(&params, &data, bg, fg, info, &safeMode, nullptr, error, sizeof error) != 0)
        return Say(EXIT_FAILED, error);
    char mapName[24];
    std::snprintf(mapName, sizeof mapName, "Random %u", unsigned(params.seed));
    if (WriteLevelFile(name.c_str(), bg, fg, info, safeMode, mapName, error, sizeof error) != 0)
        return Say(EXIT_FAILED, error);
    return 0;
}
