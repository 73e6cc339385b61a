// Reading RANDVARN.QGN. Each value is checked against the tile catalogue where it is read, so a
// level built from an accepted file can only hold tiles of the kind their table stands for.
#include "randvarn/qgn.h"
#include "levelfile/fileio.h"
#include "model/tiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

// Turns the text of the data file into a QGNDATA, one line at a time. ReadQGN loads the file and
// ParseQGN cuts it into words; Line then either starts a section or hands the words to the theme
// or table still open in the Reader. The first bad line stops the reading, and its message travels
// up through the false that Fail returns. Complete runs last, because sections may come in any
// order and a missing one shows only at the end.
const char *const ShapeNames[SHAPE_COUNT] = {"rect", "cross", "octagon", "pillars"};

namespace {

// The row is the kind LevelOf is given, the column the level used as index into the layouts and
// tables: MAZEY=HIGH and ACTORS=MANY both give 2.
const char *const LevelWords[3][QGN_LEVELS] = {
    {"LOW", "MED", "HIGH"},     // MAZEY, STUFF
    {"FEW", "NORMAL", "MANY"},  // ACTORS
};

// State carried from line to line. At most one of table and theme is set, and both point into
// data, so they hold only while the element they point to stays in place.
struct Reader {
    const char *name;
    int line = 0;
    char *error;
    size_t errorSize;
    QGNDATA *data;
    QGNTABLE *table = nullptr;    // open items/enemies table taking "VALUE WEIGHT" lines
    bool enemyTable = false;
    QGNTHEME *theme = nullptr;    // open theme taking its tile lines
};

// Returns false in every case, so a check can report and give up in one return statement. The
// message is cut at 199 characters before the file name and line are put in front.
bool Fail(Reader &r, const char *format, ...)
{
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (r.line > 0)
        std::snprintf(r.error, r.errorSize, "%s line %d: %s", r.name, r.line, text);
    else
        std::snprintf(r.error, r.errorSize, "%s: %s", r.name, text);
    return false;
}

// Takes plain decimal digits only, so a sign or a trailing letter is refused. The limit of five
// digits keeps the value at 99999 or less, which stol can convert without overflow; the range
// check comes after that. out is written only on success.
bool Number(Reader &r, const std::string &word, long low, long high, long *out)
{
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos)
        return Fail(r, "\"%s\" is not a number", word.c_str());
    long v = std::stol(word);
    if (v < low || v > high) return Fail(r, "%ld is outside %ld to %ld", v, low, high);
    *out = v;
    return true;
}

// The match is exact, capitals included. -1 stands for a word that is no level, and callers must
// test for it before indexing.
int LevelOf(const std::string &word, int kind)
{
    for (int k = 0; k < QGN_LEVELS; k++)
        if (word == LevelWords[kind][k]) return k;
    return -1;
}

// Kinds of tile list, each with the values it accepts.
bool SolidWall(uint16_t v) { return GetBGType(v) == BGTYPE_WALL && !(v >= 157 && v <= 179); }
bool Floor(uint16_t v) { return GetBGType(v) == BGTYPE_FLOOR; }
bool Ceiling(uint16_t v) { return (v >= 198 && v <= 213) || (v >= 234 && v <= 238); }
bool FloorTile(uint16_t v) { return v >= 180 && v <= 195; }
// Doors 94 to 97 are kept out of a theme's plain doors because they are the ones a "lock" line
// pairs with a key.
bool PlainDoor(uint16_t v) { return GetBGType(v) == BGTYPE_DOOR && !(v >= 94 && v <= 97); }
bool Enemy(uint16_t v) { return GetFGType(v) == FGTYPE_ENEMY; }
// Things that stand on a floor and do nothing else: no settings, labels, markers or exits.
bool Thing(uint16_t v)
{
    // The range test comes first so that the name and type lookups below get only values from 23
    // up to the end of the catalogue, though a file may hold any number up to 65535.
    if (v >= FG_TILES || v < 23) return false;
    if (std::strcmp(FGName(v), "[Not Used]") == 0) return false;
    int16_t type = GetFGType(v);
    // Keys and enemies fail here by their type, so they can enter the data only through "lock"
    // lines and enemies tables.
    if (type != FGTYPE_WEAPON && type != FGTYPE_OTHER) return false;
    if (LabelNumber(v) != 0) return false;
    static const uint16_t special[] = {98, 104, 105, 106, 107, 121, 139, 140, 141, 142, 143, 192, 193, 246, 377};
    for (uint16_t s : special)
        if (v == s) return false;
    return true;
}

