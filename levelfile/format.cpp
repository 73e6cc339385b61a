// Conversions between the stored bytes of a level file and their host form (layout in format.h).
#include "levelfile/format.h"
#include <cstdio>
#include <cstring>

// Assembles and splits 32-bit values byte by byte, so results do not depend on the host's byte
// order and p needs no alignment. The header conversions and the new-file image use this pair for
// their integers; buffers must cover the fixed offsets, as nothing here checks a length.
uint32_t ReadLE32(const uint8_t *p)
{
    // Widening before the shift matters: a byte of 128 or more shifted by 24 as int would
    // overflow. Bytes 1, 1, 0, 0 give 1 + 256 = 257.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteLE32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void DecodeMapHeader(const uint8_t *bytes, MAPHEADER *header)
{
    header->used = ReadLE32(bytes + 0);
    header->mapNum = ReadLE32(bytes + 4);
    header->tag = ReadLE32(bytes + 8);
    header->flags = ReadLE32(bytes + 12);
    for (int p = 0; p < MAP_PLANES; p++) {
        header->planeOffset[p] = ReadLE32(bytes + 16 + 4 * p);
        header->planeLength[p] = ReadLE32(bytes + 28 + 4 * p);
    }
    std::memcpy(header->name, bytes + 40, MAP_NAME_SIZE);
}

void EncodeMapHeader(const MAPHEADER *header, uint8_t *bytes)
{
    WriteLE32(bytes + 0, header->used);
    WriteLE32(bytes + 4, header->mapNum);
    WriteLE32(bytes + 8, header->tag);
    WriteLE32(bytes + 12, header->flags);
    for (int p = 0; p < MAP_PLANES; p++) {
        WriteLE32(bytes + 16 + 4 * p, header->planeOffset[p]);
        WriteLE32(bytes + 28 + 4 * p, header->planeLength[p]);
    }
    std::memcpy(bytes + 40, header->name, MAP_NAME_SIZE);
}

void GetHeaderName(const MAPHEADER *header, char *out)
{
    size_t n = 0;
    // Stopping at 23 leaves room for the terminator when the stored name has no NUL.
    while (n < MAP_NAME_SIZE - 1 && header->name[n] != '\0')
        n++;
    std::memcpy(out, header->name, n);
    out[n] = '\0';
}

void BuildNewFileImage(uint8_t *out, bool combat)
{
    std::memset(out, 0, NEW_FILE_SIZE);
    // Four bytes take in the literal's NUL, the last byte of the magic.
    std::memcpy(out, combat ? "CBX" : "LVX", 4);
    WriteLE32(out + 4, MAP_VERSION);
    for (int m = 0; m < MAP_SLOTS; m++) {
        MAPHEADER h = {};
        h.tag = NEW_FILE_TAG;
        for (int p = 0; p < MAP_PLANES; p++) {
            // Slot 2, plane 1 is block 3 * 2 + 1 = 7, at 6408 + 84 = 6492.
            uint32_t block = DIRECTORY_END + PLACEHOLDER_SIZE * (MAP_PLANES * m + p);
            h.planeOffset[p] = block;
            h.planeLength[p] = PLACEHOLDER_SIZE;
            WriteLE32(out + block, NEW_FILE_TAG);
            WriteLE32(out + block + 4, 16384);
            WriteLE32(out + block + 8, 0);
        }
        std::snprintf(h.name, sizeof h.name, "Empty Map #%d", m);
        EncodeMapHeader(&h, out + MapHeaderOffset(m));
    }
}
