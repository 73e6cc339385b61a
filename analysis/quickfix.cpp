// Quick fixes. A mend acts only on an entry the checker still reports (the list it came from may
// be a moment old) and changes the fewest cells that make the entry go.
#include "analysis/quickfix.h"

#include "analysis/mapsettings.h"
#include "analysis/valuegroups.h"
#include "model/cellattr.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include "model/tiles.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t FALLBACK_WALL = 1;      // when the map has no solid wall to copy
constexpr uint16_t PLAYER_SPAWN = 19;      // "Player 1 Spawn", first heading
constexpr int SETTINGS_CELLS = 6;          // cells 0..5 of row 0 hold the map settings

// The cells changed by the mend under way, as a box for the repaint.
struct CHANGES {
    int count = 0;
    int left = TTLCELLS_X, top = TTLCELLS_Y, right = -1, bottom = -1;
};

void Write(uint16_t *plane, int n, uint16_t value, CHANGES *c)
{
    if (plane[n] == value) return;
    plane[n] = value;
    c->count++;
    c->left = std::min(c->left, n % TTLCELLS_X);
    c->right = std::max(c->right, n % TTLCELLS_X);
    c->top = std::min(c->top, n / TTLCELLS_X);
    c->bottom = std::max(c->bottom, n / TTLCELLS_X);
}

int Finish(const CHANGES &c)
{
    if (c.count == 0) return 0;
    MarkMapModified();
    const RECT box = {int16_t(c.left), int16_t(c.top), int16_t(c.right + 1), int16_t(c.bottom + 1)};
    NotifyMapChanged(&box);
    return c.count;
}

bool Is(const char *message, const char *kind) { return std::strcmp(message, kind) == 0; }

// The solid wall (see-through ones count against their own limit) most cells hold.
uint16_t MostUsedWall()
{
    static int uses[BG_TILES];
    std::memset(uses, 0, sizeof uses);
    for (int n = SETTINGS_CELLS; n < PLANE_WORDS; n++) {
        uint16_t b = hBGPlane[n];
        if (b < BG_TILES && GetBGType(b) == BGTYPE_WALL && !IsSeeThrough(b)) uses[b]++;
    }
    int best = 0;
    for (int v = 1; v < BG_TILES; v++)
        if (uses[v] > uses[best]) best = v;
    return uses[best] > 0 ? uint16_t(best) : FALLBACK_WALL;
}

// The empty neighbours that open a floor to nowhere get a wall; a neighbour holding anything at
// all (an item, a catwalk) is left, since a wall there would make a fault of its own, and so are
// the settings cells, which the settings mend fills.
void CloseOpening(int n, uint16_t wall, CHANGES *c)
{
    int around[4];
    Neighbours(n, around);
    for (int m : around)
        if (m >= SETTINGS_CELLS && hBGPlane[m] == 0 && hFGPlane[m] == 0 && hInfoPlane[m] == 0)
            Write(hBGPlane, m, wall, c);
}

bool IsSettingsEntry(const ERRORENTRY &e)
{
    return Is(e.message, "Missing or invalid map settings") || Is(e.message, "Map settings are possibly invalid");
}

// Every settings cell that holds a value the layout allows keeps it; the others get the value the
// Map Settings dialog would show for an empty cell, and the cells no setting uses are cleared.
void ConformSettings(CHANGES *c)
{
    const uint16_t *bg = hBGPlane, *fg = hFGPlane, *info = hInfoPlane;
    auto label = [](uint16_t v) { return LabelNumber(v) != 0; };
    Write(hBGPlane, 0, InValues(bg[0], 180, 195) ? bg[0] : 180, c);
    Write(hBGPlane, 1, InValues(bg[1], 198, 213) || InValues(bg[1], 234, 238) ? bg[1] : 198, c);
    Write(hBGPlane, 2, InValues(bg[2], 216, 223) ? bg[2] : 219, c);
    Write(hBGPlane, 3, InValues(bg[3], 252, 267) ? bg[3] : 259, c);
    Write(hFGPlane, 0, label(fg[0]) ? fg[0] : NumberLabel(4), c);
    Write(hFGPlane, 1, fg[1] == 0 || label(fg[1]) ? fg[1] : 0, c);
    Write(hFGPlane, 2, fg[2] == 105 ? 105 : 104, c);
    Write(hFGPlane, 3, fg[3] == 139 ? 139 : 0, c);
    Write(hFGPlane, 4, fg[4] == 377 ? 377 : 0, c);
    for (int n = 0; n < 4; n++) Write(hInfoPlane, n, 0, c);
    Write(hInfoPlane, 4, GetInfoKind(info[4]) == INFOKIND_SONG ? info[4] : 0, c);
}

