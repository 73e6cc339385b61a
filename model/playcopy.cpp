// The test play copy: the user's level file copied whole, so the other maps of an episode are
// there too, then the current map saved into it as Save would.
#include "model/playcopy.h"
#include "model/document.h"
#include "levelfile/fileio.h"
#include "levelfile/format.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"

#include <cstring>

namespace {

std::string Failure;

int16_t Fail(const std::string &why)
{
    Failure = why;
    return -1;
}

// The player spawns of the map go; one stands at cell, facing as the first of them did.
void MoveSpawn(int16_t cell)
{
    uint16_t heading = 19;
    bool first = true;
    for (int n = 0; n < PLANE_WORDS; n++) {
        if (!IsPlayerSpawn(hFGPlane[n])) continue;
        if (first) heading = hFGPlane[n];
        first = false;
        hFGPlane[n] = 0;
    }
    hFGPlane[cell] = heading;
}

std::string BaseName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int16_t WritePlayCopy(const char *folder, int16_t spawn, std::string *path, int16_t *slot)
{
    const bool ownFile = MapSaved == 1 && FileExists(Map_File);
    *path = std::string(folder) + "/" + (ownFile ? BaseName(Map_File) : PLAY_COPY_NEW_FILE);
    *slot = Map_Num >= 0 && Map_Num < MAP_SLOTS ? Map_Num : 0;
    if (ownFile && FileCopy(Map_File, path->c_str()) != 0)
        return Fail(std::string("the level file could not be copied") + (FileFailure()[0] ? ": " : "") + FileFailure());
    if (!ownFile && CreateMapFile(path->c_str()) != 0) return Fail(MapFileError());
    static uint16_t kept[PLANE_WORDS];
    const bool moved = spawn >= 0 && spawn < PLANE_WORDS;
    if (moved) {
        std::memcpy(kept, hFGPlane, PLANE_BYTES);
        MoveSpawn(spawn);
    }
    const int16_t result = WriteMapData(path->c_str(), *slot);
    if (moved) std::memcpy(hFGPlane, kept, PLANE_BYTES);
    return result == 0 ? 0 : Fail(MapFileError());
}

const char *PlayCopyError() { return Failure.c_str(); }
