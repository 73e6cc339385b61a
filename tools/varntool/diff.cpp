/*
 * Compares maps by loading each one through the editor's global planes and copying it into a
 * MAPCOPY, since the next load overwrites the planes. CommandDiff picks one of two paths:
 * DiffSlots compares two named slots and can write an image, while DiffForGit walks all slots of
 * two files. Both report through PrintDifferences on standard output. The image is drawn from the
 * planes themselves, so the second map has to be the last one loaded.
 */
#include "tools/varntool/diff.h"
#include "tools/varntool/common.h"

#include "display/mapimage.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Same order as the planes array in TakeMap and the counts in the summary line.
constexpr const char *PlaneNames[MAP_PLANES] = {"bg", "fg", "info"};
constexpr uint8_t FRAME_COLOUR = 13;   // magenta of the standard colours: no tile picture is framed in it
// In a 16-pixel cell this leaves the middle 12 by 12 pixels of the picture visible.
constexpr int FRAME_WIDTH = 2;

// One map held apart from the globals. Until TakeMap fills it the planes are empty vectors, so it
// must not go to PrintDifferences, which indexes every cell.
struct MAPCOPY {
    std::vector<uint16_t> planes[MAP_PLANES];
    std::string name;
    int16_t combat = 0;
};

// The map of a slot, loaded as every command loads it, kept beside the planes.
bool TakeMap(const char *path, int16_t slot, MAPCOPY *map)
{
    // LoadSlot has already given its message on failure, so callers just return EXIT_BAD.
    if (!LoadSlot(path, slot)) return false;
    const uint16_t *planes[MAP_PLANES] = {hBGPlane, hFGPlane, hInfoPlane};
    for (int p = 0; p < MAP_PLANES; p++) map->planes[p].assign(planes[p], planes[p] + PLANE_WORDS);
    map->name = Map_Name;
    map->combat = PWallFlag;
    return true;
}

// Looks at the same name, combat flag and planes that PrintDifferences reports; a field added to
// one belongs in the other, or git mode would pass over a slot that differs.
bool SameMap(const MAPCOPY &a, const MAPCOPY &b)
{
    return a.name == b.name && a.combat == b.combat && std::equal(a.planes, a.planes + MAP_PLANES, b.planes);
}

/* The lines of what differs, each after prefix, and the summary; the cells that differ are marked
   in changed. Returns whether anything differs. */
bool PrintDifferences(const MAPCOPY &a, const MAPCOPY &b, const std::string &prefix, std::vector<bool> *changed)
{
    bool differ = false;
    if (a.name != b.name) {
        // Escaping the names keeps a control character in one from breaking the line.
        std::printf("%sname: \"%s\" -> \"%s\"\n", prefix.c_str(), PrintableName(a.name.c_str()).c_str(),
                    PrintableName(b.name.c_str()).c_str());
        differ = true;
    }
    if (a.combat != b.combat) {
        std::printf("%scombat: %s -> %s\n", prefix.c_str(), a.combat ? "on" : "off", b.combat ? "on" : "off");
        differ = true;
    }
    changed->assign(PLANE_WORDS, false);
    int cells = 0, perPlane[MAP_PLANES] = {0, 0, 0};
    // Goes cell by cell, so the lines for one cell stand together. With 128 columns, cell 130 is
    // printed as 2,1.
    for (int cell = 0; cell < PLANE_WORDS; cell++) {
        for (int p = 0; p < MAP_PLANES; p++) {
            const uint16_t before = a.planes[p][size_t(cell)], after = b.planes[p][size_t(cell)];
            if (before == after) continue;
            std::printf("%s%d,%d %s: %u -> %u\n", prefix.c_str(), cell % TTLCELLS_X, cell / TTLCELLS_X,
                        PlaneNames[p], unsigned(before), unsigned(after));
            perPlane[p]++;
            (*changed)[size_t(cell)] = true;
        }
        // A cell counts once however many planes changed in it: a change in bg and info gives 1
        // cell, bg 1, info 1.
        cells += (*changed)[size_t(cell)] ? 1 : 0;
    }
    differ = differ || cells > 0;
    // A change of name or combat flag alone still gets a summary, with 0 cells changed.
    if (differ)
        std::printf("%s%d cell%s changed (bg %d, fg %d, info %d)\n", prefix.c_str(), cells, cells == 1 ? "" : "s",
                    perPlane[0], perPlane[1], perPlane[2]);
    else
        std::printf("%sthe maps are the same\n", prefix.c_str());
    return differ;
}

// The second map as render draws it (in the planes now), each changed cell framed.
int WriteDiffPng(const char *out, const std::vector<bool> &changed)
{
    MapImageOptions options;
    MapImage image;
    if (RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, options, &image) != 0) return Fail("the map cannot be drawn");
    const int cell = options.cell;
    for (int c = 0; c < PLANE_WORDS; c++) {
        if (!changed[size_t(c)]) continue;
        // At 16 pixels a cell, cell 130 has its top left corner at pixel (32,16).
        const int left = (c % TTLCELLS_X) * cell, top = (c / TTLCELLS_X) * cell;
        for (int y = 0; y < cell; y++)
            for (int x = 0; x < cell; x++)
                if (x < FRAME_WIDTH || y < FRAME_WIDTH || x >= cell - FRAME_WIDTH || y >= cell - FRAME_WIDTH)
                    image.pixels[size_t((top + y) * image.width + left + x)] = FRAME_COLOUR;
    }
    std::string error;
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    if (WriteMapPng(out, image, &error) != 0) return Fail("%s", error.c_str());
    return 0;
}