// The list is emptied first, so a word repeated within a theme replaces its earlier list instead
// of adding to it. A tile named twice on one line is stored twice. w[0] is the word itself, hence
// the size less one in the limit.
bool TileList(Reader &r, const std::vector<std::string> &w, std::vector<uint16_t> *out, bool (*accepts)(uint16_t),
              const char *what)
{
    if (w.size() < 2) return Fail(r, "\"%s\" needs at least one tile value", w[0].c_str());
    out->clear();
    if (w.size() - 1 > QGN_TILES_MAX) return Fail(r, "\"%s\" lists more than %zu tiles", w[0].c_str(), QGN_TILES_MAX);
    for (size_t i = 1; i < w.size(); i++) {
        long v;
        if (!Number(r, w[i], 0, 65535, &v)) return false;
        if (!accepts(uint16_t(v))) return Fail(r, "%ld is not %s", v, what);
        out->push_back(uint16_t(v));
    }
    return true;
}

// Both ends are checked against low and high before either is stored, and equal ends are accepted
// as a fixed value. The callers' limits go no higher than 100, so the casts to int16_t lose
// nothing.
bool Range(Reader &r, const std::vector<std::string> &w, long low, long high, int16_t *min, int16_t *max)
{
    long a, b;
    if (w.size() != 3) return Fail(r, "\"%s\" takes two numbers, the smallest and the largest", w[0].c_str());
    if (!Number(r, w[1], low, high, &a) || !Number(r, w[2], low, high, &b)) return false;
    if (a > b) return Fail(r, "the smallest (%ld) is above the largest (%ld)", a, b);
    *min = int16_t(a);
    *max = int16_t(b);
    return true;
}

// Needs an open theme. Its lines may come in any order; Complete later asks for all of them except
// fog.
bool ThemeLine(Reader &r, const std::vector<std::string> &w)
{
    QGNTHEME &t = *r.theme;
    const std::string &k = w[0];
    if (k == "walls") return TileList(r, w, &t.walls, SolidWall, "a solid wall tile (no door, switch, window or see-through wall)");
    if (k == "floors") return TileList(r, w, &t.floors, Floor, "a floor tile (108-152)");
    if (k == "ceilings") return TileList(r, w, &t.ceilings, Ceiling, "a ceiling tile (198-213, 234-238)");
    if (k == "floortiles") return TileList(r, w, &t.floorTiles, FloorTile, "a settings floor tile (180-195)");
    if (k == "doors") return TileList(r, w, &t.doors, PlainDoor, "a door that needs no key");
    if (k == "lights") return TileList(r, w, &t.lights, Thing, "an object that can stand on a floor");
    if (k == "furniture") return TileList(r, w, &t.objects, Thing, "an object that can stand on a floor");
    // The lower limit of 1 here and in the next two ranges lets Complete take a largest value of 0
    // as "not given".
    if (k == "brightness") return Range(r, w, 1, 8, &t.brightMin, &t.brightMax);
    if (k == "fade") return Range(r, w, 1, 16, &t.fadeMin, &t.fadeMax);
    if (k == "height") return Range(r, w, 1, 16, &t.heightMin, &t.heightMax);
    if (k == "fog") {
        if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) return Fail(r, "\"fog\" takes yes or no");
        t.fog = w[1] == "yes";
        return true;
    }
    return Fail(r, "unknown word \"%s\" in theme %s", k.c_str(), t.name.c_str());
}

