// Writing the generated level file: header, directory with slot 0 used, then its three planes.
#include "randvarn/levelout.h"
#include "levelfile/fileio.h"
#include "levelfile/format.h"
#include "levelfile/rlew.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Builds the whole file in memory and hands it over in a single write. Room up to DIRECTORY_END is
// set aside first, the encoded planes are appended behind it, and the slot headers are then filled
// in at their fixed places, slot 0 describing the planes and the others empty.
int16_t WriteLevelFile(const char *path, const uint16_t *bg, const uint16_t *fg, const uint16_t *info,
                       int16_t safeMode, const char *name, char *error, size_t errorSize)
{
    const uint16_t *planes[MAP_PLANES] = {bg, fg, info};
    std::vector<uint8_t> bytes(DIRECTORY_END, 0);
    std::memcpy(bytes.data(), "LVX", 4);
    WriteLE32(bytes.data() + 4, MAP_VERSION);
    MAPHEADER header{};
    header.used = 1;
    header.tag = SAVE_TAG;
    header.flags = safeMode == 1 ? 1 : 0;
    std::snprintf(header.name, sizeof header.name, "%s", name);
    static uint8_t encoded[MAX_ENCODED_PLANE];
    for (int p = 0; p < MAP_PLANES; p++) {
        int32_t n = EncodePlane(planes[p], SAVE_TAG, encoded);
        header.planeOffset[p] = uint32_t(bytes.size());
        header.planeLength[p] = uint32_t(n);
        bytes.insert(bytes.end(), encoded, encoded + n);
    }
    // Slot 0 is filled in after the planes because their offsets and lengths are known only then.
    // The address is taken from bytes.data() again, since insert may have moved the buffer.
    EncodeMapHeader(&header, bytes.data() + MapHeaderOffset(0));
    for (int m = 1; m < MAP_SLOTS; m++) {
        MAPHEADER empty{};
        empty.mapNum = uint32_t(m);
        EncodeMapHeader(&empty, bytes.data() + MapHeaderOffset(m));
    }

    if (!WriteWholeFile(path, bytes.data(), bytes.size())) {
        std::snprintf(error, errorSize, "cannot write %s: %s", path, FileFailure());
        return -1;
    }
    return 0;
}
