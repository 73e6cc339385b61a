// The view of a map. Floors and blank cells let rays through, doors stand in the middle of their
// cell across the corridor, everything else in the background plane is a wall with its picture.
#include "view3d/viewmap.h"

#include "analysis/valuegroups.h"
#include "model/tiles.h"

#include <cstring>

namespace {

VIEWPICTURE PictureOf(uint16_t value, bool foreground)
{
    if (!foreground)
        return value < 216 ? VIEWPICTURE{uint8_t(SHEET_BACK1), uint8_t(value)}
                           : VIEWPICTURE{uint8_t(SHEET_BACK2), uint8_t(value - 216)};
    if (value < 216) return {uint8_t(SHEET_FORE1), uint8_t(value)};
    if (value < 432) return {uint8_t(SHEET_FORE2), uint8_t(value - 216)};
    return {uint8_t(SHEET_FORE3), uint8_t(value - 432)};
}

// Markers that the game shows as nothing standing in the room: spawns, paths, moving walls, the
// settings' own tiles, exits and events.
bool IsMarker(uint16_t fg)
{
    const int16_t type = GetFGType(fg);
    return fg < 18 || fg >= FG_TILES || type == FGTYPE_SPAWN || type == FGTYPE_PATH || type == FGTYPE_GOWALL ||
           LabelNumber(fg) != 0 || fg == 80 || fg == 104 || fg == 105 || fg == 106 || fg == 107 || fg == 121 ||
           fg == 139 || fg == 377;
}

// Enemies and furniture stop a walker; items, lights and the like are walked over.
bool IsSolidObject(uint16_t fg)
{
    static const uint16_t furniture[][2] = {
        {28, 28},   {42, 45},   {47, 47},   {63, 64},   {89, 89},   {211, 211}, {247, 251},
        {264, 269}, {283, 283}, {285, 287}, {303, 305}, {321, 323}, {339, 341}, {357, 359},
    };
    if (GetFGType(fg) == FGTYPE_ENEMY) return true;
    for (const auto &r : furniture)
        if (InValues(fg, r[0], r[1])) return true;
    return false;
}

// Locked doors 94..97 want keys 29..32.
uint8_t LockOf(uint16_t bg) { return InValues(bg, 94, 97) ? uint8_t(bg - 93) : 0; }

// The player spawns 19..22 face north, east, south and west.
int16_t SpawnFacing(uint16_t fg)
{
    static const int16_t facing[4] = {FACING_NORTH, FACING_EAST, FACING_SOUTH, FACING_WEST};
    return facing[(fg - 19) & 3];
}

bool Blocks(const VIEWMAP &m, int x, int y)
{
    return x < 0 || y < 0 || x >= VIEW_SIDE || y >= VIEW_SIDE || m.kind[y * VIEW_SIDE + x] != VCELL_OPEN;
}

void ReadLight(const uint16_t *bg, const uint16_t *fg, VIEWLIGHT *light)
{
    light->brightness = InValues(bg[2], 216, 223) ? int16_t(bg[2] - 215) : 0;
    light->fadeRate = InValues(bg[3], 252, 267) ? int16_t(bg[3] - 251) : 0;
    // As the Map Settings dialog reads it: fog, unless light falls on the walls.
    light->fog = fg[2] == 105 && fg[3] == 0;
    light->floor = FloorColour(bg[0]);
    light->ceiling = CeilingColour(bg[1]);
}

} // namespace

uint32_t FloorColour(uint16_t tile)
{
    static const uint32_t colours[16] = {
        0x5A5248, 0x4A4A4E, 0x6B5A3E, 0x3E4A36, 0x5C3F32, 0x403A4E, 0x6E6A5E, 0x2E2E30,
        0x50584E, 0x6A4E4E, 0x3A4450, 0x5E5034, 0x484036, 0x6A6250, 0x34302A, 0x585858,
    };
    return InValues(tile, 180, 195) ? colours[tile - 180] : colours[0];
}

uint32_t CeilingColour(uint16_t tile)
{
    static const uint32_t colours[16] = {
        0x3A3A40, 0x4E463C, 0x2C3036, 0x5A5A5E, 0x403630, 0x34343E, 0x4C4C44, 0x262628,
        0x463E46, 0x3C4646, 0x524A40, 0x30302C, 0x5C5650, 0x383C44, 0x443A34, 0x4A4A4A,
    };
    static const uint32_t skies[5] = {0x6E9CD2, 0x4A78B4, 0x9AB4D0, 0xD28C5A, 0x283450};
    if (InValues(tile, 198, 213)) return colours[tile - 198];
    if (InValues(tile, 234, 238)) return skies[tile - 234];
    return colours[0];
}

void BuildViewMap(const uint16_t *bg, const uint16_t *fg, const uint16_t *, VIEWMAP *m)
{
    std::memset(m->kind, 0, sizeof m->kind);
    std::memset(m->lock, 0, sizeof m->lock);
    std::memset(m->key, 0, sizeof m->key);
    std::memset(m->solid, 0, sizeof m->solid);
    m->objects.clear();
    m->spawnCell = -1;
    m->spawnFacing = FACING_EAST;
    for (int n = 0; n < VIEW_CELLS; n++) {
        const uint16_t b = bg[n];
        m->picture[n] = b < BG_TILES ? PictureOf(b, false) : VIEWPICTURE{};
        if (IsDoor(b)) {
            m->kind[n] = VCELL_DOOR_X;   // oriented below, once all walls are known
            m->lock[n] = LockOf(b);
        } else if (b != 0 && !IsFloor(b)) {
            m->kind[n] = VCELL_WALL;
        }
        const uint16_t f = fg[n];
        if (GetFGType(f) == FGTYPE_SPAWN && f <= 22 && m->spawnCell < 0) {
            m->spawnCell = int16_t(n);
            m->spawnFacing = SpawnFacing(f);
        }
        if (IsMarker(f)) continue;
        if (GetFGType(f) == FGTYPE_KEY) m->key[n] = uint8_t(f - 28);
        m->solid[n] = IsSolidObject(f) ? 1 : 0;
        m->objects.push_back(VIEWOBJECT{float(n % VIEW_SIDE) + 0.5f, float(n / VIEW_SIDE) + 0.5f, int16_t(n),
                                        PictureOf(f, true)});
    }
    // A door spans the corridor: between walls west and east it runs west to east, between walls
    // north and south it runs north to south.
    for (int n = 0; n < VIEW_CELLS; n++) {
        if (m->kind[n] != VCELL_DOOR_X) continue;
        const int x = n % VIEW_SIDE, y = n / VIEW_SIDE;
        const bool westEast = Blocks(*m, x - 1, y) && Blocks(*m, x + 1, y);
        const bool northSouth = Blocks(*m, x, y - 1) && Blocks(*m, x, y + 1);
        if (northSouth && !westEast) m->kind[n] = VCELL_DOOR_Y;
    }
    ReadLight(bg, fg, &m->light);
}