// One or more "VALUE WEIGHT" pairs.
bool TableLine(Reader &r, const std::vector<std::string> &w)
{
    // A table may run over several lines, each adding to the same picks, but a pair may not be
    // split between lines.
    if (w.size() % 2 != 0) return Fail(r, "a table line holds pairs of a tile value and its weight");
    for (size_t i = 0; i < w.size(); i += 2) {
        long v, weight;
        // A weight starts at 1, so a value that should not appear has to be left out of the table.
        if (!Number(r, w[i], 0, 65535, &v) || !Number(r, w[i + 1], 1, 1000, &weight)) return false;
        if (r.enemyTable ? !Enemy(uint16_t(v)) : !Thing(uint16_t(v)))
            return Fail(r, "%ld is not %s", v, r.enemyTable ? "an enemy" : "an item that can stand on a floor");
        // Counted over the whole table, not the line. A value listed twice takes two places, as
        // equal values are not merged.
        if (r.table->picks.size() >= QGN_PICKS_MAX)
            return Fail(r, "a table holds more than %zu values", QGN_PICKS_MAX);
        r.table->picks.push_back({uint16_t(v), uint16_t(weight)});
    }
    return true;
}

bool LayoutLine(Reader &r, const std::vector<std::string> &w)
{
    int level = w.size() > 1 ? LevelOf(w[1], 0) : -1;
    if (level < 0) return Fail(r, "\"layout\" is followed by LOW, MED or HIGH");
    // Works on the stored layout directly, so a second line for the same level changes only the
    // fields it names.
    QGNLAYOUT &l = r.data->layout[level];
    struct Field {
        const char *name;
        int16_t *target;
        long low, high;
    } fields[] = {
        {"grid", &l.grid, 2, 7},     {"rooms", &l.rooms, 10, 100}, {"turns", &l.turns, 0, 100},
        {"blind", &l.blind, 0, 20},  {"loops", &l.loops, 0, 20},   {"locks", &l.locks, 0, 4},
    };
    // Words 0 and 1 are "layout" and the level. In "layout LOW grid 3 size 40 80" i goes from 2 to
    // 4 past the grid pair, then to 7 past the three words of size, which ends the loop.
    size_t i = 2;
    while (i < w.size()) {
        if (w[i] == "size") {
            if (i + 2 >= w.size()) return Fail(r, "\"size\" takes two percentages");
            // Range expects a word followed by exactly two numbers, so the three words are passed
            // as a line of their own.
            if (!Range(r, {"size", w[i + 1], w[i + 2]}, 30, 100, &l.sizeMin, &l.sizeMax)) return false;
            i += 3;
            continue;
        }
        Field *f = nullptr;
        for (Field &c : fields)
            if (w[i] == c.name) f = &c;
        if (!f) return Fail(r, "unknown word \"%s\" in a layout", w[i].c_str());
        long v;
        if (i + 1 >= w.size()) return Fail(r, "\"%s\" needs a number", w[i].c_str());
        if (!Number(r, w[i + 1], f->low, f->high, &v)) return false;
        *f->target = int16_t(v);
        i += 2;
    }
    // Accepted values start at 2 for grid and 30 for size, so 0 means the word never came. The
    // other fields may be left out and keep what they hold.
    if (l.grid == 0 || l.sizeMax == 0) return Fail(r, "a layout needs at least grid and size");
    l.given = true;
    return true;
}

