// Information-plane words by meaning. The kinds by range:
//
//   0               none
//   1 .. 17         information tile (the value is the tile)
//   0x0018..0x8080  location column << 8 | row, or time minutes << 8 | seconds
//   0xB000..0xB0FF  height 0xB000 | S << 4 | F: story S 0..14, 15 for story -1; F sixteenths
//   0xBA00..0xBA18  song 0xBA00 | song 0..24
//   0xE200..0xE2FF  exit 0xE200 | level 0..255
//   anything else   no kind
#include "model/cellattr.h"

#include "model/planes.h"


namespace {

// A GAD sits 10 sixteenths lower than the height the user sees for it.
constexpr int16_t GAD_LIFT = 10;

}  // namespace

int16_t GetInfoKind(uint16_t info)
{
    if (info == 0)
        return INFOKIND_NONE;
    if (info <= INFO_TILE_LAST)
        return INFOKIND_TILE;
    if (info >= INFO_LOCATION_FIRST && info <= INFO_LOCATION_LAST)
        return INFOKIND_LOCATION;
    if (info >= INFO_HEIGHT_BASE && info <= INFO_HEIGHT_LAST)
        return INFOKIND_HEIGHT;
    if (info >= INFO_SONG_BASE && info <= INFO_SONG_LAST)
        return INFOKIND_SONG;
    if (info >= INFO_EXIT_BASE && info <= INFO_EXIT_LAST)
        return INFOKIND_EXIT;
    return INFOKIND_OTHER;
}

uint16_t MakeLocation(int16_t column, int16_t row) { return (uint16_t)((uint16_t)column << 8 | (uint16_t)row); }
uint16_t MakeSong(int16_t song) { return (uint16_t)(INFO_SONG_BASE | (uint16_t)song); }
uint16_t MakeExit(int16_t level) { return (uint16_t)(INFO_EXIT_BASE | (uint16_t)level); }

HEIGHT DecodeHeight(uint16_t info, uint16_t fg)
{
    int16_t s = (info >> 4) & 0xF;
    int16_t f = info & 0xF;
    if (s == 15)
        s = -1;
    if (IsGAD(fg)) {
        f += GAD_LIFT;
        if (f > 15) {
            f -= 16;
            s += 1;
        }
    }
    return HEIGHT{s, f};
}

uint16_t EncodeHeight(int16_t story, int16_t fraction, uint16_t fg)
{
    int16_t s = story, f = fraction;
    if (IsGAD(fg)) {
        f = (int16_t)(f - GAD_LIFT);
        if (f < 0) {
            s -= 1;
            f += 16;
        }
    }
    uint16_t storyBits = s < 0 ? 0xF0 : (uint16_t)((uint16_t)s << 4);
    return (uint16_t)(INFO_HEIGHT_BASE | storyBits | (uint16_t)f);
}

INFOFIELDS DecodeInfoValue(uint16_t info, uint16_t fg)
{
    int16_t kind = GetInfoKind(info);
    switch (kind) {
    case INFOKIND_TILE:
        return INFOFIELDS{kind, (int16_t)info, 0};
    case INFOKIND_LOCATION:
        return INFOFIELDS{kind, (int16_t)InfoHighByte(info), (int16_t)InfoLowByte(info)};
    case INFOKIND_HEIGHT: {
        HEIGHT h = DecodeHeight(info, fg);
        return INFOFIELDS{kind, h.story, h.fraction};
    }
    case INFOKIND_SONG:
    case INFOKIND_EXIT:
        return INFOFIELDS{kind, (int16_t)InfoLowByte(info), 0};
    default:
        return INFOFIELDS{kind, 0, 0};
    }
}

uint16_t EncodeInfoValue(int16_t kind, int16_t first, int16_t second, uint16_t fg, uint16_t old)
{
    switch (kind) {
    case INFOKIND_NONE:
        return 0;
    case INFOKIND_TILE:
        return (uint16_t)first;
    case INFOKIND_LOCATION:
        return MakeLocation(first, second);
    case INFOKIND_HEIGHT:
        return EncodeHeight(first, second, fg);
    case INFOKIND_SONG:
        return MakeSong(first);
    case INFOKIND_EXIT:
        return MakeExit(first);
    default:
        return old;
    }
}
