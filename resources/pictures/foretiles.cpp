// The three foreground sheets: objects, enemies, items, spawn points, path markers, moving walls,
// and in the first row of ForeTiles_1 the information tiles 1 to 17. kForeTable below says what every
// foreground value shows. Objects stand on black, since the map around them is black or a wall.
//
// Enemies follow one scheme: each kind has its own figure and colours; a wedge on the tile's edge
// shows its facing (east, north, west, south); a letter in the top-left corner its behaviour
// (none standing, P on a path, S by sight); a red H in the top-right corner marks the hard ones;
// sneaky ones are drawn half-hidden and face nowhere.
#include "pictures.h"

#include <string>

namespace {

using Art = std::vector<const char *>;

// ---- enemies ---------------------------------------------------------------------------------

struct EnemyLook {
    Art figure;     // 10 x 10, '1' light colour, '2' dark colour
    // The caller-supplied pair for the figure's '1' and '2' pixels. Every other letter in the
    // figure is a fixed colour, so the Sentry's 'D' shaft stays dark grey in whatever pair the
    // figure is drawn, while its body changes.
    int light, dark;
};

// Indexed directly by enemy kind, 1 to 9. Entry 0 is an empty filler that keeps the index equal to
// the kind, so a new kind goes at the end and the array size must grow with it. Nothing checks the
// index before use.
const EnemyLook kEnemies[10] = {
    {},
    {{// 1 Sentry: helmeted guard
      "...2222...",
      "..211112..",
      "..1W11W1..",
      "...1111...",
      ".22222222.",
      "2.211112.D",
      "2.211112.D",
      "..222222.D",
      "..22..22..",
      "..11..11.."},
     GREEN, DARKGREEN},
    {{// 2 Brute: hulking, small head
      "....11....",
      "...1rr1...",
      ".22111122.",
      "2222112222",
      "2212222122",
      "221222212.",
      ".11222211.",
      "..222222..",
      ".222..222.",
      ".111..111."},
     RED, DARKRED},
    {{// 3 Stalker: hooded and cloaked
      "....22....",
      "...2112...",
      "..21WW12..",
      "..211112..",
      "...2112...",
      "..221122..",
      ".22211222.",
      ".2221122.1",
      "2222112222",
      "222....222"},
     MAGENTA, PURPLE},
    {{// 4 Sapper: with a bomb pack
      "...1111...",
      "...1WW1...",
      "...1111...",
      ".2222222KK",
      "2.22222KrK",
      "2.22222KKK",
      "..22222...",
      "..22.22...",
      "..22.22...",
      "..11.11..."},
     YELLOW, OLIVE},
    {{// 5 Mauler: clawed beast, arms raised
      "1........1",
      "21......12",
      ".21.22.12.",
      "..222222..",
      "..2W22W2..",
      "...2112...",
      "..222222..",
      "..21..12..",
      ".22....22.",
      ".11....11."},
     CYAN, TEAL},
    {{// 6 Shade: a drifting ghost
      "...1111...",
      "..111111..",
      ".11K11K11.",
      ".11K11K11.",
      ".11111111.",
      ".11122111.",
      ".11111111.",
      ".12111121.",
      ".1.21.12.1",
      "...2..2..."},
     LIGHTGREY, DARKGREY},
    {{// 7 Crawler: many-legged bug
      "..1....1..",
      "...1..1...",
      "...2222...",
      "1.211112.1",
      ".2211112 .",
      "1.212212.1",
      ".2211112..",
      "1.211112.1",
      "...2222...",
      "..2....2.."},
     BLUE, NAVY},
    {{// 8 Lurker: one great eye
      "...2222...",
      "..211112..",
      ".21111112.",
      "211WWWW112",
      "21WWrrWW12",
      "21WWrrWW12",
      "211WWWW112",
      ".21111112.",
      "..212212..",
      ".2.2..2.2."},
     LIGHTGREY, DARKGREY},
    {{// 9 Hound: four-legged, in profile
      "..........",
      "........22",
      ".......2W1",
      "2......2111",
      ".2222222K.",
      ".1111111..",
      ".1111112..",
      ".2.2..2.2.",
      ".2.2..2.2.",
      ".1.1..1.1."},
     OLIVE, DARKRED},
};

// The order of the first three values is relied on: DrawEnemyBlock casts offset / 4 straight to
// this type. SNEAKY must stay outside 0 to 2, because sneaky enemies have table entries of their
// own and are not part of a block of twelve.
enum Behaviour { STANDING, ON_PATH, BY_SIGHT, SNEAKY };

// Expects a fresh black 16 x 16 tile. The figure fills columns and rows 3 to 12, which leaves the
// top corners free for the 3 x 5 letters at x 0 and x 13. The facing wedge overlaps the figure's
// outer pixels by one row or column, so it has to be drawn after the figure.
void DrawEnemy(Picture &t, int kind, Behaviour b, int facing, bool hard)
{
    const EnemyLook &e = kEnemies[kind];
    DrawArt(t, 3, 3, e.figure, e.light, e.dark);
    // A checkerboard test on x + y: the pixel at (3, 3) has an even sum and keeps its colour, (4,
    // 3) has an odd one and turns dark grey if it was lit. Black pixels are skipped, so the
    // background and any black details inside the figure survive. This works only because the tile
    // starts out black.
    if (b == SNEAKY) {
        // Half hidden: every other pixel of the figure goes dark.
        for (int y = 3; y < 13; y++)
            for (int x = 3; x < 13; x++)
                if (((x + y) & 1) && PixelAt(t, x, y) != BLACK)
                    Plot(t, x, y, DARKGREY);
        DrawSmallText(t, 0, 0, "?", WHITE);
    } else {
        // STANDING gets the wedge and no letter, so an enemy with an empty top-left corner is the
        // standing one.
        DrawFacingMark(t, facing, WHITE);
        if (b == ON_PATH)
            DrawSmallText(t, 0, 0, "P", YELLOW);
        if (b == BY_SIGHT)
            DrawSmallText(t, 0, 0, "S", CYAN);
    }
    // Outside the behaviour branches on purpose: a sneaky enemy can be hard too, as value 138 is.
    if (hard)
        DrawSmallText(t, 13, 0, "H", RED);
}

// A block of 12: standing, on a path, by sight, each facing east, north, west, south.
void DrawEnemyBlock(Picture &t, int kind, int offset, bool hard)
{
    // The offset packs two numbers: behaviour in offset / 4 and facing in offset % 4. Offset 9
    // gives 9 / 4 = 2, by sight, and 9 % 4 = 1, north. Offsets must stay within 0 to 11; 12 would
    // already be cast to SNEAKY.
    DrawEnemy(t, kind, Behaviour(offset / 4), offset % 4, hard);
}

// ---- items and objects -----------------------------------------------------------------------

const Art kKey = {
    "..........",
    "...111....",
    "..12..1...",
    "..1...1...",
    "..12.21...",
    "...111....",
    "....1.....",
    "....12....",
    "....1.....",
    "....111...",
    "....1.....",
    "....11....",
};

// Nine rows of ten, with '1' for the body and '2' for the outline, so the health-style entries at
// 57 to 60 can change the body colour alone. The 'W' is a fixed highlight.
const Art kHeart = {
    ".22...22..",
    "2112.2112.",
    "211112W12.",
    "21111111 2",
    "211111112.",
    ".2111112..",
    "..21112...",
    "...212....",
    "....2.....",
};

const Art kPerson = {   // a small standing figure for spawn points
    "..11..",
    "..11..",
    ".1111.",
    "1.11.1",
    "..11..",
    ".1..1.",
};

// The ring and the figure take separate colours, which is how the two spawn families (19 to 22 and
// 274 to 277) share this drawing. The facing here is the usual east, north, west, south order;
// those table entries run north, east, south, west and convert with their own small array before
// calling.
void DrawSpawn(Picture &t, int ring, int figure, int facing)
{
    // Two rings of neighbouring radii in one colour make a band thick enough to read at tile size.
    DrawRing(t, 7.5, 7.5, 6, ring);
    DrawRing(t, 7.5, 7.5, 5, ring);
    DrawArt(t, 5, 5, kPerson, figure);
    DrawFacingMark(t, facing, WHITE);
}

// The art covers x 3 to 12 and y 2 to 13, and the loops below scan exactly that area. Wherever a
// light pixel has black to its right, the right neighbour turns dark. In the top row x 6 to 8 are
// light, so (9, 2) becomes dark. The scan runs left to right and adds only the dark colour, so a
// widened pixel does not widen again, provided light and dark differ. The tile must be black
// beforehand.
void DrawKey(Picture &t, int light, int dark)
{
    DrawArt(t, 3, 2, kKey, light, dark);
    // A second key outline pixel column so that thin keys read at half size.
    for (int y = 2; y < 14; y++)
        for (int x = 3; x < 13; x++)
            if (PixelAt(t, x, y) == light && PixelAt(t, x + 1, y) == BLACK)
                Plot(t, x + 1, y, dark);
}

// Meant for n from 1 to 9. The barrel length grows by one pixel a step, from 6 to 14, while the
// body grows only at 3, 6 and 9 because n / 3 is an integer division. A two-digit number would run
// off the right edge, since the digits start at x 10.
void DrawWeapon(Picture &t, int n)
{
    // Longer barrels and bigger bodies for the higher numbers; the number says which at a glance.
    int len = 5 + n, body = 2 + n / 3;
    FillRect(t, 1, 3, len, 2, LIGHTGREY);                 // barrel
    FillRect(t, 1, 3, len, 1, WHITE);
    // The body is four wide and starts at len - 3, so its right edge falls on the barrel's last
    // pixel, x = len, for every n. With n = 1 that is x 3 to 6; with n = 9 it is x 11 to 14.
    FillRect(t, len - 3, 3, 4, 2 + body, DARKGREY);      // body
    // Starts on the body's bottom row, so the two parts overlap by one row and no gap opens as the
    // body gets taller.
    FillRect(t, len - 2, 5 + body - 1, 2, 3, OLIVE);      // grip
    // The width len - 5 from x 2 ends just before the body at len - 3. For n = 6, len is 11, the
    // strip covers x 2 to 7 and the body begins at x 8.
    if (n >= 6)
        FillRect(t, 2, 5, len - 5, 1, DARKGREY);          // a second barrel or tank
    std::string d = std::to_string(n);
    DrawNumberShadowed(t, 10, 8, d, YELLOW, DARKRED);
}

// Called with 1 to 8 from values 90 to 97 and with 9 to 16 from values 450 to 457, so both
// one-digit and two-digit labels have to fit.
void DrawHeight(Picture &t, int n)
{
    // Level height label: a ruler on the left, the height as a number.
    FillRect(t, 0, 0, 16, 16, BLACK);
    FillRect(t, 1, 1, 2, 14, LIGHTGREY);
    // Ticks at y 2, 5, 8, 11 and 14. They are decoration with a fixed spacing and do not depend on
    // n.
    for (int y = 2; y < 15; y += 3)
        FillRect(t, 3, y, 2, 1, LIGHTGREY);
    std::string d = std::to_string(n);
    // Two 4-pixel digits and their gap are 9 wide, so from x 6 they fill x 6 to 14, the same span
    // as the teal lines above and below. A single digit starts at x 8 to sit nearer the middle.
    DrawNumber(t, n > 9 ? 6 : 8, 5, d, WHITE);
    FillRect(t, 6, 13, 9, 1, TEAL);
    FillRect(t, 6, 2, 9, 1, TEAL);
}

// n runs from 0 to 4 and indexes both arrays below unchecked; the label shows n + 1. The art is 12
// x 12 from (3, 3), reaching column and row 14, which keeps the strip at x 0 to 2 free for the
// label.
void DrawBoss(Picture &t, int n)
{
    static const Art bosses[5] = {
        {// Gatekeeper: armoured, horned helm
         "..1......1..",
         "..11....11..",
         "...122221...",
         "...2WW2WW2..",
         "...222222...",
         ".1122222211.",
         "112222222211",
         "1.22222222.1",
         "1.22122122.1",
         "..222..222..",
         "..22....22..",
         ".111....111."},
        {// Brass Tyrant: crowned
         "..1.1.1.1...",
         "..1111111...",
         "..2222222...",
         "..2W22W22...",
         "..2222222...",
         ".111111111..",
         "11211111211.",
         "1.2111112.1.",
         "..2111112...",
         "..22...22...",
         "..22...22...",
         ".111...111.."},
        {// Marrow Queen: bone-white with a crown of spines
         ".2..2..2..2.",
         ".22.22.22.2.",
         "..11111111..",
         "..1K11K111..",
         "..11111111..",
         "...111111...",
         "..21111112..",
         ".2211111122.",
         "222111111222",
         "22.111111.22",
         "...11..11...",
         "...11..11..."},
        {// Cinderhulk: a burning mass
         "...y..y.....",
         "..yr.yr..y..",
         "..r1r11r.r..",
         ".r112112r...",
         ".11W11W111..",
         "1111111111..",
         "1121111211..",
         "112222221111",
         "11.222222.11",
         "...11..11...",
         "..111..111..",
         "..11....11.."},
        {// Last Warden: robed, with a staff
         "...2222...W.",
         "..211112..1.",
         "..2WW1W2..1.",
         "..211112..1.",
         ".22211222.1.",
         "2222112222W.",
         "2.2211222.1.",
         "..221122..1.",
         "..221122..1.",
         ".22211222.1.",
         ".222222222..",
         "2222222222.."},
    };
    // Runs parallel to the figures above: entry n holds the '1' and '2' colours for figure n, so
    // reordering one array means reordering the other.
    static const int colours[5][2] = {{CYAN, TEAL}, {YELLOW, OLIVE}, {WHITE, MAGENTA}, {RED, DARKRED}, {LIGHTGREY, NAVY}};
    DrawArt(t, 3, 3, bosses[n], colours[n][0], colours[n][1]);
    DrawSmallText(t, 0, 0, std::to_string(n + 1), RED);
    FillRect(t, 0, 6, 2, 1, RED);
}

// facing must be 0 to 3, because it indexes the quarter table directly. The colour tells the two
// kinds apart, and the turbo kind also shows two arrows instead of one.
void DrawGoWall(Picture &t, int facing, bool turbo)
{
    FillRect(t, 2, 2, 12, 12, DARKGREY);
    FrameRect(t, 2, 2, 12, 12, LIGHTGREY);
    FillRect(t, 3, 3, 10, 1, WHITE);
    DrawFacingMark(t, facing, turbo ? RED : YELLOW);
    // Inner arrow in the same direction.
    static const Art chevron = {"1...", "11..", ".11.", "..11", ".11.", "11..", "1..."};
    // Facings run anticlockwise from east while TurnArt turns clockwise, hence the reversed order:
    // north (1) needs three quarter turns and south (3) needs one.
    static const int quarter[4] = {0, 3, 2, 1};
    std::vector<std::string> c = TurnArt(chevron, quarter[facing]);
    // Measured after turning, because the 4 x 7 chevron becomes 7 x 4 for north and south.
    // Centring on the unturned size would push those two off centre.
    int w = int(c[0].size()), h = int(c.size());
    // Without turbo the chevron is simply centred: facing east it is 4 x 7 and lands at (6, 5).
    // With turbo it first moves two pixels backwards, against the facing, to make room for the
    // leading one.
    DrawArtRows(t, 8 - w / 2 - (turbo ? (facing == 0 ? 2 : facing == 2 ? -2 : 0) : 0),
                8 - h / 2 - (turbo ? (facing == 1 ? -2 : facing == 3 ? 2 : 0) : 0), c, turbo ? RED : YELLOW);
    // The leading chevron sits one pixel forward of centre, three ahead of the trailing one.
    // Facing east they start at x 4 and x 7; facing north they start at y 8 and y 5. They share
    // one row or column, and the transparent pixels of the second leave the first visible there.
    if (turbo)
        DrawArtRows(t, 8 - w / 2 + (facing == 0 ? 1 : facing == 2 ? -1 : 0),
                    8 - h / 2 + (facing == 1 ? -1 : facing == 3 ? 1 : 0), c, RED);
}

// The shaft spans x 4 to 11 with a light strip on its left and a shaded one on its right. The caps
// are one pixel wider on each side and come last, so they cover the shaft's ends.
void DrawPillar(Picture &t, int face, int shade, int light)
{
    FillRect(t, 4, 1, 8, 14, face);
    FillRect(t, 4, 1, 2, 14, light);
    FillRect(t, 10, 1, 2, 14, shade);
    FillRect(t, 3, 0, 10, 2, shade);
    FillRect(t, 3, 14, 10, 2, shade);
}

// Takes shade before face, while DrawPillar takes face first. Both are plain ints, so the compiler
// will not notice a mix-up. The colour rows in the table entry for 285 to 359 follow the order
// used here.
void DrawPushPillar(Picture &t, int shade, int face, int light, int step)
{
    DrawPillar(t, face, shade, light);
    // The first of each colour is pushed by the player; the others move on their own, by facing.
    if (step == 0)
        DrawSmallText(t, 6, 6, "P", WHITE);
    else
        DrawFacingMark(t, step - 1, WHITE);
}

// The bar at the top or bottom edge tells the ceiling version from the floor one; the blade itself
// is the same in both. Variant 1 adds an outer ring. A facing of -1 means no facing mark.
void DrawSpinblade(Picture &t, bool ceiling, int variant, int facing)
{
    FillRect(t, 0, ceiling ? 0 : 14, 16, 2, DARKGREY);
    FillDisc(t, 7.5, 7.5, 5, DARKRED);
    DrawLine(t, 3, 3, 12, 12, RED);
    DrawLine(t, 12, 3, 3, 12, RED);
    DrawLine(t, 7, 2, 8, 13, LIGHTGREY);
    DrawLine(t, 2, 7, 13, 8, LIGHTGREY);
    FillDisc(t, 7.5, 7.5, 1.5, WHITE);
    if (variant == 1)
        DrawRing(t, 7.5, 7.5, 6.5, RED);
    // This test cannot be dropped: DrawFacingMark masks its argument with 3, so -1 would become 3
    // and show a south wedge. The same goes for the other drawings that accept -1.
    if (facing >= 0)
        DrawFacingMark(t, facing, YELLOW);
}

// The two flames are mirror images through y' = 15 - y: the ceiling tip at y 13 matches the floor
// tip at y 2. A change to one set of points needs the mirrored change in the other.
void DrawFirejet(Picture &t, bool ceiling, int facing)
{
    FillRect(t, 4, ceiling ? 0 : 13, 8, 3, DARKGREY);
    // The comma joins both polygons into one statement, so the unbraced if and else each cover the
    // pair. A semicolon there would cut the else off from its if. Red goes first so that the
    // smaller yellow core stays on top.
    if (ceiling)
        FillPolygon(t, {5, 3, 10, 3, 9, 9, 8, 13, 7, 13, 6, 9}, RED), FillPolygon(t, {6, 3, 9, 3, 8, 8, 7, 8}, YELLOW);
    else
        FillPolygon(t, {5, 12, 10, 12, 9, 6, 8, 2, 7, 2, 6, 6}, RED), FillPolygon(t, {6, 12, 9, 12, 8, 7, 7, 7}, YELLOW);
    if (facing >= 0)
        DrawFacingMark(t, facing, WHITE);
}

// Draws the east-facing picture with shapes, converts it to character art and lets TurnArt do the
// rotation, so only one orientation has to be written out.
void DrawFirechuteObject(Picture &t, int facing)
{
    // A nozzle spitting flame in its facing direction.
    Picture p = MakePicture(16, 16, BLACK);
    FillRect(p, 1, 5, 5, 6, DARKGREY);
    FillRect(p, 1, 5, 5, 1, LIGHTGREY);
    FillPolygon(p, {6, 6, 11, 4, 15, 8, 11, 12, 6, 10}, RED);
    FillPolygon(p, {6, 7, 10, 6, 12, 8, 10, 10, 6, 9}, YELLOW);
    static const int quarter[4] = {0, 3, 2, 1};
    std::vector<std::string> rows;
    for (int y = 0; y < 16; y++) {
        std::string r;
        // The string lists the art letters in the order of the Colour enum, so a pixel's index
        // picks its letter: 9 is RED and gives 'r'. Black becomes 'K' rather than '.', so the
        // turned picture covers the whole tile, background included. A change to the enum order or
        // the letters has to be repeated here.
        for (int x = 0; x < 16; x++)
            r += "KRGONPTLDrgybmcW"[PixelAt(p, x, y)];
        rows.push_back(r);
    }
    // The pointers are collected only after rows is complete. Growing rows may move its strings
    // and leave earlier c_str() pointers dangling, so this must not be merged into the loop above.
    std::vector<const char *> ptrs;
    for (const std::string &r : rows)
        ptrs.push_back(r.c_str());
    DrawArtRows(t, 0, 0, TurnArt(ptrs, quarter[facing]));
}

// Four spikes stand at x 1, 5, 9 and 13, each three wide at the base and narrowing to its middle
// column, x + 1. The tip is at y 12 from the ceiling and at y 3 from the floor.
void DrawStabbers(Picture &t, bool ceiling)
{
    FillRect(t, 0, ceiling ? 0 : 13, 16, 3, DARKGREY);
    for (int x = 1; x < 16; x += 4) {
        if (ceiling)
            FillPolygon(t, {x, 3, x + 2, 3, x + 1, 12}, LIGHTGREY);
        else
            FillPolygon(t, {x, 12, x + 2, 12, x + 1, 3}, LIGHTGREY);
    }
    // Starting at 2 with the same step of 4 hits exactly the spikes' middle columns, so each red
    // pixel lands on a tip. It has to follow the spikes or they would paint over it.
    for (int x = 2; x < 16; x += 4)
        Plot(t, x, ceiling ? 12 : 3, RED);
}

// The body is 11 rows high and touches its mounting bar in both versions: y 2 to 12 under the
// ceiling bar, y 3 to 13 above the floor bar.
void DrawCylinder(Picture &t, bool ceiling)
{
    FillRect(t, 0, ceiling ? 0 : 14, 16, 2, DARKGREY);
    int y0 = ceiling ? 2 : 3;
    FillRect(t, 3, y0, 10, 11, DARKRED);
    FillRect(t, 4, y0, 3, 11, RED);
    // Marks the free end, away from the bar: y 12 for the ceiling version and y 3 for the floor
    // one. The black groove comes afterwards and cuts through this band at x 11.
    FillRect(t, 3, ceiling ? y0 + 10 : y0, 10, 1, YELLOW);
    FillRect(t, 11, y0, 1, 11, BLACK);
}

// The lighter disc is smaller and shifted one pixel up and left, which leaves a dark rim at the
// lower right and makes the ball look round. A negative facing leaves out the mark, as value 395
// does before crossing the boulder with red.
void DrawBoulder(Picture &t, int facing)
{
    FillDisc(t, 7.5, 7.5, 5.5, DARKGREY);
    FillDisc(t, 6.5, 6.5, 3.5, LIGHTGREY);
    Plot(t, 9, 9, BLACK);
    Plot(t, 5, 10, BLACK);
    Plot(t, 10, 5, BLACK);
    if (facing >= 0)
        DrawFacingMark(t, facing, RED);
}

// Kind 0 is the plain disc and kind 1 adds an arrow above and below the hub. The facing mark is
// independent of the kind and is skipped for -1.
void DrawGad(Picture &t, int kind, int facing)
{
    FillDisc(t, 7.5, 7.5, 6.5, DARKGREY);
    FillDisc(t, 7.5, 7.5, 5.5, LIGHTGREY);
    DrawRing(t, 7.5, 7.5, 5.5, YELLOW);
    FillDisc(t, 7.5, 7.5, 2, WHITE);
    if (kind == 1) {   // elevating: up and down
        FillPolygon(t, {7, 3, 5, 6, 10, 6, 8, 3}, NAVY);
        FillPolygon(t, {5, 9, 10, 9, 8, 12, 7, 12}, NAVY);
    }
    if (facing >= 0)
        DrawFacingMark(t, facing, RED);
}

// The four plates differ in shape as well as colour: square, disc, diamond and plus. An n outside
// 0 to 3 matches no case and leaves a bare plate, and centre is read only inside the cases.
void DrawTouchplate(Picture &t, int n)
{
    FillRect(t, 2, 2, 12, 12, DARKGREY);
    FrameRect(t, 2, 2, 12, 12, LIGHTGREY);
    FillRect(t, 3, 13, 11, 1, BLACK);
    static const int centre[4] = {RED, GREEN, BLUE, YELLOW};
    switch (n) {
    case 0: FillRect(t, 6, 6, 4, 4, centre[n]); break;
    case 1: FillDisc(t, 7.5, 7.5, 2.5, centre[n]); break;
    case 2: FillPolygon(t, {8, 5, 11, 8, 8, 11, 5, 8}, centre[n]); break;
    case 3: FillRect(t, 5, 7, 6, 2, centre[n]); FillRect(t, 7, 5, 2, 6, centre[n]); break;
    }
}

// Each of the three levels is drawn whether it is present or not: a solid yellow bar when on, a
// dotted grey line when off. The empty slots give the eye a reference, so a lone bar can be
// recognised as top, middle or bottom.
void DrawCatwalk(Picture &t, bool top, bool mid, bool bottom, bool through)
{
    const int ys[3] = {2, 7, 12};
    const bool on[3] = {top, mid, bottom};
    for (int i = 0; i < 3; i++) {
        if (on[i]) {
            FillRect(t, 1, ys[i], 14, 2, YELLOW);
            for (int x = 2; x < 15; x += 3)
                Plot(t, x, ys[i] + 1, OLIVE);
        } else {
            for (int x = 1; x < 15; x += 2)
                Plot(t, x, ys[i] + 1, DARKGREY);
        }
    }
    // Painted over the middle level, so the flag wins over whatever mid drew there. The black gap
    // at x 6 to 9 splits the bar into two halves.
    if (through) {
        FillRect(t, 1, 7, 14, 2, YELLOW);
        FillRect(t, 6, 7, 4, 2, BLACK);
        FillPolygon(t, {3, 4, 0, 7, 3, 10}, WHITE);   // in at the left, out at the right
        FillPolygon(t, {12, 4, 15, 7, 12, 10}, WHITE);
    }
}

// The label has room for one 3-pixel character, x 12 to 14. It is drawn last because its first
// column touches the right corner of the arrowhead at (12, 6).
void DrawJumpPad(Picture &t, const std::string &label)
{
    FillRect(t, 1, 12, 14, 3, DARKGREEN);
    FillRect(t, 1, 12, 14, 1, GREEN);
    FillPolygon(t, {8, 1, 12, 6, 9, 6, 9, 10, 6, 10, 6, 6, 3, 6}, GREEN);
    DrawSmallText(t, 12, 6, label, WHITE);
}

// The light disc is smaller and half a pixel up and left of the dark one, leaving a thicker dark
// edge at the lower right. The table entries draw their symbol on top afterwards, so the orb must
// come first in each of them.
void DrawOrb(Picture &t, int light, int dark)
{
    FillDisc(t, 7.5, 7.5, 6, dark);
    FillDisc(t, 7, 7, 4.5, light);
    FillRect(t, 5, 4, 2, 2, WHITE);
}

void DrawBlankForeground(Picture &t)
{
    FrameRect(t, 1, 1, 14, 14, DARKGREY);
    DrawLine(t, 3, 12, 12, 3, RED);
    DrawLine(t, 3, 11, 11, 3, RED);
}

// Turns the four-way facing into DrawArrow's eight-way direction, where the straight arrows are
// the even numbers: facing 3, south, becomes direction 6.
void DrawFacingInfo(Picture &t, int facing)
{
    static const int direction[4] = {0, 2, 4, 6};
    DrawArrow(t, direction[facing], CYAN, TEAL);
}

// ---- the table -------------------------------------------------------------------------------

struct ForeRange {
    // Both ends are inclusive, so a range of twelve enemies reads 108 to 119.
    int first, last;
    // A plain function pointer, so the lambdas in the table may not capture anything. The offset
    // counts from first: value 110 in the range 108 to 119 arrives as 2.
    void (*draw)(Picture &t, int offset);
};

// Variadic because the drawing code contains commas outside parentheses, such as brace lists and
// double declarations, which a one-parameter macro would split. The offset has no name here, so
// code that needs it must use a written-out lambda.
#define ONE(...) [](Picture &t, int) { __VA_ARGS__; }
#define QUIET [](Picture &t, int) { DrawQuietTile(t); }
// The range it is used with must hold exactly twelve values, since DrawEnemyBlock splits offsets 0
// to 11 into behaviour and facing.
#define ENEMIES(kind, hard) [](Picture &t, int o) { DrawEnemyBlock(t, kind, o, hard); }

// The ranges ascend and join without gaps from 0 to 467. The first match wins in DrawForeTile, so
// an overlapping range added later in the list would never show for the shared values.
const ForeRange kForeTable[] = {
    {0, 0, ONE(DrawBlankForeground(t))},
    // Information tiles 1 to 17.
    {1, 1, ONE(DrawCatwalk(t, false, false, false, true))},
    {2, 2, ONE(DrawJumpPad(t, "1"))},
    {3, 3, ONE(DrawJumpPad(t, "P"))},
    {4, 4, ONE(DrawCatwalk(t, true, false, false, false))},
    {5, 5, ONE(DrawCatwalk(t, false, false, true, false))},
    {6, 6, ONE(DrawCatwalk(t, true, false, true, false))},
    {7, 7, ONE(DrawCatwalk(t, true, true, false, false))},
    {8, 8, ONE(DrawCatwalk(t, false, true, false, false))},
    {9, 9, ONE(DrawCatwalk(t, false, true, true, false))},
    {10, 10, QUIET},
    {11, 11, ONE(for (int k = 0; k < 7; k++) {
                     // Seven points of an arch, rising from (1, 13) to its top at (8, 2) and
                     // falling to (15, 13). Each is the lower right pixel of a 2 x 2 dot, hence
                     // the - 1 in the call, which also keeps the last dot inside the tile at x 14
                     // and 15.
                     static const int p[7][2] = {{1, 13}, {2, 8}, {4, 4}, {8, 2}, {12, 4}, {14, 8}, {15, 13}};
                     FillRect(t, p[k][0] - 1, p[k][1] - 1, 2, 2, YELLOW); })},
    {12, 12, ONE(FillRect(t, 0, 13, 3, 3, WHITE);
                 for (int k = 1; k < 5; k++) FillRect(t, k * 3, 14 - k * 3, 2, 2, YELLOW))},
    {13, 13, ONE(FillRect(t, 1, 1, 14, 14, BLUE); FillRect(t, 1, 1, 14, 4, NAVY);
                 FillRect(t, 3, 9, 8, 3, WHITE); FillRect(t, 5, 8, 4, 1, WHITE); Plot(t, 11, 3, WHITE); Plot(t, 4, 3, WHITE))},
    {14, 17, [](Picture &t, int o) { DrawFacingInfo(t, o); }},
    {18, 18, QUIET},
    // Player spawn: facing north, east, south, west.
    {19, 22, [](Picture &t, int o) { static const int f[4] = {1, 0, 3, 2}; DrawSpawn(t, GREEN, WHITE, f[o]); }},
    {23, 26, [](Picture &t, int o) {
         // All four share this cord from the top edge and the three specks at the bottom; only the
         // shape between them changes with the offset.
         FillRect(t, 7, 0, 2, 4, DARKGREY);
         switch (o) {
         case 0: FillDisc(t, 7.5, 7.5, 4, YELLOW); FillDisc(t, 7.5, 7.5, 2, WHITE); break;
         case 1: FillRect(t, 3, 4, 10, 7, YELLOW); FillRect(t, 5, 6, 6, 3, WHITE); break;
         case 2: FillPolygon(t, {4, 11, 7, 4, 8, 4, 11, 11}, YELLOW); FillRect(t, 6, 9, 4, 2, WHITE); break;
         case 3: FillDisc(t, 4.5, 8.5, 2.5, YELLOW); FillDisc(t, 10.5, 8.5, 2.5, YELLOW); FillRect(t, 4, 4, 8, 1, DARKGREY); break;
         }
         for (int k = 0; k < 3; k++) Plot(t, 3 + k * 5, 14, YELLOW);
     }},
    {27, 27, ONE(FillRect(t, 7, 0, 2, 4, DARKGREY); DrawLine(t, 2, 8, 13, 8, OLIVE); DrawLine(t, 2, 8, 7, 4, OLIVE);
                 DrawLine(t, 13, 8, 8, 4, OLIVE);
                 for (int x = 2; x < 15; x += 3) { FillRect(t, x, 6, 1, 2, WHITE); Plot(t, x, 5, YELLOW); })},
    {28, 28, ONE(FillRect(t, 7, 5, 2, 9, DARKGREY); FillRect(t, 4, 14, 8, 2, DARKGREY);
                 FillPolygon(t, {5, 0, 10, 0, 12, 5, 3, 5}, YELLOW); FillRect(t, 6, 1, 3, 3, WHITE))},
    {29, 29, ONE(DrawKey(t, YELLOW, OLIVE))},
    {30, 30, ONE(DrawKey(t, WHITE, LIGHTGREY))},
    {31, 31, ONE(DrawKey(t, DARKGREY, LIGHTGREY))},
    {32, 32, ONE(DrawKey(t, MAGENTA, PURPLE))},
    {33, 35, [](Picture &t, int o) {
         // A fallen figure in a pool: head left, head right, or arms flung out.
         static const int cloth[3] = {DARKGREEN, NAVY, DARKRED};
         // The pool goes first so that the figure lies on top of it.
         FillDisc(t, 8, 9, 5, DARKRED);
         FillDisc(t, 5, 11, 2.5, DARKRED);
         bool flip = o == 1;
         // Mirrors a column across the 16-pixel tile: the head at x 3 moves to 12 when flipped. It
         // works for points and centres, but a rectangle needs its opposite edge mirrored, as the
         // next rectangle shows.
         auto X = [&](int x) { return flip ? 15 - x : x; };
         FillDisc(t, X(3), 8, 2, LIGHTGREY);
         // FillRect wants the left edge, which after mirroring is the old right edge: x 5 to 10
         // gives 15 - 10 = 5. The body is symmetrical about the tile's middle, so both cases cover
         // the same columns.
         FillRect(t, flip ? X(10) : 5, 7, 6, 3, cloth[o]);
         DrawLine(t, X(11), 7, X(14), 5, cloth[o]);
         DrawLine(t, X(11), 9, X(14), 11, cloth[o]);
         if (o == 2) { DrawLine(t, 7, 7, 9, 2, cloth[o]); DrawLine(t, 7, 9, 9, 14, cloth[o]); }
         else DrawLine(t, X(6), 7, X(8), 4, cloth[o]);
     }},
    {36, 36, ONE(FillPolygon(t, {2, 10, 4, 5, 11, 5, 13, 10}, OLIVE); FillRect(t, 3, 10, 10, 2, DARKRED);
                 DrawLine(t, 5, 6, 6, 9, YELLOW); DrawLine(t, 8, 6, 9, 9, YELLOW); DrawLine(t, 11, 6, 11, 9, YELLOW))},
    {37, 37, ONE(FillRect(t, 1, 12, 14, 2, LIGHTGREY); FillDisc(t, 7.5, 8.5, 4, OLIVE); FillDisc(t, 6.5, 7.5, 2, YELLOW);
                 FillRect(t, 11, 4, 2, 4, WHITE); FillRect(t, 2, 5, 2, 4, WHITE))},
    {38, 38, ONE(FillPolygon(t, {8, 4, 11, 8, 8, 12, 5, 8}, CYAN); DrawLine(t, 8, 4, 8, 12, TEAL); Plot(t, 7, 6, WHITE))},
    {39, 39, ONE(FillPolygon(t, {8, 1, 13, 6, 8, 15, 3, 6}, CYAN); FillPolygon(t, {8, 1, 13, 6, 8, 15}, TEAL);
                 DrawLine(t, 3, 6, 13, 6, WHITE); Plot(t, 6, 4, WHITE))},
    {40, 41, [](Picture &t, int o) {
         FillDisc(t, 7.5, 7.5, 7, DARKGREEN);
         DrawNumber(t, 2, 4, o ? "3" : "1", WHITE);
         DrawSmallText(t, 7, 5, "UP", YELLOW);
     }},
    {42, 42, ONE(FillRect(t, 6, 9, 4, 5, DARKGREY); FillRect(t, 4, 14, 8, 2, DARKGREY); FillRect(t, 2, 7, 12, 2, LIGHTGREY);
                 FillPolygon(t, {4, 6, 6, 1, 8, 4, 10, 0, 12, 6}, RED); FillPolygon(t, {6, 6, 8, 3, 10, 6}, YELLOW))},
    {43, 43, ONE(FillRect(t, 7, 3, 2, 12, DARKGREY); FillRect(t, 5, 15, 6, 1, DARKGREY);
                 FillDisc(t, 7.5, 2, 2.5, YELLOW); Plot(t, 7, 2, WHITE); Plot(t, 8, 2, WHITE))},
    {44, 45, [](Picture &t, int o) {
         FillPolygon(t, {1, 7, 14, 7, 12, 13, 3, 13}, LIGHTGREY);
         FillRect(t, 6, 13, 4, 3, DARKGREY);
         if (o == 0) { FillRect(t, 3, 7, 10, 2, CYAN); FillRect(t, 7, 1, 2, 5, RED); FillRect(t, 5, 3, 6, 2, RED); }
         else FillRect(t, 3, 7, 10, 2, DARKGREY);
     }},
    {46, 46, ONE(DrawRing(t, 7.5, 5, 4, YELLOW); FillPolygon(t, {8, 8, 12, 12, 8, 15, 4, 12}, CYAN);
                 Plot(t, 7, 11, WHITE))},
    {47, 47, ONE(FillRect(t, 4, 13, 8, 3, DARKGREY); DrawArt(t, 4, 1, {"..LL....", "..LL....", ".LLLL.W.", "L.LL.LW.",
                                                                         "..LL..W.", "..LL....", ".L..L...", ".L..L...",
                                                                         ".L..L...", "LL..LL.."}))},
    {48, 56, [](Picture &t, int o) { DrawWeapon(t, 1 + o); }},
    {57, 60, [](Picture &t, int o) {
         // Offset 1 shares the plain heart's colours and differs only by its green plus; offset 2
         // has its own body colour and a ring, and offset 3 gets a second, tiny heart in the
         // corner.
         static const int light[4] = {RED, RED, MAGENTA, RED};
         DrawArt(t, 3, 3, kHeart, light[o], DARKRED);
         if (o == 1) DrawSmallText(t, 12, 0, "+", GREEN);
         if (o == 2) DrawRing(t, 7.5, 7.5, 7, MAGENTA);
         if (o == 3) { FillRect(t, 12, 11, 4, 4, BLACK); DrawArt(t, 10, 10, {"2.2", "111", ".1."}, RED, DARKRED); }
     }},
    {61, 61, ONE(for (int x = 3; x < 13; x += 3) { FillRect(t, x, 5, 3, 10, RED); FillRect(t, x, 5, 1, 10, DARKRED); }
                 FillRect(t, 3, 8, 10, 2, OLIVE); DrawLine(t, 8, 5, 11, 1, LIGHTGREY); Plot(t, 12, 0, YELLOW))},
    {62, 62, ONE(FillRect(t, 3, 2, 10, 13, OLIVE); FillRect(t, 3, 4, 10, 1, DARKGREY); FillRect(t, 3, 12, 10, 1, DARKGREY);
                 FillRect(t, 2, 3, 1, 11, OLIVE); FillRect(t, 13, 3, 1, 11, OLIVE); DrawSmallText(t, 6, 6, "+", YELLOW))},
    {63, 63, ONE(FillRect(t, 6, 9, 4, 5, OLIVE); FillRect(t, 4, 14, 8, 2, DARKRED); FillRect(t, 2, 7, 12, 2, OLIVE);
                 FillPolygon(t, {4, 6, 6, 1, 8, 4, 10, 0, 12, 6}, RED); FillPolygon(t, {6, 6, 8, 3, 10, 6}, YELLOW))},
    {64, 64, ONE(FillPolygon(t, {4, 6, 11, 6, 13, 10, 10, 15, 5, 15, 2, 10}, DARKRED); FillRect(t, 4, 9, 8, 1, OLIVE);
                 FillPolygon(t, {4, 5, 6, 0, 8, 3, 10, 0, 11, 5}, RED); FillRect(t, 6, 3, 4, 2, YELLOW))},
    {65, 67, [](Picture &t, int o) { static const int c[3][2] = {{MAGENTA, PURPLE}, {CYAN, TEAL}, {GREEN, DARKGREEN}};
                                     DrawOrb(t, c[o][0], c[o][1]); DrawSmallText(t, 8, 8, "D", BLACK); }},
    {68, 71, [](Picture &t, int o) { DrawTouchplate(t, o); }},
    {72, 79, [](Picture &t, int o) { DrawArrow(t, o, YELLOW, OLIVE); }},
    {80, 80, ONE(FillRect(t, 2, 2, 12, 12, OLIVE); DitherRect(t, 3, 3, 10, 10, OLIVE, DARKRED); FrameRect(t, 2, 2, 12, 12, BLACK);
                 FillPolygon(t, {4, 8, 7, 5, 7, 11}, WHITE); FillPolygon(t, {12, 8, 9, 5, 9, 11}, WHITE))},
    {81, 88, QUIET},
    {89, 89, ONE(FillRect(t, 6, 0, 4, 16, LIGHTGREY); FillRect(t, 0, 6, 16, 4, LIGHTGREY); FillDisc(t, 7.5, 7.5, 4, DARKGREY);
                 FillDisc(t, 7.5, 7.5, 2, RED))},
    {90, 97, [](Picture &t, int o) { DrawHeight(t, 1 + o); }},
    {98, 98, ONE(FillRect(t, 3, 2, 10, 12, TEAL); FrameRect(t, 3, 2, 10, 12, CYAN); DrawLine(t, 7, 10, 11, 4, WHITE);
                 FillRect(t, 6, 9, 3, 3, BLACK); DrawSmallText(t, 0, 0, "1", RED))},
    {99, 103, [](Picture &t, int o) { DrawBoss(t, o); }},
    {104, 105, [](Picture &t, int o) {
         // Four slabs at y 3, 6, 9 and 12. The y % 2 term shifts the odd ones a pixel to the
         // right, so the stack looks uneven.
         for (int y = 3; y < 14; y += 3) FillRect(t, 1 + (y % 2), y, 13, 2, LIGHTGREY);
         if (o == 0) { DrawLine(t, 1, 1, 14, 14, RED); DrawLine(t, 2, 1, 15, 14, RED); }
         else for (int y = 4; y < 14; y += 3) FillRect(t, 3, y, 9, 1, WHITE);
     }},
    {106, 107, [](Picture &t, int o) {
         FillRect(t, 1, 3, 14, 10, o ? DARKGREEN : TEAL);
         FrameRect(t, 1, 3, 14, 10, o ? GREEN : CYAN);
         DrawSmallText(t, 3, 5, "EX", WHITE);
         if (o == 0) Plot(t, 12, 5, WHITE), Plot(t, 12, 7, WHITE), Plot(t, 12, 9, WHITE);   // the other exit: dotted
     }},
    {108, 119, ENEMIES(1, false)},
    {120, 120, ONE(DrawEnemy(t, 1, SNEAKY, 0, false))},
    {121, 121, ONE(FillDisc(t, 7.5, 7.5, 6.5, WHITE); DrawRing(t, 7.5, 7.5, 6.5, DARKGREY);
                   DrawLine(t, 7, 7, 7, 3, BLACK); DrawLine(t, 8, 8, 11, 8, RED); FillRect(t, 7, 7, 2, 2, BLACK))},
    {122, 125, [](Picture &t, int o) { DrawArt(t, 3, 3, kEnemies[1].figure, LIGHTGREY, DARKGREY);
                                       DrawSmallText(t, 6, 6, "?", YELLOW); DrawFacingMark(t, o, WHITE); }},
    {126, 137, ENEMIES(1, true)},
    {138, 138, ONE(DrawEnemy(t, 1, SNEAKY, 0, true))},
    {139, 139, ONE(FillDisc(t, 7.5, 6.5, 4, YELLOW); FillDisc(t, 7.5, 6.5, 2, WHITE); FillRect(t, 6, 11, 4, 3, LIGHTGREY);
                   Plot(t, 1, 6, YELLOW); Plot(t, 14, 6, YELLOW); Plot(t, 7, 0, YELLOW); Plot(t, 2, 1, YELLOW); Plot(t, 13, 1, YELLOW))},
    {140, 143, [](Picture &t, int o) { DrawFirechuteObject(t, o); }},
    {144, 155, ENEMIES(2, false)},
    {156, 157, [](Picture &t, int o) { DrawSpinblade(t, true, o, -1); }},
    {158, 161, [](Picture &t, int o) {
         // The same art appears again in the entry for 176 to 179, where only the red H is added.
         // Keep the two in step.
         DrawArt(t, 3, 3, {"...1111...", "...1rr1...", "..222222..", ".21111112.", ".21W11W12.",
                           ".21111112.", ".22222222.", "..2....2..", ".222..222.", ".1.1..1.1."}, LIGHTGREY, DARKGREY);
         DrawFacingMark(t, o, WHITE); DrawSmallText(t, 0, 0, "P", YELLOW); }},
    {162, 173, ENEMIES(2, true)},
    {174, 175, [](Picture &t, int o) { DrawSpinblade(t, false, o, -1); }},
    {176, 179, [](Picture &t, int o) {
         DrawArt(t, 3, 3, {"...1111...", "...1rr1...", "..222222..", ".21111112.", ".21W11W12.",
                           ".21111112.", ".22222222.", "..2....2..", ".222..222.", ".1.1..1.1."}, LIGHTGREY, DARKGREY);
         DrawFacingMark(t, o, WHITE); DrawSmallText(t, 0, 0, "P", YELLOW); DrawSmallText(t, 13, 0, "H", RED); }},
    {180, 191, ENEMIES(3, false)},
    {192, 192, ONE(FillDisc(t, 5, 7, 4, DARKGREEN); FillDisc(t, 10, 6, 4.5, DARKGREEN); FillDisc(t, 8, 9, 4, GREEN);
                   DrawSmallText(t, 2, 10, "GAS", YELLOW))},
    {193, 193, ONE(DrawJumpPad(t, ""))},
    {194, 197, [](Picture &t, int o) {
         FillDisc(t, 7.5, 7.5, 5, DARKGREY); FillDisc(t, 7.5, 7.5, 3, LIGHTGREY); DrawFacingMark(t, o, WHITE);
         // Unit steps for east, north, west and south. y grows downwards, so north is -1.
         static const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, -1, 0, 1};
         // Five overlapping 2 x 2 blocks make a barrel from the body to the tile's edge: facing
         // east they start at x 10 and end at x 15, facing west they run from x 5 down to x 0.
         // Drawn after the facing mark, the barrel cuts a black line through it.
         for (int k = 3; k < 8; k++) FillRect(t, 7 + dx[o] * k, 7 + dy[o] * k, 2, 2, BLACK); }},
    {198, 209, ENEMIES(3, true)},
    {210, 210, ONE(FillRect(t, 4, 12, 8, 4, DARKGREY); FillRect(t, 5, 10, 6, 2, LIGHTGREY); FillDisc(t, 7.5, 5.5, 4, OLIVE);
                   FillRect(t, 4, 1, 8, 2, DARKRED); Plot(t, 6, 5, BLACK); Plot(t, 9, 5, BLACK); FillRect(t, 6, 8, 4, 1, DARKRED))},
    {211, 211, ONE(DrawLine(t, 1, 1, 14, 14, LIGHTGREY); DrawLine(t, 2, 1, 14, 13, LIGHTGREY); DrawLine(t, 14, 1, 1, 14, LIGHTGREY);
                   DrawLine(t, 13, 1, 1, 13, LIGHTGREY); FillDisc(t, 7.5, 7.5, 4, DARKGREY); FillDisc(t, 7.5, 7.5, 2, YELLOW))},
    {212, 215, [](Picture &t, int o) {
         FillDisc(t, 7.5, 7.5, 5, DARKRED); FillDisc(t, 7.5, 7.5, 3, RED); DrawFacingMark(t, o, WHITE);
         static const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, -1, 0, 1};
         for (int k = 3; k < 8; k++) FillRect(t, 7 + dx[o] * k, 7 + dy[o] * k, 2, 2, BLACK);
         DrawSmallText(t, 0, 0, "2", LIGHTGREY); }},
    {216, 227, ENEMIES(4, false)},
    {228, 231, [](Picture &t, int o) {
         for (int k = 0; k < 14; k++) {
             // Noise is a fixed hash, so the scatter is the same on every run, and passing o gives
             // each of the four tiles its own. Separate seeds keep x and y from moving together.
             // Its result is 0 to 255, so x stays within 2 to 13 and y within 6 to 13, and even
             // the largest piece fits the tile.
             int x = 2 + Noise(k, o, 228) % 12, y = 6 + Noise(k, o, 229) % 8;
             static const int c[4] = {OLIVE, DARKGREY, DARKGREEN, LIGHTGREY};
             FillRect(t, x, y, 2, 1 + (k & 1), c[(k + o) % 4]);
         }
         FillRect(t, 3 + o * 2, 13, 6, 2, DARKRED); }},
    {232, 232, ONE(FrameRect(t, 1, 1, 14, 14, LIGHTGREY); for (int x = 3; x < 14; x += 3) FillRect(t, x, 2, 1, 12, DARKGREY))},
    {233, 233, ONE(FillPolygon(t, {2, 12, 5, 8, 7, 12}, LIGHTGREY); FillPolygon(t, {8, 13, 11, 6, 14, 13}, DARKGREY);
                   FillRect(t, 4, 4, 4, 2, LIGHTGREY); DrawLine(t, 9, 2, 13, 4, WHITE))},
    {234, 245, ENEMIES(4, true)},
    {246, 246, ONE(FillRect(t, 4, 8, 8, 8, DARKGREY); FillRect(t, 3, 7, 10, 2, LIGHTGREY);
                   DrawArt(t, 5, 0, {".111.", "1...1", ".111.", "..1..", "..11.", "..1.."}, YELLOW))},
    {247, 247, ONE(FillRect(t, 1, 5, 14, 3, OLIVE); FillRect(t, 1, 5, 14, 1, YELLOW); FillRect(t, 2, 8, 2, 6, DARKRED);
                   FillRect(t, 12, 8, 2, 6, DARKRED))},
    {248, 248, ONE(FillRect(t, 4, 7, 8, 2, OLIVE); FillRect(t, 4, 7, 8, 1, YELLOW); FillRect(t, 4, 9, 1, 5, DARKRED);
                   FillRect(t, 11, 9, 1, 5, DARKRED))},
    {249, 249, ONE(DrawPillar(t, OLIVE, DARKRED, YELLOW))},
    {250, 250, ONE(DrawPillar(t, LIGHTGREY, DARKGREY, WHITE))},
    {251, 251, ONE(DrawPillar(t, DARKGREY, BLACK, LIGHTGREY); FrameRect(t, 3, 0, 10, 16, DARKGREY))},
    {252, 252, ONE(DrawOrb(t, LIGHTGREY, DARKGREY); FillRect(t, 4, 7, 8, 2, BLACK); Plot(t, 7, 7, WHITE))},       // stealth: an eye
    {253, 253, ONE(DrawOrb(t, CYAN, TEAL); FillPolygon(t, {5, 4, 10, 4, 10, 8, 8, 11, 7, 11, 5, 8}, NAVY))},      // shield
    {254, 254, ONE(DrawOrb(t, RED, DARKRED); FillPolygon(t, {5, 11, 6, 5, 8, 8, 10, 4, 11, 11}, YELLOW))},         // fury: a flame
    {255, 255, ONE(DrawOrb(t, YELLOW, OLIVE); DrawSmallText(t, 6, 5, "?", NAVY))},
    {256, 259, [](Picture &t, int o) { DrawGoWall(t, o, true); }},
    {260, 260, ONE(DrawOrb(t, DARKGREY, BLACK); FrameRect(t, 0, 0, 16, 16, DARKGREY);
                   DrawArt(t, 5, 4, {"..1..", ".111.", ".111.", "11111", "11111"}, PURPLE))},                     // cloak, off
    {261, 261, ONE(DrawOrb(t, DARKGREY, BLACK); FrameRect(t, 0, 0, 16, 16, DARKGREY);
                   DrawArt(t, 3, 5, {"11.....11", ".111.111.", "..11111..", "....1...."}, WHITE))},               // flight, off
    {262, 262, ONE(for (int k = 0; k < 3; k++) { int x = 2 + k * 4, y = 4 + (k % 2) * 5;
                       FillRect(t, x, y, 4, 3, WHITE); Plot(t, x, y, MAGENTA); Plot(t, x + 1, y + 3, LIGHTGREY); })},
    {263, 263, ONE(FillDisc(t, 7.5, 7.5, 6, YELLOW); DrawRing(t, 7.5, 7.5, 6, OLIVE); DrawRing(t, 7.5, 7.5, 4, OLIVE);
                   FillRect(t, 7, 5, 2, 6, OLIVE))},
    {264, 264, ONE(FillDisc(t, 7.5, 6, 6, DARKGREEN); FillDisc(t, 6, 5, 3, GREEN); FillRect(t, 7, 11, 2, 5, DARKRED))},
    {265, 265, ONE(FillRect(t, 5, 11, 6, 5, DARKRED); FillRect(t, 4, 11, 8, 1, OLIVE);
                   DrawLine(t, 8, 11, 3, 3, GREEN); DrawLine(t, 8, 11, 8, 1, GREEN); DrawLine(t, 8, 11, 13, 4, GREEN);
                   FillRect(t, 2, 2, 2, 2, DARKGREEN); FillRect(t, 12, 3, 2, 2, DARKGREEN))},
    {266, 266, ONE(FillPolygon(t, {5, 2, 10, 2, 9, 4, 13, 8, 11, 15, 4, 15, 2, 8, 6, 4}, TEAL); FillRect(t, 4, 8, 8, 1, CYAN))},
    {267, 267, ONE(FillRect(t, 3, 13, 10, 3, DARKGREY); DrawArt(t, 4, 1, {"...LL...", "...LL...", "..LLLL..", ".L.LL.L.",
                                                                         "L..LL..L", "...LL...", "..L..L..", "..L..L..",
                                                                         "..L..L..", ".LL..LL.", ".LL..LL.", "........"}))},
    {268, 268, ONE(FillRect(t, 2, 1, 12, 14, DARKRED); FillRect(t, 3, 2, 10, 3, WHITE); FillRect(t, 3, 6, 10, 8, BLUE);
                   FillRect(t, 3, 6, 10, 1, CYAN))},
    {269, 269, ONE(FillRect(t, 3, 2, 10, 13, DARKGREY); FillRect(t, 4, 2, 2, 13, LIGHTGREY); FillRect(t, 3, 5, 10, 1, BLACK);
                   FillRect(t, 3, 11, 10, 1, BLACK))},
    {270, 271, [](Picture &t, int o) {
         // Both variants share one outline; the offset only swaps the body and edge colours.
         int body = o ? RED : DARKGREY, edge = o ? YELLOW : LIGHTGREY;
         FillPolygon(t, {2, 3, 5, 1, 10, 1, 13, 3, 13, 14, 2, 14}, body);
         FillPolygon(t, {5, 1, 10, 1, 8, 5, 7, 5}, BLACK);
         FillRect(t, 2, 9, 12, 1, edge); FillRect(t, 7, 6, 1, 8, edge); }},
    {272, 272, ONE(FillDisc(t, 7.5, 7, 6, DARKGREY); FillDisc(t, 4.5, 6, 2, CYAN); FillDisc(t, 10.5, 6, 2, CYAN);
                   FillRect(t, 6, 10, 4, 5, LIGHTGREY); FillRect(t, 5, 14, 6, 2, DARKGREEN))},
    {273, 273, QUIET},
    {274, 277, [](Picture &t, int o) { static const int f[4] = {1, 0, 3, 2}; DrawSpawn(t, BLUE, CYAN, f[o]); }},
    {278, 281, [](Picture &t, int o) { DrawBoulder(t, o); }},
    {282, 282, ONE(FillDisc(t, 7.5, 7.5, 6.5, DARKRED); FillDisc(t, 7.5, 7.5, 4.5, RED); FillDisc(t, 7.5, 7.5, 2, YELLOW))},
    {283, 283, ONE(FillRect(t, 6, 1, 4, 14, PURPLE); FillRect(t, 6, 1, 1, 14, MAGENTA); FillDisc(t, 7.5, 1.5, 2, MAGENTA);
                   FillRect(t, 4, 14, 8, 2, DARKGREY))},
    {284, 284, ONE(FillRect(t, 1, 1, 14, 14, DARKGREY); FillRect(t, 3, 3, 10, 10, BLACK); FrameRect(t, 1, 1, 14, 14, LIGHTGREY))},
    {285, 359, [](Picture &t, int o) {
         // Rows of five values: 285 + 18 k.., with a go-wall and spinblades between them.
         int v = 285 + o, column = (v - 285) % 18, step = (v - 285) / 18;
         // The pillars must be handled before the code below. For 285 to 287 the expression v -
         // 288 is negative and would give DrawEnemyBlock a negative offset. Value 304 is 19 past
         // 285, so column 1 and step 1: the grey pillar facing east.
         if (column <= 2) {
             static const int look[3][3] = {{DARKRED, OLIVE, YELLOW}, {DARKGREY, LIGHTGREY, WHITE}, {BLACK, DARKGREY, LIGHTGREY}};
             DrawPushPillar(t, look[column][0], look[column][1], look[column][2], step);
             return;
         }
         // Inside a row from 288: twelve enemies of kind 5 or 6, a go-wall, two spinblades.
         int row = (v - 288) / 18, at = (v - 288) % 18;
         // Four rows of 18 reach this point, numbered 0 to 3. row / 2 picks the kind and an odd
         // row means hard: 306 gives row 1 and at 0, a hard kind 5 standing and facing east, while
         // 324 gives row 2, the plain kind 6.
         if (at < 12) { DrawEnemyBlock(t, 5 + row / 2, at, row % 2 == 1); return; }
         // Here the row number doubles as the facing, because each row holds one go-wall: 300
         // faces east, 318 north, 336 west and 354 south.
         if (at == 12) { DrawGoWall(t, row, false); return; }
         // Only 13 and 14 are left, as 15 to 17 are the pillar columns caught above. 13 is the
         // plain ceiling blade and 14 the ringed floor one, again with the row as facing.
         DrawSpinblade(t, at == 13, at == 14 ? 1 : 0, row);
     }},
    {360, 371, ENEMIES(7, false)},
    {372, 372, ONE(DrawFirejet(t, true, -1))},
    {373, 376, [](Picture &t, int o) { DrawFirejet(t, true, o); }},
    {377, 377, ONE(FillPolygon(t, {9, 0, 4, 8, 8, 8, 5, 15, 12, 6, 8, 6, 11, 0}, YELLOW); DrawLine(t, 8, 1, 5, 7, WHITE))},
    {378, 389, ENEMIES(7, true)},
    {390, 390, ONE(DrawFirejet(t, false, -1))},
    {391, 394, [](Picture &t, int o) { DrawFirejet(t, false, o); }},
    {395, 395, ONE(DrawBoulder(t, -1); FillRect(t, 13, 1, 2, 14, RED); DrawLine(t, 1, 1, 4, 4, RED); DrawLine(t, 4, 1, 1, 4, RED))},
    {396, 407, ENEMIES(8, false)},
    {408, 411, [](Picture &t, int o) { DrawEnemy(t, 9, STANDING, o, false); }},
    {412, 412, ONE(DrawStabbers(t, true))},
    {413, 413, ONE(DrawCylinder(t, true))},
    {414, 425, ENEMIES(8, true)},
    {426, 429, [](Picture &t, int o) { DrawEnemy(t, 9, STANDING, o, true); }},
    {430, 430, ONE(DrawStabbers(t, false))},
    {431, 431, ONE(DrawCylinder(t, false))},
    {432, 449, QUIET},
    {450, 457, [](Picture &t, int o) { DrawHeight(t, 9 + o); }},
    {458, 458, QUIET},
    {459, 459, ONE(FillRect(t, 3, 1, 1, 15, LIGHTGREY);
                   for (int y = 0; y < 3; y++) for (int x = 0; x < 5; x++)
                       FillRect(t, 4 + x * 2, 1 + y * 2, 2, 2, ((x + y) & 1) ? BLACK : WHITE);
                   FrameRect(t, 4, 1, 10, 6, WHITE))},
    {460, 460, ONE(DrawLine(t, 1, 4, 10, 4, LIGHTGREY); DrawRing(t, 11, 6, 2, LIGHTGREY); DrawLine(t, 3, 8, 13, 8, WHITE);
                   DrawLine(t, 1, 12, 9, 12, LIGHTGREY); DrawRing(t, 10, 10, 2, LIGHTGREY); FillRect(t, 9, 11, 2, 2, BLACK))},
    {461, 461, ONE(DrawGad(t, 0, -1))},
    {462, 462, ONE(DrawGad(t, 1, -1))},
    {463, 466, [](Picture &t, int o) { DrawGad(t, 0, o); }},
    {467, 467, QUIET},
};

