// Meanings of an information-plane word by its range: information tile, location or time, height,
// song, exit. Every reader and writer of information values uses these.
#pragma once
#include <cstdint>

enum : int16_t {
    INFOKIND_NONE = 0,       // 0: no information
    INFOKIND_TILE = 1,       // 1..17: an information tile
    INFOKIND_LOCATION = 2,   // 0x0018..0x8080: column << 8 | row, or minutes << 8 | seconds
    INFOKIND_HEIGHT = 3,     // 0xB000..0xB0FF: 0xB000 | story << 4 | fraction, story 15 meaning -1
    INFOKIND_SONG = 4,       // 0xBA00..0xBA18: 0xBA00 | song
    INFOKIND_EXIT = 5,       // 0xE200..0xE2FF: 0xE200 | level
    INFOKIND_OTHER = 99,     // every other word: no kind
};

constexpr uint16_t INFO_TILE_LAST = 17;
constexpr uint16_t INFO_LOCATION_FIRST = 0x0018, INFO_LOCATION_LAST = 0x8080;
constexpr uint16_t INFO_HEIGHT_BASE = 0xB000, INFO_HEIGHT_LAST = 0xB0FF;
constexpr uint16_t INFO_SONG_BASE = 0xBA00, INFO_SONG_LAST = 0xBA18;
constexpr uint16_t INFO_EXIT_BASE = 0xE200, INFO_EXIT_LAST = 0xE2FF;

int16_t GetInfoKind(uint16_t info);

inline uint16_t InfoHighByte(uint16_t info) { return info >> 8; }
inline uint16_t InfoLowByte(uint16_t info) { return info & 0xFF; }

// Builders. The typed numbers are combined with OR and not masked, as the Cell Attributes dialog
// stores them: a number out of its range spills into the other fields.
uint16_t MakeLocation(int16_t column, int16_t row);     // also minutes, seconds
uint16_t MakeSong(int16_t song);
uint16_t MakeExit(int16_t level);

// A height as the user sees it: story -1..14 and fraction 0..15. For a GAD (foreground 461..466)
// the shown height is the stored one raised by 10 sixteenths, and entering one lowers it back.
struct HEIGHT {
    int16_t story;
    int16_t fraction;
};
HEIGHT DecodeHeight(uint16_t info, uint16_t fg);
uint16_t EncodeHeight(int16_t story, int16_t fraction, uint16_t fg);

// The fields the Cell Attributes dialog shows for a cell: its kind and up to two numbers (tile;
// column or minutes and row or seconds; story and fraction; song; level). Value 0 gives the kind
// none (the dialog selects the tile kind with an empty field); a word of no kind gives other.
struct INFOFIELDS {
    int16_t kind;
    int16_t first;
    int16_t second;
};
INFOFIELDS DecodeInfoValue(uint16_t info, uint16_t fg);
// The word a kind and its typed numbers make; fg is the cell's new foreground value (for GAD
// heights). Kind none gives 0; other (no kind selected) keeps old.
uint16_t EncodeInfoValue(int16_t kind, int16_t first, int16_t second, uint16_t fg, uint16_t old);

