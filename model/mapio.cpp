// Loading and saving the map in memory through the level file code, which sees plain planes.
#include "model/mapio.h"
#include "levelfile/mapfile.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"

static MAPPLANES CurrentMap()
{
    return MAPPLANES{{hBGPlane, hFGPlane, hInfoPlane}, Map_Name, PWallFlag == 1 ? 1u : 0u};
}

int16_t LoadMapData(const char *path, int16_t slot)
{
    MAPPLANES map = CurrentMap();
    const int16_t read = ReadMapPlanes(path, slot, &map);
    // The flags are taken once the header is read, even when a block then fails.
    if (read != MAP_READ_EMPTY)
        PWallFlag = map.flags == 1 ? 1 : 0;
    switch (read) {
    case MAP_READ_DONE:
        return 0;
    case MAP_READ_EMPTY:
        ClearMap();
        NotifyMapChanged(nullptr);
        return 0;
    case MAP_READ_NOFILE:
        return -1;
    case MAP_READ_SHORT:
        NotifyMessage("Could not read specified number of bytes from map!", APP_CAPTION, NOTE_WARNING);
        return -1;
    default:
        NotifyMessage("Error decompressing map!", APP_CAPTION, NOTE_WARNING);
        return -1;
    }
}

int16_t WriteMapData(const char *path, int16_t slot) { return WriteMapPlanes(path, slot, CurrentMap()); }