int DiffSlots(int count, char **args)
{
    const char *png = nullptr;
    // Six arguments without --png in fifth place fall through to the usage error, as does any
    // count but four.
    if (count == 6 && std::strcmp(args[4], "--png") == 0) png = args[5];
    else if (count != 4) return UsageError("diff takes FILE1 SLOT1 FILE2 SLOT2 and at most --png OUT.png");
    int16_t slots[2];
    // Files are at args 0 and 2, their slots at 1 and 3. Both slots are checked before a file is
    // opened.
    for (int k = 0; k < 2; k++)
        if (!ParseSlot(args[2 * k + 1], &slots[k]))
            return UsageError(("bad slot \"" + std::string(args[2 * k + 1]) + "\"; a slot is 0 to 99").c_str());
    MAPCOPY maps[2];
    // The order matters: after the loop the planes hold the second map, which WriteDiffPng draws.
    for (int k = 0; k < 2; k++) {
        if (!TakeMap(args[2 * k], slots[k], &maps[k])) return EXIT_BAD;
        if (!MapExists(args[2 * k], slots[k]))
            return Fail("%s: slot %s holds no map", args[2 * k], args[2 * k + 1]);
    }
    std::vector<bool> changed;
    const bool differ = PrintDifferences(maps[0], maps[1], "", &changed);
    if (png) {
        // The differences are already printed; a failed image replaces the exit status with its
        // own.
        if (int status = WriteDiffPng(png, changed)) return status;
    }
    return differ ? EXIT_PROBLEMS : 0;
}

// The used flags of a level file's slots; git's /dev/null (a file added or deleted) holds none.
bool UsedSlots(const char *path, bool used[MAP_SLOTS])
{
    // Cleared first, so /dev/null can return at once with no slot used.
    for (int s = 0; s < MAP_SLOTS; s++) used[s] = false;
    if (std::strcmp(path, "/dev/null") == 0) return true;
    char names[MAP_SLOTS][24];
    // The names are not needed; reading the list reports a missing or unusable file before the
    // slots are asked one by one.
    if (!ReadList(path, names)) return false;
    for (int16_t s = 0; s < MAP_SLOTS; s++) used[s] = MapExists(path, s) == 1;
    return true;
}

/* git's external diff: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE, or PATH alone
   for an unmerged path. Every slot is compared; a map only on one side is one line. */
int DiffForGit(int count, char **args)
{
    if (count == 1) {
        std::printf("varntool diff %s: unmerged\n", args[0]);
        return 0;
    }
    if (count != 7) return UsageError("diff --git takes the seven arguments git passes: PATH OLD HEX MODE NEW HEX MODE");
    // The old file is git's second argument and the new file its fifth; the hashes and modes are
    // not used.
    const char *path = args[0], *files[2] = {args[1], args[4]};
    bool used[2][MAP_SLOTS];
    for (int k = 0; k < 2; k++)
        if (!UsedSlots(files[k], used[k])) return EXIT_BAD;
    std::printf("varntool diff a/%s b/%s\n", path, path);
    bool any = false;
    for (int16_t s = 0; s < MAP_SLOTS; s++) {
        const std::string prefix = "slot " + std::to_string(s) + ": ";
        if (!used[0][s] && !used[1][s]) continue;
        // Fresh for each slot. Only a used side is loaded, and a slot used on one side needs just
        // that side's name.
        MAPCOPY maps[2];
        for (int k = 0; k < 2; k++)
            if (used[k][s] && !TakeMap(files[k], s, &maps[k])) return EXIT_BAD;
        if (used[0][s] != used[1][s]) {
            std::printf("%smap %s \"%s\"\n", prefix.c_str(), used[1][s] ? "added" : "removed",
                        PrintableName((used[1][s] ? maps[1] : maps[0]).name.c_str()).c_str());
            any = true;
            continue;
        }
        // Only the slots that differ are told, each with its summary.
        if (SameMap(maps[0], maps[1])) continue;
        std::vector<bool> changed;
        PrintDifferences(maps[0], maps[1], prefix, &changed);
        any = true;
    }
    if (!any) std::printf("the maps are the same\n");
    // Differences give 0 as well, because git would take another status for a failure.
    return 0;
}

} // namespace

int CommandDiff(int count, char **args)
{
    // The count is tested first, so args[0] is not read when there are no arguments; DiffForGit
    // gets the arguments after --git.
    if (count >= 1 && std::strcmp(args[0], "--git") == 0) return DiffForGit(count - 1, args + 1);
    return DiffSlots(count, args);
}