// Handles items, objects and enemies. Only items and enemies open a table for the lines that
// follow; objects are a bare count, because the tiles come from the theme's furniture.
bool TableHeader(Reader &r, const std::vector<std::string> &w, bool enemies)
{
    int level = w.size() == 3 ? LevelOf(w[1], enemies ? 1 : 0) : -1;
    if (level < 0)
        return Fail(r, "\"%s\" is followed by %s and a count per 1000 floor cells", w[0].c_str(),
                    enemies ? "FEW, NORMAL or MANY" : "LOW, MED or HIGH");
    long count;
    if (!Number(r, w[2], 0, 200, &count)) return false;
    if (w[0] == "objects") {
        r.data->objects[level] = uint16_t(count);
        r.data->objectsGiven[level] = true;
        return true;
    }
    QGNTABLE &t = enemies ? r.data->enemies[level] : r.data->items[level];
    // A repeated header starts the table afresh, dropping the picks of the earlier one.
    t = QGNTABLE{};
    t.perThousand = uint16_t(count);
    t.given = true;
    r.table = &t;
    r.enemyTable = enemies;
    return true;
}

// Section words are looked for first, so they end an open table or theme wherever they stand. Any
// other first word belongs to what is open, and is an error when nothing is.
bool Line(Reader &r, const std::vector<std::string> &w)
{
    const std::string &k = w[0];
    bool section = k == "theme" || k == "items" || k == "enemies" || k == "objects" || k == "layout" ||
                   k == "shape" || k == "lock" || k == "spawns" || k == "songs";
    if (!section) {
        if (r.table) return TableLine(r, w);
        if (r.theme) return ThemeLine(r, w);
        return Fail(r, "unknown word \"%s\"", k.c_str());
    }
    // Both are closed before a theme is added: push_back may move the themes, and a pointer to the
    // previous one would then be stale.
    r.table = nullptr;
    r.theme = nullptr;
    if (k == "theme") {
        if (w.size() != 2) return Fail(r, "\"theme\" is followed by one name");
        if (r.data->themes.size() >= QGN_THEMES_MAX) return Fail(r, "more than %zu themes", QGN_THEMES_MAX);
        r.data->themes.push_back({});
        r.theme = &r.data->themes.back();
        r.theme->name = w[1];
        return true;
    }
    if (k == "items" || k == "objects") return TableHeader(r, w, false);
    if (k == "enemies") return TableHeader(r, w, true);
    if (k == "layout") return LayoutLine(r, w);
    if (k == "shape") {
        long weight;
        if (w.size() != 3) return Fail(r, "\"shape\" takes a shape name and a weight");
        // The position in ShapeNames is also the index of the weight, so the two must keep the
        // same order. A weight of 0 is allowed for a single shape, as long as Complete finds
        // another above 0.
        for (int s = 0; s < SHAPE_COUNT; s++)
            if (w[1] == ShapeNames[s]) {
                if (!Number(r, w[2], 0, 1000, &weight)) return false;
                r.data->shapeWeight[s] = uint16_t(weight);
                return true;
            }
        return Fail(r, "unknown shape \"%s\" (rect, cross, octagon, pillars)", w[1].c_str());
    }
    if (k == "lock") {
        long key, door;
        if (w.size() != 3) return Fail(r, "\"lock\" takes a key and the door it opens");
        if (!Number(r, w[1], 0, 65535, &key) || !Number(r, w[2], 0, 65535, &door)) return false;
        if (GetFGType(uint16_t(key)) != FGTYPE_KEY) return Fail(r, "%ld is not a key", key);
        if (door < 94 || door > 97) return Fail(r, "%ld is not a locked door (94-97)", door);
        if (r.data->locks.size() >= QGN_LOCKS_MAX) return Fail(r, "more than %zu locks", QGN_LOCKS_MAX);
        r.data->locks.push_back({uint16_t(key), uint16_t(door)});
        return true;
    }
    if (k == "spawns") {
        long n;
        if (w.size() != 2) return Fail(r, "\"spawns\" takes one number");
        if (!Number(r, w[1], 2, 16, &n)) return false;
        r.data->spawns = int16_t(n);
        return true;
    }
    // The other section words have all returned by now, so only "songs" gets here.
    return Range(r, w, 0, 24, &r.data->songMin, &r.data->songMax);   // songs
}

