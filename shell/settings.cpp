// The settings store's entry points. The store itself is not written yet: the program runs with
// the defaults it starts with, and the last map is kept in memory for this run only.
#include "shell/settings.h"
#include "levelfile/document.h"
#include "shell/commands.h"
#include <cstdio>

int16_t GetSettings() { return 0; }

int16_t SaveSettings() { return 0; }

int16_t Associate() { return 0; }

int16_t UpdateLastFile(const char *file, const char *mapName, int16_t mapNum)
{
    // The callers often pass the globals themselves; copy through a buffer so they may alias.
    char name[sizeof LastMap];
    snprintf(name, sizeof name, "%s", mapName ? mapName : "");
    if (file != LastFile)
        snprintf(LastFile, sizeof LastFile, "%s", file ? file : "");
    snprintf(LastMap, sizeof LastMap, "%s", name);
    LastMapNum = mapNum;
    ShowLastMapItem();
    return 0;
}
