// The byte layout of a level file: file header, map directory and plane blocks.
//
// All integers are little-endian; offsets and widths in bytes.
//
//   File header, offset 0
//   | 0 | 4  | magic        "LVX\0" ordinary, "CBX\0" combat (never tested by a reader)   |
//   | 4 | 4  | version      always 257                                                   |
//
//   Map directory: 100 map headers of 64 bytes from offset 8; slot m at 8 + 64 * m.
//   Plane data begins at 6408, the end of the directory.
//
//   Map header
//   | 0  | 4  | used flag    0 = empty slot, anything else = the slot holds a map         |
//   | 4  | 4  | map number   its own slot number after a save; read by no one             |
//   | 8  | 4  | tag          RLEW tag of the planes; 65536 or more matches no word         |
//   | 12 | 4  | map flags    exactly 1 = combat safe mode on                               |
//   | 16 | 12 | offsets      absolute file offsets of the background, foreground and      |
//   |    |    |              information plane blocks                                     |
//   | 28 | 12 | lengths      byte lengths of the three blocks                              |
//   | 40 | 24 | name         NUL-terminated, at most 23 characters; bytes after the NUL    |
//   |    |    |              mean nothing but are kept by a save                           |
//
//   Plane blocks: RLEW streams of 16-bit words (rlew.h), located only by the offsets and
//   lengths above.
//
//   Packed layout, written by every save: header, directory, then for each used slot in
//   slot order its three blocks back to back; empty slots have offset 0 and length 0.
//
//   New-file layout, 10008 bytes: header, directory with every slot unused, tag 9999, map
//   number 0, name "Empty Map #m", plane p of slot m at 6408 + 36 * m + 12 * p with length
//   12, then 300 placeholder blocks each holding the 32-bit values 9999, 16384, 0.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAP_SLOTS = 100;
constexpr int MAP_PLANES = 3;
// A map is MAP_SIDE x MAP_SIDE cells; a plane holds one word a cell, row by row.
constexpr int MAP_SIDE = 128;
constexpr int PLANE_WORDS = MAP_SIDE * MAP_SIDE;   // 16384
constexpr uint32_t MAP_VERSION = 257;
constexpr uint32_t FILE_HEADER_SIZE = 8;
constexpr uint32_t MAP_HEADER_SIZE = 64;
constexpr uint32_t DIRECTORY_END = FILE_HEADER_SIZE + MAP_SLOTS * MAP_HEADER_SIZE;   // 6408
constexpr uint32_t MAP_NAME_SIZE = 24;
constexpr uint32_t SAVE_TAG = 17220;        // tag of every plane the editor writes
constexpr uint32_t NEW_FILE_TAG = 9999;     // tag of the slots of a new file
constexpr uint32_t PLACEHOLDER_SIZE = 12;
constexpr uint32_t NEW_FILE_SIZE = DIRECTORY_END + MAP_SLOTS * MAP_PLANES * PLACEHOLDER_SIZE;  // 10008

// One map header in host form.
struct MAPHEADER {
    uint32_t used;
    uint32_t mapNum;
    uint32_t tag;
    uint32_t flags;
    uint32_t planeOffset[MAP_PLANES];
    uint32_t planeLength[MAP_PLANES];
    char name[MAP_NAME_SIZE];   // the stored bytes, not necessarily NUL-terminated
};

inline uint32_t MapHeaderOffset(int slot) { return FILE_HEADER_SIZE + MAP_HEADER_SIZE * uint32_t(slot); }

uint32_t ReadLE32(const uint8_t *p);
void WriteLE32(uint8_t *p, uint32_t v);

// Converts between the 64 stored bytes of a map header and MAPHEADER.
void DecodeMapHeader(const uint8_t *bytes, MAPHEADER *header);
void EncodeMapHeader(const MAPHEADER *header, uint8_t *bytes);

// The map name of a header as text: the stored bytes up to the first NUL, at most 23
// characters, always NUL-terminated in out (24 bytes).
void GetHeaderName(const MAPHEADER *header, char *out);

// Fills out (NEW_FILE_SIZE bytes) with the new-file layout; combat chooses the magic "CBX".
void BuildNewFileImage(uint8_t *out, bool combat);