// What a level needs that a file may have left out.
bool Complete(Reader &r)
{
    // Something missing has no line to point at; 0 makes Fail leave the line number out.
    r.line = 0;
    for (int k = 0; k < QGN_LEVELS; k++) {
        if (!r.data->layout[k].given) return Fail(r, "no layout for MAZEY=%s", LevelWords[0][k]);
        if (!r.data->items[k].given) return Fail(r, "no items table for STUFF=%s", LevelWords[0][k]);
        if (!r.data->objectsGiven[k]) return Fail(r, "no objects count for STUFF=%s", LevelWords[0][k]);
        if (!r.data->enemies[k].given) return Fail(r, "no enemies table for ACTORS=%s", LevelWords[1][k]);
        // An empty table is refused only when its count asks for something to be placed: "items
        // LOW 0" may stand without picks, "items LOW 5" may not.
        if (r.data->items[k].picks.empty() && r.data->items[k].perThousand)
            return Fail(r, "the items table for STUFF=%s is empty", LevelWords[0][k]);
        if (r.data->enemies[k].picks.empty() && r.data->enemies[k].perThousand)
            return Fail(r, "the enemies table for ACTORS=%s is empty", LevelWords[1][k]);
    }
    if (r.data->themes.empty()) return Fail(r, "no theme");
    for (const QGNTHEME &t : r.data->themes) {
        if (t.walls.empty() || t.floors.empty() || t.ceilings.empty() || t.floorTiles.empty() || t.doors.empty() ||
            t.lights.empty() || t.objects.empty())
            return Fail(r, "theme %s needs walls, floors, ceilings, floortiles, doors, lights and furniture",
                        t.name.c_str());
        if (t.brightMax == 0 || t.fadeMax == 0 || t.heightMax == 0)
            return Fail(r, "theme %s needs brightness, fade and height", t.name.c_str());
    }
    int weights = 0;
    for (uint16_t w : r.data->shapeWeight) weights += w;
    if (weights == 0) return Fail(r, "no room shape has a weight");
    if (r.data->spawns == 0) return Fail(r, "no spawns count for combat levels");
    return true;
}

} // namespace

// data is reset first and filled as the lines are read, so after -1 it may hold part of a file and
// must not be used.
int16_t ParseQGN(const std::string &text, const char *name, QGNDATA *data, char *error, size_t errorSize)
{
    *data = QGNDATA{};
    Reader r{name, 0, error, errorSize, data};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        r.line++;
        size_t hash = line.find('#');
        // The comment is cut off before the line is split, so a # may follow a word without a
        // blank.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (!Line(r, w)) return -1;
    }
    return Complete(r) ? 0 : -1;
}

int16_t ReadQGN(const char *path, QGNDATA *data, char *error, size_t errorSize)
{
    // A FIFO or device would be read for ever: only a regular file of a bounded size is read.
    off_t size = 0;
    const int fd = OpenLevelFile(path, O_RDONLY, &size);
    if (fd < 0) {
        std::snprintf(error, errorSize, "%s: cannot be read (%s)", path,
                      errno == EINVAL ? "not a regular file" : std::strerror(errno));
        return -1;
    }
    if (size > QGN_FILE_MAX) {
        close(fd);
        std::snprintf(error, errorSize, "%s: larger than %ld MB", path, QGN_FILE_MAX >> 20);
        return -1;
    }
    std::string text(size_t(size), '\0');
    // Cleared so that a short read with errno still 0 can be told from a failed one; the value is
    // saved before close, which may change it.
    errno = 0;
    const size_t got = ReadAt(fd, text.data(), text.size(), 0);
    const int readError = errno;
    close(fd);
    if (got != text.size()) {
        std::snprintf(error, errorSize, "%s: cannot be read (%s)", path, readError ? std::strerror(readError) : "it became shorter while read");
        return -1;
    }
    // Parse messages name the file without its folders, while the read errors above give the full
    // path.
    const char *slash = std::strrchr(path, '/');
    return ParseQGN(text, slash ? slash + 1 : path, data, error, errorSize);
}