// Draws one value onto a tile that must arrive 16 x 16 and black, since several drawings test for
// black or leave their background untouched.
void DrawForeTile(Picture &t, int v)
{
    for (const ForeRange &r : kForeTable)
        if (v >= r.first && v <= r.last) {
            r.draw(t, v - r.first);
            return;
        }
    // Reached by values past the end of the table, 468 to 647 on the third sheet, so the unused
    // tail of that sheet is filled with quiet tiles.
    DrawQuietTile(t);
}

} // namespace

// Sheets count from 1 to 3, each holding 216 consecutive foreground values.
Picture DrawForeSheet(int sheet)
{
    // 288 x 192 is 18 tiles across and 12 down, which matches the 216 of the loop and the 18
    // columns PlaceTile assumes. The three have to change together.
    Picture pic = MakePicture(288, 192, BLACK);
    // Sheet 2 starts at value 216 and sheet 3 at 432.
    int base = (sheet - 1) * 216;
    for (int k = 0; k < 216; k++) {
        // A new tile each time gives the drawing code its black background, and since drawing
        // clips to the picture it is given, nothing can spill into a neighbouring tile.
        Picture t = MakePicture(16, 16, BLACK);
        DrawForeTile(t, base + k);
        // Takes the position within the sheet, not the foreground value. On sheet 2, k = 20 is
        // value 236 and lands in column 2 of row 1, at pixel (32, 16).
        PlaceTile(pic, k, t);
    }
    return pic;
}
