// The frame of varntool view is drawn by the same code as the editor's 3-D Preview; without
// --at and --facing it is the preview's own start, the first player spawn.
#include "tools/varntool/view.h"

#include "model/editstate.h"
#include "view3d/framepng.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads the options of a view, builds a VIEWMAP from the loaded planes, places the viewer, casts
// the frame and writes it as a PNG. Options are checked in full before the map is built, and each
// failure returns 2 through Bad. The planes must hold the map beforehand.
int Bad(const std::string &why)
{
    std::fprintf(stderr, "varntool: %s\n", why.c_str());
    return 2;
}

// A decimal number of 1 to 4 digits, then the given end.
bool ParseNumber(const char *&text, int *value, char end)
{
    int v = 0, digits = 0;
    // A fifth digit is read only to show that the number is too long, so v never passes 99999 and
    // can't overflow.
    for (; *text >= '0' && *text <= '9' && digits < 5; text++, digits++) v = v * 10 + (*text - '0');
    if (digits == 0 || digits > 4 || *text != end) return false;
    // Skipping the separator leaves text at the second number for ParsePair: "12,5" becomes "5".
    if (end) text++;
    *value = v;
    return true;
}

bool ParsePair(const char *text, char between, int *a, int *b)
{
    return ParseNumber(text, a, between) && ParseNumber(text, b, 0);
}

int16_t ParseFacing(const std::string &word)
{
    // The index is returned as the facing, so this order must match FACING_EAST to FACING_SOUTH.
    static const char *const names[4] = {"east", "north", "west", "south"};
    for (int16_t k = 0; k < 4; k++)
        if (word == names[k]) return k;
    return -1;
}

} // namespace

int ViewLoadedMap(const char *out, int optionCount, char **options)
{
    int x = -1, y = -1, width = 640, height = 400;
    int16_t facing = -1;
    float fov = VIEW_DEFAULT_FOV;
    for (int i = 0; i < optionCount; i++) {
        const std::string option = options[i];
        const char *value = i + 1 < optionCount ? options[i + 1] : nullptr;
        if (!value)
            return Bad("option \"" + option + "\" wants a value");
        i++;
        if (option == "--at") {
            // ParseNumber takes no sign, so only the upper limit needs a test and -1 can keep
            // meaning "not given".
            if (!ParsePair(value, ',', &x, &y) || x >= VIEW_SIDE || y >= VIEW_SIDE)
                return Bad("bad cell \"" + std::string(value) + "\"; --at takes X,Y, each 0 to 127");
        } else if (option == "--facing") {
            if ((facing = ParseFacing(value)) < 0)
                return Bad("bad facing \"" + std::string(value) + "\"; --facing takes east, north, west or south");
        } else if (option == "--size") {
            if (!ParsePair(value, 'x', &width, &height) || width < VIEW_MIN_SIZE || height < VIEW_MIN_SIZE ||
                width > VIEW_MAX_SIZE || height > VIEW_MAX_SIZE)
                return Bad("bad size \"" + std::string(value) + "\"; --size takes WxH, each 16 to 4096");
        } else if (option == "--fov") {
            int degrees = 0;
            // ParseNumber moves its pointer, so a copy is passed and value stays whole for the
            // message.
            const char *text = value;
            if (!ParseNumber(text, &degrees, 0) || degrees < VIEW_MIN_FOV || degrees > VIEW_MAX_FOV)
                return Bad("bad field of view \"" + std::string(value) + "\"; --fov takes 20 to 160 degrees");
            fov = float(degrees);
        } else {
            return Bad("unknown option \"" + option + "\"; view takes --at X,Y, --facing WAY, --size WxH, --fov DEGREES");
        }
    }
    // Static, as its cell arrays take about 96 KB, a lot for the stack.
    static VIEWMAP map;
    BuildViewMap(hBGPlane, hFGPlane, hInfoPlane, &map);
    VIEWER viewer = StartViewer(map);
    // Cells are numbered row by row: --at 3,2 is 2 * 128 + 3 = 259. Without --facing the start's
    // facing is kept; with --facing alone, the start's cell is.
    if (x >= 0) viewer = ViewerAt(y * VIEW_SIDE + x, facing >= 0 ? facing : ViewerFacing(viewer));
    else if (facing >= 0) viewer = ViewerAt(int(viewer.y) * VIEW_SIDE + int(viewer.x), facing);
    VIEWFRAME frame;
    if (RenderView(map, viewer, width, height, fov, &frame) != 0) return Bad("the view cannot be drawn");
    std::string error;
    if (WriteFramePng(out, frame, &error) != 0) return Bad(error);
    return 0;
}
