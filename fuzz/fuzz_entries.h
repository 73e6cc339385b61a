// The work of the fuzz targets, shared with the regression test that replays their findings.
// Each entry returns nullptr when every property held, else what went wrong.
#pragma once
#include "model/document.h"
#include "levelfile/format.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "shell/maplist_dlg.h"
#include "levelfile/rlew.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace fuzzentry {

inline std::vector<uint8_t> ReadBack(const char *path)
{
    std::vector<uint8_t> bytes;
    if (FILE *f = std::fopen(path, "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

inline bool WriteOut(const char *path, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

inline bool SamePlanes(const std::vector<uint16_t> &saved)
{
    return std::memcmp(saved.data(), hBGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(saved.data() + PLANE_WORDS, hFGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(saved.data() + 2 * PLANE_WORDS, hInfoPlane, PLANE_BYTES) == 0;
}

}

/*
 * The input is a level file, written to "fuzz-input.lvx" in the current directory. It is
 * listed, every slot is tested and loaded, and the map left in the planes is saved into the
 * slot named by the input's last byte. A save that fails must leave the file byte for byte as
 * it was; one that succeeds must give a file whose slot loads back to the saved planes. Last,
 * the slot named by the byte before is deleted, which may change its used flag only.
 */
inline const char *FuzzLevelFile(const uint8_t *data, size_t size)
{
    constexpr const char *path = "fuzz-input.lvx";
    if (!hBGPlane && AllocateMap() != 0)
        return "no planes";
    std::strcpy(Map_Name, "Fuzzed");   // a named map: the save asks for no name
    if (!fuzzentry::WriteOut(path, data, size))
        return "cannot write the input file";

    char names[MAP_SLOTS][24];
    const int16_t listed = ReadMapList(path, names);
    if (listed != 0 && listed != -1)
        return "ReadMapList result";
    if (GetMapList(path, nullptr) != listed)
        return "GetMapList and ReadMapList disagree";
    // Every used slot is loaded; of the empty ones and those cut off by the end of the file
    // one each is enough (loading an empty slot clears all three planes, which costs).
    bool emptyTried = false, shortTried = false;
    for (int16_t slot = 0; slot < MAP_SLOTS; slot++) {
        const bool present = size >= MapHeaderOffset(slot) + MAP_HEADER_SIZE;
        const int16_t exists = MapExists(path, slot);
        if (!exists && (present ? emptyTried : shortTried))
            continue;
        (present ? emptyTried : shortTried) |= !exists;
        const int16_t loaded = LoadMapData(path, slot);
        if (loaded != 0 && loaded != -1)
            return "LoadMapData result";
        if (!exists && present && loaded != 0)
            return "an empty slot failed to load";
        if (!present && loaded != -1)
            return "a slot beyond the end of the file loaded";
    }

    const int16_t slot = size ? int16_t(data[size - 1] % MAP_SLOTS) : 0;
    std::vector<uint16_t> saved(hBGPlane, hBGPlane + PLANE_WORDS);
    saved.insert(saved.end(), hFGPlane, hFGPlane + PLANE_WORDS);
    saved.insert(saved.end(), hInfoPlane, hInfoPlane + PLANE_WORDS);
    const int16_t result = SaveMapData(path, slot);
    const std::vector<uint8_t> after = fuzzentry::ReadBack(path);
    if (result != 0) {
        if (result != -1)
            return "SaveMapData result";
        if (after.size() != size || (size && std::memcmp(after.data(), data, size) != 0))
            return "a failed save changed the file";
    } else {
        if (size < DIRECTORY_END || std::memcmp(after.data(), data, 8) != 0)
            return "a save changed the file header";
        if (MapExists(path, slot) != 1 || LoadMapData(path, slot) != 0 || !fuzzentry::SamePlanes(saved))
            return "the saved slot does not load back";
    }

    // Deleting a map touches the 4 bytes of its used flag and nothing else.
    const int16_t victim = size > 1 ? int16_t(data[size - 2] % MAP_SLOTS) : 0;
    const int16_t cleared = ClearUsedFlag(path, victim);
    const std::vector<uint8_t> final = fuzzentry::ReadBack(path);
    if (final.size() != after.size())
        return "deleting a map changed the file size";
    const size_t flag = MapHeaderOffset(victim);
    for (size_t i = 0; i < final.size(); i++) {
        const bool inFlag = cleared == 0 && i >= flag && i < flag + 4;
        if (inFlag ? final[i] != 0 : final[i] != after[i])
            return "deleting a map changed other bytes";
    }
    if (cleared == 0 ? MapExists(path, victim) != 0 : cleared != -1)
        return "ClearUsedFlag result";
    return nullptr;
}

/*
 * The input's first four bytes are a tag field, the rest a plane block. Decoding must stay
 * within both buffers; the plane it leaves must encode within the bound and decode back to
 * itself. The input read as plane words must round-trip too.
 */
inline const char *FuzzRlew(const uint8_t *data, size_t size)
{
    const uint32_t tag = size >= 4 ? ReadLE32(data) : SAVE_TAG;
    const uint8_t *block = size >= 4 ? data + 4 : data;
    const size_t length = size >= 4 ? size - 4 : size;
    static uint16_t plane[PLANE_WORDS], back[PLANE_WORDS];
    static uint8_t encoded[MAX_ENCODED_PLANE];
    std::memset(plane, 0xA5, sizeof plane);
    const int16_t decoded = DecodePlane(block, length, plane, tag);
    if (decoded != 0 && decoded != -1)
        return "DecodePlane result";

    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1) {
            std::memset(plane, 0, sizeof plane);
            std::memcpy(plane, block, std::min(length, sizeof plane));
        }
        const uint32_t encodeTag = tag & 0xFFFF;
        const int32_t n = EncodePlane(plane, encodeTag, encoded);
        if (n < 0 || n % 2 || n > MAX_ENCODED_PLANE)
            return "EncodePlane size";
        if (DecodePlane(encoded, size_t(n), back, encodeTag) != 0)
            return "an encoded plane does not decode";
        if (std::memcmp(plane, back, sizeof plane) != 0)
            return "an encoded plane decodes to other words";
    }
    return nullptr;
}