// The free floor cell (no object on it) nearest to near, the lower cell number on a tie.
int NearestFreeFloor(int16_t near)
{
    const int nc = near >= 0 && near < PLANE_WORDS ? near % TTLCELLS_X : TTLCELLS_X / 2;
    const int nr = near >= 0 && near < PLANE_WORDS ? near / TTLCELLS_X : TTLCELLS_Y / 2;
    int best = -1;
    long bestDistance = 0;
    for (int n = SETTINGS_CELLS; n < PLANE_WORDS; n++) {
        if (!IsFloor(hBGPlane[n]) || hFGPlane[n] != 0) continue;
        const long dx = n % TTLCELLS_X - nc, dy = n / TTLCELLS_X - nr;
        const long d = dx * dx + dy * dy;
        if (best < 0 || d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

// The mend of one entry into c; the entry is known to be listed now.
void Mend(const ERRORENTRY &e, int16_t near, uint16_t wall, CHANGES *c)
{
    const int n = e.cell;
    if (Is(e.message, "Invalid location for item")) {
        Write(hFGPlane, n, 0, c);
    } else if (Is(e.message, "Height value cannot be used on background tile") ||
               Is(e.message, "Invalid reference to switch")) {
        Write(hInfoPlane, n, 0, c);
    } else if (Is(e.message, "Object exceedes level height")) {
        const int top = LabelNumber(hFGPlane[0]) - 1;   // the highest story the level has
        if (top >= 0) Write(hInfoPlane, n, uint16_t((hInfoPlane[n] & 0xFF0F) | top << 4), c);
    } else if (IsSettingsEntry(e)) {
        ConformSettings(c);
    } else if (Is(e.message, "Map opens to nowhere")) {
        CloseOpening(n, wall, c);
    } else if (Is(e.message, "No player spawns present")) {
        const int floor = NearestFreeFloor(near);
        if (floor >= 0) Write(hFGPlane, floor, PLAYER_SPAWN, c);
    }
}

std::vector<ERRORENTRY> Scan()
{
    std::vector<ERRORENTRY> found;
    LocateErrorsEx(nullptr, &found);
    return found;
}

bool SameEntry(const ERRORENTRY &a, const ERRORENTRY &b)
{
    return a.cell == b.cell && std::strcmp(a.message, b.message) == 0;
}

} // namespace

bool ProblemHasFix(const char *message)
{
    static const char *const fixable[] = {
        "Invalid location for item", "Height value cannot be used on background tile",
        "Object exceedes level height", "Missing or invalid map settings", "Map settings are possibly invalid",
        "Map opens to nowhere", "Invalid reference to switch", "No player spawns present",
    };
    if (!message) return false;
    for (const char *kind : fixable)
        if (Is(message, kind)) return true;
    return false;
}

int FixProblem(const ERRORENTRY &entry, int16_t near)
{
    if (!PlanesReady() || !ProblemHasFix(entry.message)) return 0;
    const std::vector<ERRORENTRY> now = Scan();
    if (std::none_of(now.begin(), now.end(), [&](const ERRORENTRY &e) { return SameEntry(e, entry); })) return 0;
    CHANGES c;
    Mend(entry, near, MostUsedWall(), &c);
    return Finish(c);
}

int FixAllOfKind(const char *message, int16_t near)
{
    if (!PlanesReady() || !ProblemHasFix(message)) return 0;
    const uint16_t wall = MostUsedWall();   // before the first wall goes in
    CHANGES c;
    for (const ERRORENTRY &e : Scan())
        if (Is(e.message, message)) Mend(e, near, wall, &c);
    return Finish(c);
}

int FixEverything(int16_t near, std::vector<ERRORENTRY> *fixed)
{
    if (!PlanesReady()) return 0;
    int total = 0;
    // A mend may bring out entries the scan before could not make: written settings give the
    // level height the height rule needs. A few passes are enough.
    for (int pass = 0; pass < 4; pass++) {
        const uint16_t wall = MostUsedWall();
        int changed = 0;
        // The settings first: the cells they fill also close the openings beside them.
        std::vector<ERRORENTRY> entries = Scan();
        std::stable_partition(entries.begin(), entries.end(), IsSettingsEntry);
        for (const ERRORENTRY &e : entries) {
            if (!ProblemHasFix(e.message)) continue;
            CHANGES c;
            Mend(e, near, wall, &c);
            if (c.count == 0) continue;
            changed += Finish(c);
            if (fixed) fixed->push_back(e);
        }
        total += changed;
        if (changed == 0) break;
    }
    return total;
}
