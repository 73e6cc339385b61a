// The two background sheets: walls, doors, switches, floors, windows and arches, and the settings
// tiles of the map's first row. kBackTable below says what every background value shows; each
// family is one drawing function, and repeated values of one family get a decoration each so that
// no two pickable pictures are alike.
#include "pictures.h"

#include <string>

namespace {

// Colours of one wall texture: mortar or seams, the face, its shade and its highlight.
struct WallColours {
    // kFamilies and the table entry for value 44 fill these by position, so the order mortar,
    // face, shade, light must stay.
    int mortar, face, shade, light;
    int grain = NONE;   // when set, the face is a checkerboard of face and grain (brown from olive and dark red)
};

enum Texture {
    BLOCKS,     // staggered blocks, 8 x 4
    ASHLAR,     // large squared stones, 8 x 8
    SLABS,      // two tall slabs
    BRICKS,     // small bricks, 6 x 3
    VBRICKS,    // bricks stood on end
    PANELS,     // riveted metal panels
    STONES,     // irregular castle stones
    ROCK,       // rough rock, speckled
    RIBS,       // vertical ribs
    SLATS,      // vertical wooden planks
    PARQUET,    // herringbone wood
    LATTICE,    // diamond lattice
    EARTH,      // speckled earth
};

// Paints the whole tile, so it has to run before any decoration. The seed feeds the noise of
// blocks, bricks, rock and earth and picks the first course of STONES; the other textures ignore
// it.
void DrawTexture(Picture &t, Texture tex, const WallColours &c, int seed)
{
    FillRect(t, 0, 0, 16, 16, c.face);
    // Replaces the plain face laid down just before; the texture's lines then go over the
    // checkerboard.
    if (c.grain != NONE)
        DitherRect(t, 0, 0, 16, 16, c.face, c.grain);
    switch (tex) {
    case BLOCKS:
    case BRICKS: {
        // Blocks and bricks share the loop and differ in size: 8 x 4 gives four full rows, while 6
        // x 3 gives five full rows and the top line of a sixth at y = 15.
        int bw = tex == BLOCKS ? 8 : 6, bh = tex == BLOCKS ? 4 : 3;
        for (int row = 0; row * bh < 16; row++) {
            // Odd rows start half a block to the left so that the joints are staggered. Bricks
            // begin at x = 0, 6, 12 in even rows and at -3, 3, 9, 15 in odd ones, which relies on
            // FillRect clipping what lies outside the tile.
            int y = row * bh, shift = (row & 1) ? bw / 2 : 0;
            for (int x = -shift; x < 16; x += bw) {
                // Each block: highlight along the top, shade along the bottom, mortar between.
                FillRect(t, x, y + bh - 1, bw, 1, c.mortar);
                FillRect(t, x + bw - 1, y, 1, bh, c.mortar);
                // One pixel short of the block's width, so the mortar column just drawn at the
                // right stays whole.
                FillRect(t, x, y, bw - 1, 1, c.light);
                FillRect(t, x + 1, y + bh - 2, bw - 2, 1, c.shade);
                // Some blocks get a dark speck in their second line. The remainder by bw - 3 keeps
                // it on the face: for a block of 8 it falls on x + 2 to x + 6, short of the mortar
                // at x + 7.
                if (Noise(x, y, seed) < 70)
                    Plot(t, x + 2 + Noise(x, y, seed + 1) % (bw - 3), y + 1, c.shade);
            }
        }
        break;
    }
    case VBRICKS:
        for (int col = 0; col < 4; col++) {
            // Columns are 4 wide and bricks 6 high; odd columns start 3 higher, the upright form
            // of the stagger in BLOCKS.
            int x = col * 4, shift = (col & 1) ? 3 : 0;
            for (int y = -shift; y < 16; y += 6) {
                FillRect(t, x + 3, y, 1, 6, c.mortar);
                FillRect(t, x, y + 5, 4, 1, c.mortar);
                FillRect(t, x, y, 1, 5, c.light);
                FillRect(t, x + 2, y + 1, 1, 4, c.shade);
            }
        }
        break;
    case ASHLAR:
        for (int by = 0; by < 16; by += 8)
            for (int bx = (by ? -4 : 0); bx < 16; bx += 8) {
                FillRect(t, bx, by, 8, 1, c.light);
                FillRect(t, bx, by, 1, 8, c.light);
                FillRect(t, bx + 1, by + 6, 6, 1, c.shade);
                FillRect(t, bx + 6, by + 1, 1, 6, c.shade);
                // Mortar comes last because the highlights above span the full 8 pixels and would
                // otherwise cut into the joints.
                FillRect(t, bx, by + 7, 8, 1, c.mortar);
                FillRect(t, bx + 7, by, 1, 8, c.mortar);
            }
        break;
    case SLABS:
        for (int x = 0; x < 16; x += 8) {
            FillRect(t, x, 0, 1, 16, c.light);
            FillRect(t, x + 1, 0, 6, 1, c.light);
            FillRect(t, x + 6, 1, 1, 15, c.shade);
            FillRect(t, x + 7, 0, 1, 16, c.mortar);
        }
        // Drawn after both slabs to close off their highlight and shade columns at the foot.
        FillRect(t, 0, 15, 16, 1, c.mortar);
        break;
    case PANELS:
        // The frame and the two middle lines split the tile into four panels; the loop then stays
        // inside them, at offsets 1 to 6 from each corner.
        FrameRect(t, 0, 0, 16, 16, c.mortar);
        FillRect(t, 8, 0, 1, 16, c.mortar);
        FillRect(t, 0, 8, 16, 1, c.mortar);
        for (int py = 0; py < 16; py += 8)
            for (int px = 0; px < 16; px += 8) {
                FillRect(t, px + 1, py + 1, 6, 1, c.light);
                FillRect(t, px + 1, py + 6, 6, 1, c.shade);
                // Each rivet is a light pixel with a dark one right under it, two to a panel.
                Plot(t, px + 2, py + 3, c.light);
                Plot(t, px + 5, py + 3, c.light);
                Plot(t, px + 2, py + 4, c.shade);
                Plot(t, px + 5, py + 4, c.shade);
            }
        break;
    case STONES: {
        // Fixed irregular courses of stones: widths per row.
        static const int widths[4][4] = {{6, 5, 5, 0}, {4, 7, 5, 0}, {7, 4, 5, 0}, {5, 6, 5, 0}};
        for (int row = 0; row < 4; row++) {
            int x = 0, y = row * 4;
            for (int k = 0; k < 3; k++) {
                // The seed turns the order of the courses. DrawWall gives CASTLE the seed 43, and
                // 43 & 3 = 3, so its top course is 5, 6, 5; DrawArch passes 2 and starts with 7,
                // 4, 5. The three widths of a course must add up to 16 to end at the tile's edge.
                int w = widths[(row + seed) & 3][k];
                FillRect(t, x, y, w - 1, 1, c.light);
                FillRect(t, x, y, 1, 3, c.light);
                FillRect(t, x + w - 1, y, 1, 4, c.mortar);
                FillRect(t, x + 1, y + 2, w - 2, 1, c.shade);
                x += w;
            }
            // Laid over the finished course, since the upright joints reach down into this line.
            FillRect(t, 0, y + 3, 16, 1, c.mortar);
        }
        break;
    }
    case ROCK:
    case EARTH:
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // One noise value decides the pixel, so the bands exclude each other: below 50
                // shade, 50 to 79 highlight, above 235 mortar for ROCK alone, and the face in
                // between.
                int n = Noise(x, y, seed);
                if (n < 50)
                    Plot(t, x, y, c.shade);
                else if (n < 80)
                    Plot(t, x, y, c.light);
                else if (tex == ROCK && n > 235)
                    Plot(t, x, y, c.mortar);
            }
        if (tex == ROCK) {
            // Two cracks of two strokes each; the strokes share the points (6, 3) and (9, 10), so
            // both cracks are unbroken.
            DrawLine(t, 0, 5, 6, 3, c.mortar);
            DrawLine(t, 6, 3, 15, 7, c.mortar);
            DrawLine(t, 3, 15, 9, 10, c.mortar);
            DrawLine(t, 9, 10, 15, 12, c.mortar);
        }
        break;
    case RIBS:
        // Column x + 1 is left out and keeps the face colour, which gives each rib light, face,
        // shade and seam.
        for (int x = 0; x < 16; x += 4) {
            FillRect(t, x, 0, 1, 16, c.light);
            FillRect(t, x + 2, 0, 1, 16, c.shade);
            FillRect(t, x + 3, 0, 1, 16, c.mortar);
        }
        break;
    case SLATS:
        for (int x = 0; x < 16; x += 4) {
            FillRect(t, x, 0, 1, 16, c.light);
            FillRect(t, x + 3, 0, 1, 16, c.mortar);
            // The knot's height changes from plank to plank: y = 2, 4, 6 and 3 for x = 0, 4, 8 and
            // 12.
            Plot(t, x + 1, 2 + (x * 3) % 5, c.shade);
            Plot(t, x + 2, 9 + (x * 5) % 5, c.shade);
            Plot(t, x + 1, 1, c.mortar);
            Plot(t, x + 1, 14, c.mortar);
        }
        break;
    case PARQUET:
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // Cells of 4 x 4 alternate like a chessboard. Where cell is 1 the strip runs
                // upright and is measured across x; where it is 0 it lies flat and is measured
                // across y.
                int cell = ((x / 4) + (y / 4)) & 1;
                int along = cell ? x % 4 : y % 4;
                // Position 0 across a strip is its highlight and 3 its seam; the two pixels
                // between are face or shade by direction, so the directions can be told apart.
                Plot(t, x, y, along == 3 ? c.mortar : along == 0 ? c.light : (cell ? c.face : c.shade));
            }
        break;
    case LATTICE:
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // Two sets of diagonals, 8 apart. Adding 16 keeps x - y from going negative, where
                // % would give a negative remainder: x = 0, y = 3 gives 13 % 8 = 5. Diagonals are
                // tested first, so crossings stay light.
                int d1 = (x + y) % 8, d2 = (x - y + 16) % 8;
                if (d1 == 0 || d2 == 0)
                    Plot(t, x, y, c.light);
                else if (d1 == 4 && d2 == 4)
                    Plot(t, x, y, c.mortar);
                else if ((d1 == 1 || d2 == 1))
                    Plot(t, x, y, c.shade);
            }
        break;
    }
}

// Small additions that tell apart walls of one family. Index 0 adds nothing.
void Decorate(Picture &t, int n)
{
    // There is no default, so an index above 15 leaves the wall plain, just like 0. The BROWN
    // values use up every index from 0 to 15, so one more brown wall would need a new case to look
    // different.
    switch (n) {
    case 0: break;
    case 1: // crack
        DrawLine(t, 9, 0, 7, 4, BLACK);
        DrawLine(t, 7, 4, 10, 8, BLACK);
        DrawLine(t, 10, 8, 8, 12, BLACK);
        break;
    case 2: // torch in a sconce
        FillRect(t, 7, 9, 2, 5, DARKGREY);
        FillRect(t, 6, 8, 4, 1, BLACK);
        FillRect(t, 7, 5, 2, 3, YELLOW);
        Plot(t, 7, 4, RED);
        Plot(t, 8, 6, WHITE);
        break;
    case 3: // vent grille
        FillRect(t, 4, 5, 8, 6, BLACK);
        // Bars at y = 6, 8 and 10 leave black gaps between them inside the box.
        for (int y = 6; y < 11; y += 2)
            FillRect(t, 5, y, 6, 1, DARKGREY);
        break;
    case 4: // hanging banner
        FillRect(t, 5, 0, 6, 10, DARKRED);
        FillRect(t, 6, 0, 4, 9, RED);
        Plot(t, 5, 10, DARKRED);
        Plot(t, 10, 10, DARKRED);
        FillRect(t, 7, 3, 2, 3, YELLOW);
        break;
    case 5: // round shield
        // The centre 7.5 lies between pixels 7 and 8, the middle of a 16-pixel tile. The ring has
        // the disc's radius and is drawn after it, so it becomes the rim.
        FillDisc(t, 7.5, 7.5, 4, NAVY);
        DrawRing(t, 7.5, 7.5, 4, YELLOW);
        FillRect(t, 7, 5, 2, 6, YELLOW);
        break;
    case 6: // moss at the foot
        // Each column starts its moss somewhere from row 10 to 13. The seeds 77, 78 and 79 keep
        // height, gaps and colour from following the same pattern.
        for (int x = 0; x < 16; x++)
            for (int y = 10 + Noise(x, 0, 77) % 4; y < 16; y++)
                if (Noise(x, y, 78) < 170)
                    Plot(t, x, y, (Noise(x, y, 79) & 1) ? DARKGREEN : GREEN);
        break;
    case 7: // metal band across
        FillRect(t, 0, 6, 16, 4, DARKGREY);
        FillRect(t, 0, 6, 16, 1, LIGHTGREY);
        for (int x = 2; x < 16; x += 4)
            Plot(t, x, 8, WHITE);
        break;
    case 8: // plaque
        FillRect(t, 3, 5, 10, 6, LIGHTGREY);
        FrameRect(t, 3, 5, 10, 6, BLACK);
        FillRect(t, 5, 7, 6, 1, DARKGREY);
        FillRect(t, 5, 9, 4, 1, DARKGREY);
        break;
    case 9: // pipe
        FillRect(t, 10, 0, 3, 16, TEAL);
        FillRect(t, 10, 0, 1, 16, CYAN);
        FillRect(t, 9, 4, 5, 2, DARKGREY);
        FillRect(t, 9, 11, 5, 2, DARKGREY);
        break;
    case 10: // arrow slit
        FillRect(t, 7, 2, 2, 12, BLACK);
        FillRect(t, 5, 7, 6, 2, BLACK);
        break;
    case 11: // iron ring
        DrawRing(t, 7.5, 9.5, 3, DARKGREY);
        FillRect(t, 6, 4, 4, 3, BLACK);
        break;
    case 12: // diamond emblem
        // Corners are given as x, y pairs: (8, 3), (12, 7), (8, 11), (4, 7). The smaller diamond
        // has to follow the larger one.
        FillPolygon(t, {8, 3, 12, 7, 8, 11, 4, 7}, YELLOW);
        FillPolygon(t, {8, 5, 10, 7, 8, 9, 6, 7}, DARKRED);
        break;
    case 13: // hanging chain
        // Links of 3 x 3 at y = 0, 3, 6 and 9 touch each other and end right above the weight at y
        // = 12.
        for (int y = 0; y < 12; y += 3) {
            FrameRect(t, 7, y, 3, 3, LIGHTGREY);
        }
        FillRect(t, 6, 12, 5, 2, DARKGREY);
        break;
    case 14: // wooden cross beams
        // Each beam is two lines one pixel apart for thickness; the second beam is drawn later and
        // passes in front.
        DrawLine(t, 0, 0, 15, 15, OLIVE);
        DrawLine(t, 1, 0, 15, 14, OLIVE);
        DrawLine(t, 15, 0, 0, 15, DARKRED);
        DrawLine(t, 14, 0, 0, 14, DARKRED);
        break;
    case 15: // stain
        // Noise alone would speckle the whole square; the distance test rounds it off around (8,
        // 9). Pixel (12, 9) gives 16 and may be stained, (3, 9) gives 25 and is not.
        for (int y = 4; y < 14; y++)
            for (int x = 3; x < 13; x++)
                if (Noise(x, y, 91) < 110 && (x - 8) * (x - 8) + (y - 9) * (y - 9) < 22)
                    Plot(t, x, y, BLACK);
        break;
    }
}

// The wall families, each with its texture and colours.
enum WallFamily {
    // The order serves twice: as the row in kFamilies and as the seed in DrawWall. A family put in
    // the middle needs its row at the same place, and it shifts the noise of every family after
    // it. PARQUETWALL is not called PARQUET because Texture already uses that name in the same
    // scope.
    BROWN, MONASTERY, SLAB, REDBROWN, BRICK, METAL, CASTLE, GRAY, BEDROCK, GREENWALL, EARTHEN,
    ZARNU, LTBROWN, PARQUETWALL, RIBBED, WOODSLAT, VERTBRICK, ROCKWALL, LIGHTWALL, ELEVATOR,
};

struct FamilyLook {
    Texture texture;
    WallColours colours;
};

// Nothing checks the rows against WallFamily; they match by order alone, and the names beside them
// are just comments. Rows with four colours keep grain at NONE, so BROWN is the one family with a
// checkerboard face.
const FamilyLook kFamilies[] = {
    /* BROWN       */ {BLOCKS, {BLACK, OLIVE, DARKRED, OLIVE, DARKRED}},
    /* MONASTERY   */ {ASHLAR, {DARKGREY, LIGHTGREY, OLIVE, WHITE}},
    /* SLAB        */ {SLABS, {BLACK, DARKGREY, BLACK, LIGHTGREY}},
    /* REDBROWN    */ {BLOCKS, {OLIVE, DARKRED, BLACK, RED}},
    /* BRICK       */ {BRICKS, {LIGHTGREY, RED, DARKRED, RED}},
    /* METAL       */ {PANELS, {DARKGREY, LIGHTGREY, DARKGREY, WHITE}},
    /* CASTLE      */ {STONES, {BLACK, DARKGREY, BLACK, LIGHTGREY}},
    /* GRAY        */ {BLOCKS, {DARKGREY, LIGHTGREY, DARKGREY, WHITE}},
    /* BEDROCK     */ {ROCK, {BLACK, DARKGREY, BLACK, NAVY}},
    /* GREENWALL   */ {BLOCKS, {BLACK, DARKGREEN, BLACK, GREEN}},
    /* EARTHEN     */ {EARTH, {BLACK, OLIVE, DARKRED, BLACK}},
    /* ZARNU       */ {LATTICE, {BLACK, PURPLE, NAVY, MAGENTA}},
    /* LTBROWN     */ {ASHLAR, {DARKRED, OLIVE, DARKRED, YELLOW}},
    /* PARQUET     */ {PARQUET, {BLACK, OLIVE, DARKRED, YELLOW}},
    /* RIBBED      */ {RIBS, {BLACK, DARKGREY, BLACK, LIGHTGREY}},
    /* WOODSLAT    */ {SLATS, {BLACK, OLIVE, DARKRED, YELLOW}},
    /* VERTBRICK   */ {VBRICKS, {LIGHTGREY, RED, DARKRED, RED}},
    /* ROCKWALL    */ {ROCK, {BLACK, OLIVE, DARKGREY, LIGHTGREY}},
    /* LIGHTWALL   */ {ASHLAR, {LIGHTGREY, WHITE, LIGHTGREY, WHITE}},
    /* ELEVATOR    */ {PANELS, {BLACK, DARKGREY, BLACK, LIGHTGREY}},
};

// The seed depends on the family and not on the variant, so walls of one family have identical
// masonry and join up on the map. GRAY is 7 and gets 50 whatever its decoration.
void DrawWall(Picture &t, WallFamily f, int variant)
{
    DrawTexture(t, kFamilies[f].texture, kFamilies[f].colours, f * 7 + 1);
    Decorate(t, variant);
}

// Light walls: a pale wall with a glowing lamp, the lamp's shape telling the variants apart.
void DrawLightWall(Picture &t, int variant)
{
    DrawTexture(t, ASHLAR, kFamilies[LIGHTWALL].colours, 3);
    // The table uses variants 0 and 1 for values 106 and 107, 2 to 5 for 224 to 227, and 6 for
    // 242. Any other number would show the wall without a lamp.
    switch (variant) {
    // The yellow shape comes first and the white core on top of it, here and in the cases below
    // that have a core.
    case 0: FillDisc(t, 7.5, 7.5, 4, YELLOW); FillDisc(t, 7.5, 7.5, 2, WHITE); break;
    case 1: FillRect(t, 2, 6, 12, 4, YELLOW); FillRect(t, 3, 7, 10, 2, WHITE); break;
    case 2: FillRect(t, 6, 2, 4, 12, YELLOW); FillRect(t, 7, 3, 2, 10, WHITE); break;
    case 3: FillDisc(t, 4.5, 7.5, 2.5, YELLOW); FillDisc(t, 11.5, 7.5, 2.5, YELLOW); break;
    case 4: FillPolygon(t, {8, 2, 13, 7, 8, 12, 3, 7}, YELLOW); FillRect(t, 7, 6, 2, 3, WHITE); break;
    case 5: DrawRing(t, 7.5, 7.5, 5, YELLOW); DrawRing(t, 7.5, 7.5, 4, YELLOW); FillDisc(t, 7.5, 7.5, 1.5, WHITE); break;
    case 6: FillRect(t, 4, 4, 8, 8, YELLOW); FrameRect(t, 4, 4, 8, 8, DARKGREY);
            FillRect(t, 8, 4, 1, 8, DARKGREY); FillRect(t, 4, 8, 8, 1, DARKGREY); break;
    }
}

// A door seen from the front: frame, leaf and handle. Locked doors carry a lock plate and a frame
// in the colour of their key.
void DrawDoor(Picture &t, int leaf, int leafDark, int leafLight, int frame, int lockColour)
{
    // Painted from back to front: the leaf covers the frame colour except for two columns on each
    // side and the top line.
    FillRect(t, 0, 0, 16, 16, frame);
    FillRect(t, 2, 1, 12, 15, leaf);
    FillRect(t, 2, 1, 12, 1, leafLight);
    FillRect(t, 2, 1, 1, 15, leafLight);
    FillRect(t, 13, 1, 1, 15, leafDark);
    FrameRect(t, 4, 3, 8, 4, leafDark);
    FrameRect(t, 4, 9, 8, 5, leafDark);
    // NONE stands for a door without a lock, which gets a yellow handle in place of the plate.
    if (lockColour != NONE) {
        FrameRect(t, 0, 0, 16, 16, lockColour);
        // A second frame one pixel further in makes the sides two pixels wide, as wide as the
        // plain frame they cover; top and bottom stay one pixel.
        FrameRect(t, 1, 0, 14, 16, lockColour);
        FillRect(t, 9, 6, 4, 5, lockColour);
        Plot(t, 10, 8, BLACK);
        Plot(t, 10, 9, BLACK);
        Plot(t, 11, 8, BLACK);
    } else {
        FillRect(t, 11, 8, 2, 2, YELLOW);
    }
}

// Three tiles wide things (L, M, R) are drawn 48 wide and cut.
Picture Slice(const Picture &wide, int part)
{
    // part must be 0, 1 or 2. Part 1 copies columns 16 to 31 of the wide picture into a new tile,
    // which the table entries then assign over the one they were given.
    Picture t = MakePicture(16, 16, BLACK);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            Plot(t, x, y, PixelAt(wide, part * 16 + x, y));
    return t;
}

Picture WideSnakeDoor()
{
    Picture w = MakePicture(48, 16, DARKGREEN);
    // The frame runs along the top and both outer sides but not the foot, so it looks closed when
    // the three tiles stand together.
    FillRect(w, 0, 0, 48, 2, DARKGREY);
    FillRect(w, 0, 0, 2, 16, DARKGREY);
    FillRect(w, 46, 0, 2, 16, DARKGREY);
    // Scales.
    for (int y = 2; y < 16; y++)
        for (int x = 2; x < 46; x++)
            if (((x + (y / 2 % 2) * 2) % 4 == 0) && (y % 2 == 0))
                Plot(w, x, y, GREEN);
    // A snake winding across the three leaves.
    for (int x = 3; x < 45; x++) {
        // A zigzag in whole numbers. Within six columns the distance goes 0, 1, 2, 3, 2, 1, times
        // 4 / 3 gives 0, 1, 2, 4, 2, 1, and the sign flips every six columns. So x = 3 gives y = 4
        // and x = 9 gives y = 12.
        int y = 8 + int(4 * ((x / 6) % 2 ? 1 : -1) * (((x % 6) < 3) ? (x % 6) : (6 - x % 6)) / 3);
        FillRect(w, x, y, 1, 2, YELLOW);
        Plot(w, x, y + 2, OLIVE);
    }
    // The head goes over the end of the body. The second red pixel, at x = 45, sits just in front
    // of it and just short of the frame at 46.
    FillRect(w, 41, 6, 4, 4, YELLOW);
    Plot(w, 43, 7, RED);
    Plot(w, 45, 8, RED);
    // The seams take the last column of the left tile and the first of the right one, and cut
    // through the snake because they are drawn after it.
    FillRect(w, 15, 2, 1, 14, BLACK);
    FillRect(w, 32, 2, 1, 14, BLACK);
    return w;
}

Picture WideTechDoor()
{
    Picture w = MakePicture(48, 16, DARKGREY);
    FillRect(w, 0, 0, 48, 16, NAVY);
    // Leaves navy showing as a border, two pixels at the sides and one at top and bottom; the cyan
    // lines at the end cover the latter two.
    FillRect(w, 2, 1, 44, 14, DARKGREY);
    for (int x = 4; x < 44; x += 8) {
        FillRect(w, x, 3, 5, 10, LIGHTGREY);
        FillRect(w, x + 1, 4, 3, 3, BLUE);
        FillRect(w, x + 2, 9, 1, 3, CYAN);
    }
    // Has to follow the panels: the third one spans x = 20 to 24, and the seam covers its last two
    // columns.
    FillRect(w, 23, 1, 2, 14, BLACK);
    FillRect(w, 0, 0, 48, 1, CYAN);
    FillRect(w, 0, 15, 48, 1, CYAN);
    return w;
}

Picture WideWindow(bool broken)
{
    Picture w = MakePicture(48, 16, LIGHTGREY);
    for (int part = 0; part < 3; part++) {
        Picture t = MakePicture(16, 16, BLACK);
        // The same 16-pixel wall is laid down three times, so the masonry continues from one slice
        // to the next.
        DrawTexture(t, BLOCKS, kFamilies[GRAY].colours, 5);
        Blit(w, t, part * 16, 0);
    }
    FillRect(w, 3, 3, 42, 10, BLUE);
    for (int x = 4; x < 44; x++)
        for (int y = 4; y < 12; y++)
            if ((x + y) % 9 == 0)
                Plot(w, x, y, CYAN);
    // Frame and bars come after the glints, which run over the whole pane and would otherwise
    // cross them.
    FrameRect(w, 3, 3, 42, 10, DARKGREY);
    // The upright bars are the first and last column of the middle tile, so the outer tiles have
    // none at their inner edge.
    FillRect(w, 16, 3, 1, 10, DARKGREY);
    FillRect(w, 31, 3, 1, 10, DARKGREY);
    FillRect(w, 3, 7, 42, 1, DARKGREY);
    if (broken) {
        // Left, top, right and bottom of each hole, one hole to a tile so that each slice shows
        // damage.
        static const int holes[][4] = {{6, 4, 12, 11}, {20, 5, 27, 12}, {35, 4, 41, 9}};
        for (const auto &h : holes) {
            // Turns the box into a slanted four-sided hole: 6, 4, 12, 11 becomes (6, 4), (12, 6),
            // (10, 11), (8, 10). All three holes cross row 7 and so break the horizontal bar as
            // well.
            FillPolygon(w, {h[0], h[1], h[2], h[1] + 2, h[2] - 2, h[3], h[0] + 2, h[3] - 1}, BLACK);
            DrawLine(w, h[0] - 1, h[1] - 1, h[2], h[3], WHITE);
        }
    }
    return w;
}

// A wall with a window in its middle; broken ones show holes and shards.
void DrawWindowWall(Picture &t, WallFamily f, bool broken)
{
    // Variant 0 keeps the wall plain, as a decoration would end up partly under the window.
    DrawWall(t, f, 0);
    FillRect(t, 3, 3, 10, 9, BLUE);
    Plot(t, 5, 5, CYAN);
    Plot(t, 6, 4, CYAN);
    Plot(t, 10, 9, CYAN);
    FrameRect(t, 2, 2, 12, 11, DARKGREY);
    FillRect(t, 7, 3, 2, 9, DARKGREY);
    // Drawn last so that the holes also bite into the frame and the middle bar.
    if (broken) {
        FillPolygon(t, {3, 4, 6, 3, 7, 8, 4, 11}, BLACK);
        FillPolygon(t, {9, 6, 12, 3, 12, 11, 10, 10}, BLACK);
        Plot(t, 5, 6, WHITE);
        Plot(t, 11, 8, WHITE);
    }
}

// An arch: a round-topped opening in grey stone.
void DrawArch(Picture &t, int kind)
{
    DrawTexture(t, STONES, kFamilies[CASTLE].colours, 2);
    // The disc makes the round top and the rectangle the straight sides below it; the ring, one
    // pixel larger, then edges the curve.
    FillDisc(t, 7.5, 7, 5, BLACK);
    FillRect(t, 3, 7, 10, 9, BLACK);
    DrawRing(t, 7.5, 7, 6, LIGHTGREY);
    if (kind == 1) { // secret: the opening looks like wall, with a faint seam
        // The opening is found again by its colour, so it must already be black here. Every second
        // pixel turns grey, while the ring and other colours stay untouched.
        for (int y = 2; y < 16; y++)
            for (int x = 3; x < 13; x++)
                if (PixelAt(t, x, y) == BLACK)
                    Plot(t, x, y, ((x + y) & 1) ? DARKGREY : BLACK);
        DrawSmallText(t, 6, 7, "?", YELLOW);
    }
    // Bars at x = 4, 7 and 10. Kind 0 passes both tests and stays an open arch; values 172 to 174
    // map to kinds 0 to 2.
    if (kind == 2) // barred
        for (int x = 4; x < 13; x += 3)
            FillRect(t, x, 2, 1, 14, LIGHTGREY);
}

void DrawSwitch(Picture &t, bool on, bool high)
{
    DrawWall(t, GRAY, 0);
    // Everything but the ledge hangs on this one offset, so the high switch is the same box moved
    // up three pixels.
    int y0 = high ? 1 : 4;
    FillRect(t, 4, y0, 8, 9, DARKGREY);
    FrameRect(t, 4, y0, 8, 9, BLACK);
    FillRect(t, 5, y0 + 1, 6, 1, LIGHTGREY);
    // Lever from the pivot, up when on, down when off; a lamp in the switch's state colour.
    int py = y0 + 5;
    // With the low switch the pivot is at y = 9, and the lever ends at 5 when on and at 12 when
    // off, both inside the box.
    if (on)
        DrawLine(t, 7, py, 10, py - 4, WHITE);
    else
        DrawLine(t, 7, py, 10, py + 3, WHITE);
    // Covers the lever's lower end, so it has to be drawn after it.
    FillRect(t, 6, py - 1, 2, 2, BLACK);
    FillRect(t, 5, y0 + 2, 2, 2, on ? GREEN : RED);
    // A shelf line under the box marks the high switch beyond its position.
    if (high)
        FillRect(t, 0, 12, 16, 1, DARKGREY);
}

// Settings tiles: a coloured badge with a short label and the setting's number.
void DrawSettingsTile(Picture &t, const std::string &label, int number, int back, int edge, int ink)
{
    FillRect(t, 0, 0, 16, 16, back);
    FrameRect(t, 0, 0, 16, 16, edge);
    // Centred by its measured width, as is the number below, so one and two digits both sit in the
    // middle.
    DrawSmallText(t, (16 - SmallTextWidth(label)) / 2, 1, label, edge);
    std::string digits = std::to_string(number);
    DrawNumberShadowed(t, (16 - NumberWidth(digits)) / 2, 7, digits, ink, BLACK);
}

void DrawSky(Picture &t, int n)
{
    FillRect(t, 0, 0, 16, 5, NAVY);
    // Three dithered rows soften the step from navy to blue.
    DitherRect(t, 0, 5, 16, 3, NAVY, BLUE);
    FillRect(t, 0, 8, 16, 8, BLUE);
    FillRect(t, 1, 10, 7, 2, WHITE);
    FillRect(t, 2, 9, 4, 1, WHITE);
    Plot(t, 3, 2, WHITE);
    Plot(t, 12, 1, WHITE);
    Plot(t, 9, 4, LIGHTGREY);
    // The number starts at x = 11 and has five columns left; the table passes 1 to 5, a single
    // digit.
    DrawSmallText(t, 11, 9, std::to_string(n), YELLOW);
}

// Floors: nine patterns in five colourings. Floors stay darker than walls so that rooms read as rooms.
void DrawFloor(Picture &t, int n)
{
    static const int schemes[5][3] = {
        {DARKGREY, BLACK, LIGHTGREY}, {DARKRED, BLACK, OLIVE}, {TEAL, BLACK, DARKGREY},
        {DARKGREEN, BLACK, OLIVE}, {NAVY, BLACK, TEAL},
    };
    // n runs from 0 to 44, and 45 would read past the last colour scheme. Value 128 is n = 20:
    // pattern 2, diagonal stripes, in scheme 2, teal.
    int pattern = n % 9;
    const int *s = schemes[n / 9];
    int base = s[0], dark = s[1], light = s[2];
    FillRect(t, 0, 0, 16, 16, base);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // NONE stands for a pixel without a mark. Plot is called for it all the same, so the
            // base colour survives through Plot skipping NONE.
            int c = NONE;
            switch (pattern) {
            case 0: if (x % 4 == 3 || y % 4 == 3) c = dark; break;                        // small tiles
            case 1: if (((x / 4) + (y / 4)) & 1) c = dark; break;                         // checker
            case 2: if ((x + y) % 4 == 0) c = dark; break;                                // diagonal stripes
            case 3: if (x % 4 == 1 && y % 4 == 1) c = light; break;                       // studs
            // Boards are 4 rows high, and each one moves its joints by 5: at x = 0 and 8 in the
            // first, at 3 and 11 in the second.
            case 4: if (y % 4 == 3) c = dark; else if ((x + (y / 4) * 5) % 8 == 0) c = dark; break; // planks
            case 5: if (y % 3 == 2 || (x + ((y / 3) & 1) * 2) % 4 == 0) c = dark; break;  // small bricks
            case 6: if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) c = light; break;      // diamonds
            // The dark groove is tested first and so wins where it meets a highlight.
            case 7: if (x % 8 == 7 || y % 8 == 7) c = dark; else if (x % 8 == 0 || y % 8 == 0) c = light; break; // big tiles
            case 8: if (x % 3 == 0 || y % 3 == 0) c = dark; break;                        // grating
            }
            Plot(t, x, y, c);
        }
}

// A faint door or waterfall: values that only stand in for another one.
void DrawStandIn(Picture &t, int kind, int number)
{
    FillRect(t, 0, 0, 16, 16, BLACK);
    // These frames have the outline and panel positions of DrawDoor's leaf, without any filling.
    if (kind == 0) {
        FrameRect(t, 2, 1, 12, 15, DARKGREY);
        FrameRect(t, 4, 3, 8, 4, DARKGREY);
        FrameRect(t, 4, 9, 8, 5, DARKGREY);
    } else {
        for (int x = 2; x < 14; x += 3)
            for (int y = (x % 2); y < 16; y += 2)
                Plot(t, x, y, TEAL);
    }
    DrawNumber(t, 6, 5, std::to_string(number), kind == 0 ? YELLOW : CYAN);
}

void DrawBlankBackground(Picture &t)
{
    FillRect(t, 0, 0, 16, 16, BLACK);
    FrameRect(t, 1, 1, 14, 14, DARKGREY);
    // Two lines side by side give a thicker stroke.
    DrawLine(t, 3, 3, 12, 12, RED);
    DrawLine(t, 4, 3, 12, 11, RED);
}

void DrawStairs(Picture &t, bool exit)
{
    DrawWall(t, GRAY, 0);
    // Each step starts 3 further right and 3 higher, and ends at the same right edge: 2 + 12, 5 +
    // 9, 8 + 6 and 11 + 3 all give 14.
    for (int s = 0; s < 4; s++)
        FillRect(t, 2 + s * 3, 12 - s * 3, 14 - s * 3 - 2, 3, s & 1 ? DARKGREY : BLACK);
    // The arrow is a triangle and a shaft: green and upward for exit, red and downward otherwise.
    if (exit)
        FillPolygon(t, {3, 5, 6, 1, 9, 5}, GREEN), FillRect(t, 5, 5, 3, 4, GREEN);
    else
        FillPolygon(t, {3, 6, 6, 10, 9, 6}, RED), FillRect(t, 5, 1, 3, 5, RED);
}

void DrawFirechute(Picture &t, int flame, int glow)
{
    DrawWall(t, GRAY, 0);
    FillRect(t, 3, 3, 10, 10, BLACK);
    FrameRect(t, 2, 2, 12, 12, DARKGREY);
    // The flame's outline has two tips, at (6, 6) and (10, 5); the glow is a small triangle at its
    // foot and needs to go on top.
    FillPolygon(t, {4, 12, 6, 6, 8, 9, 10, 5, 12, 12}, flame);
    FillPolygon(t, {6, 12, 8, 10, 10, 12}, glow);
}

void DrawBackTile(Picture &t, int v);

// Values named "[Not Used]" and values that cannot be picked all show the quiet picture.
struct BackRange {
    // Both ends belong to the range, so a single value has first equal to last.
    int first, last;
    // A plain function pointer, so the lambdas in the table may not capture anything; what they
    // need arrives as t and the offset.
    void (*draw)(Picture &t, int offset);   // offset = value - first
};

// start lets a family go on in a later range without repeating decorations: value 30 lies in 29 to
// 32 with start 4, so it is BRICK with decoration 5.
#define WALLS(fam, start) [](Picture &t, int o) { DrawWall(t, fam, (start) + o); }
// Takes a variable number of arguments because commas inside braces, as in a polygon's corner
// list, would otherwise split the drawing code into several macro arguments.
#define ONE(...) [](Picture &t, int) { __VA_ARGS__; }
#define QUIET [](Picture &t, int) { DrawQuietTile(t); }

// Ranges run in ascending order without a gap from 0 to 267. Keep them from overlapping, since the
// search takes the first match and a later entry would be hidden.
const BackRange kBackTable[] = {
    {0, 0, ONE(DrawBlankBackground(t))},
    {1, 4, WALLS(BROWN, 0)},
    {5, 8, WALLS(MONASTERY, 0)},
    {9, 10, WALLS(SLAB, 0)},
    {11, 11, ONE(DrawFirechute(t, RED, YELLOW))},
    {12, 12, ONE(DrawWall(t, GRAY, 0); FillDisc(t, 7.5, 7.5, 5.5, RED); FillDisc(t, 7.5, 7.5, 3.5, WHITE);
                 FillDisc(t, 7.5, 7.5, 1.5, RED))},
    {13, 16, WALLS(REDBROWN, 0)},
    {17, 20, WALLS(BRICK, 0)},
    {21, 24, WALLS(METAL, 0)},
    {25, 28, WALLS(CASTLE, 0)},
    {29, 32, WALLS(BRICK, 4)},
    {33, 35, [](Picture &t, int o) { t = Slice(WideSnakeDoor(), o); }},
    {36, 36, WALLS(GRAY, 0)},
    {37, 37, WALLS(BROWN, 4)},
    {38, 38, WALLS(GRAY, 1)},
    {39, 41, WALLS(BROWN, 5)},
    {42, 42, WALLS(GRAY, 2)},
    {43, 43, WALLS(BROWN, 8)},
    {44, 44, ONE(DrawTexture(t, ROCK, (WallColours{BLACK, BLACK, DARKGREY, DARKRED}), 44);
                 DrawLine(t, 0, 4, 7, 7, RED); DrawLine(t, 7, 7, 15, 3, RED); DrawLine(t, 7, 7, 9, 15, YELLOW);
                 DrawLine(t, 3, 12, 8, 11, RED))},
    {45, 45, ONE(DrawFirechute(t, MAGENTA, WHITE))},
    {46, 46, WALLS(BROWN, 9)},
    {47, 47, ONE(DrawStairs(t, true))},
    {48, 48, ONE(DrawStairs(t, false))},
    {49, 52, WALLS(BEDROCK, 0)},
    {53, 53, WALLS(GREENWALL, 0)},
    {54, 54, WALLS(EARTHEN, 0)},
    {55, 55, WALLS(ZARNU, 0)},
    {56, 56, WALLS(LTBROWN, 0)},
    {57, 57, WALLS(PARQUETWALL, 0)},
    {58, 58, WALLS(RIBBED, 0)},
    {59, 59, WALLS(REDBROWN, 4)},
    {60, 60, WALLS(WOODSLAT, 0)},
    {61, 61, WALLS(GRAY, 3)},
    {62, 62, WALLS(BROWN, 10)},
    {63, 63, WALLS(VERTBRICK, 0)},
    {64, 64, ONE(Picture b = MakePicture(16, 16, BLACK); DrawWall(b, BROWN, 0); DrawWall(t, GRAY, 0);
                 for (int y = 8; y < 16; y++) for (int x = 0; x < 16; x++) Plot(t, x, y, PixelAt(b, x, y)))},
    {65, 68, WALLS(CASTLE, 4)},
    {69, 71, WALLS(ROCKWALL, 0)},
    {72, 72, ONE(DrawWall(t, METAL, 0); FillDisc(t, 7.5, 7.5, 5.5, BLACK); DrawRing(t, 7.5, 7.5, 5.5, CYAN);
                 DrawRing(t, 7.5, 7.5, 3, TEAL); FillDisc(t, 7.5, 7.5, 1, WHITE))},
    {73, 73, QUIET},
    {74, 75, [](Picture &t, int o) {
         DrawWall(t, ELEVATOR, 0);
         FillRect(t, 0, 13, 16, 3, YELLOW);
         // The stripes start 2 pixels further right for value 75, which also gets a red lamp, so
         // the two tiles differ in both.
         for (int x = o * 2; x < 16; x += 4) DrawLine(t, x, 15, x + 2, 13, BLACK);
         if (o) FillRect(t, 6, 3, 4, 2, RED);
     }},
    {76, 76, ONE(DrawWall(t, ELEVATOR, 0); FillRect(t, 4, 2, 8, 12, LIGHTGREY); FrameRect(t, 4, 2, 8, 12, BLACK);
                 FillPolygon(t, {8, 4, 10, 7, 6, 7}, GREEN); FillPolygon(t, {6, 9, 10, 9, 8, 12}, RED))},
    {77, 77, QUIET},
    {78, 78, ONE(DrawSwitch(t, false, false))},
    {79, 79, ONE(DrawSwitch(t, true, false))},
    {80, 84, WALLS(BROWN, 11)},   // variants 11 to 15
    {85, 86, WALLS(ROCKWALL, 3)},
    {87, 88, WALLS(GRAY, 4)},
    {89, 89, WALLS(METAL, 4)},
    {90, 90, ONE(DrawDoor(t, OLIVE, DARKRED, YELLOW, DARKGREY, NONE))},
    {91, 91, ONE(DrawDoor(t, PURPLE, NAVY, MAGENTA, DARKGREY, NONE))},
    {92, 93, [](Picture &t, int o) {
         // The same door twice: value 92 has an upright seam down the middle, value 93 a level one
         // across.
         DrawDoor(t, LIGHTGREY, DARKGREY, WHITE, DARKGREY, NONE);
         if (o) FillRect(t, 2, 7, 12, 2, DARKGREY);
         else FillRect(t, 7, 1, 2, 15, DARKGREY);
     }},
    {94, 94, ONE(DrawDoor(t, DARKGREY, BLACK, LIGHTGREY, BLACK, YELLOW))},
    {95, 95, ONE(DrawDoor(t, DARKGREY, BLACK, LIGHTGREY, BLACK, WHITE))},
    {96, 96, ONE(DrawDoor(t, LIGHTGREY, DARKGREY, WHITE, BLACK, DARKGREY))},
    {97, 97, ONE(DrawDoor(t, DARKGREY, BLACK, LIGHTGREY, BLACK, MAGENTA))},
    {98, 100, [](Picture &t, int o) { DrawStandIn(t, 0, 1 + o); }},
    {101, 101, ONE(DrawDoor(t, DARKGREEN, BLACK, GREEN, DARKGREY, NONE);
                   DrawLine(t, 4, 12, 11, 4, YELLOW); DrawLine(t, 5, 12, 12, 4, YELLOW); Plot(t, 12, 3, RED))},
    {102, 102, ONE(DrawDoor(t, LIGHTGREY, DARKGREY, WHITE, DARKGREY, NONE); FillRect(t, 7, 1, 2, 15, BLACK);
                   FillPolygon(t, {5, 3, 7, 6, 3, 6}, GREEN); FillPolygon(t, {9, 10, 13, 10, 11, 13}, RED))},
    {103, 104, [](Picture &t, int o) { DrawStandIn(t, 0, 4 + o); }},
    {105, 105, QUIET},
    {106, 107, [](Picture &t, int o) { DrawLightWall(t, o); }},
    {108, 152, [](Picture &t, int o) { DrawFloor(t, o); }},
    {153, 153, QUIET},
    {154, 156, [](Picture &t, int o) { t = Slice(WideTechDoor(), o); }},
    {157, 157, ONE(DrawSwitch(t, false, true))},
    {158, 160, [](Picture &t, int o) { t = Slice(WideWindow(false), o); }},
    {161, 161, QUIET},
    {162, 169, [](Picture &t, int o) {
         // Values come in pairs, whole and then broken. Value 165 has offset 3: 3 / 2 = 1 picks
         // BROWN, and the odd offset makes it broken.
         static const WallFamily bases[4] = {GRAY, BROWN, BRICK, CASTLE};
         DrawWindowWall(t, bases[o / 2], o & 1);
     }},
    {170, 170, ONE(DrawWall(t, GRAY, 0);   // a hound's head in profile
                   DrawArt(t, 2, 3, {"....DD......",
                                     "...DLLD.....",
                                     "..DLLLLDDDD.",
                                     "..DLKLLLLLLD",
                                     "..DLLLLLLLKD",
                                     "..DLLLLDDDD.",
                                     ".DLLLLD.....",
                                     ".DLLLLD.....",
                                     "DLLLLLLD....",
                                     "DDDDDDDD...."}))},
    {171, 171, ONE(DrawWall(t, BROWN, 0); FillDisc(t, 7.5, 7.5, 2.5, BLACK); Plot(t, 7, 7, WHITE);
                   Plot(t, 8, 7, CYAN))},
    {172, 174, [](Picture &t, int o) { DrawArch(t, o); }},
    {175, 175, ONE(DrawSwitch(t, true, true))},
    {176, 178, [](Picture &t, int o) { t = Slice(WideWindow(true), o); }},
    {179, 179, ONE(FillRect(t, 0, 0, 16, 16, BLACK);
                   for (int k = -16; k < 16; k += 4) { DrawLine(t, k, 15, k + 15, 0, LIGHTGREY);
                                                       // Starting at k = -16 lets the diagonals that begin
                                                       // left of the tile fill its corners.
                                                       DrawLine(t, k, 0, k + 15, 15, DARKGREY); }
                   FillRect(t, 0, 0, 16, 1, LIGHTGREY); FillRect(t, 0, 0, 1, 16, WHITE);
                   FillRect(t, 15, 0, 1, 16, WHITE))},
    {180, 195, [](Picture &t, int o) { DrawSettingsTile(t, "FL", o, DARKGREEN, GREEN, WHITE); }},
    {196, 197, QUIET},
    {198, 213, [](Picture &t, int o) { DrawSettingsTile(t, "CE", o, NAVY, CYAN, WHITE); }},
    {214, 215, QUIET},
    {216, 223, [](Picture &t, int o) { DrawSettingsTile(t, "LT", 1 + o, OLIVE, YELLOW, WHITE); }},
    {224, 227, [](Picture &t, int o) { DrawLightWall(t, 2 + o); }},
    {228, 228, ONE(FillRect(t, 0, 0, 16, 16, NAVY);
                   for (int x = 1; x < 15; x++) for (int y = 0; y < 16; y++)
                       if ((y + x * 5) % 7 < 3) Plot(t, x, y, (x % 3) ? BLUE : CYAN);
                   for (int x = 2; x < 14; x += 5) FillRect(t, x, 0, 1, 16, WHITE);
                   FillRect(t, 0, 0, 1, 16, DARKGREY); FillRect(t, 15, 0, 1, 16, DARKGREY);
                   DitherRect(t, 0, 14, 16, 2, WHITE, CYAN))},
    {229, 229, ONE(DrawWall(t, GREENWALL, 0);
                   for (int k = 0; k < 4; k++) DrawLine(t, 1 + k * 4, 4, 3 + k * 4, 11, YELLOW);
                   FillRect(t, 1, 4, 14, 1, YELLOW); FillRect(t, 1, 11, 14, 1, YELLOW))},
    {230, 230, ONE(DrawStandIn(t, 1, 1))},
    {231, 231, ONE(DrawWall(t, METAL, 0);
                   for (int x = 2; x < 16; x += 7) { FillRect(t, x, 0, 5, 16, DARKGREY); FillRect(t, x + 1, 0, 3, 16, LIGHTGREY);
                                                     // Two bars, at x = 2 and 9, each shaded from dark
                                                     // edges to a white middle, with a black band across.
                                                     FillRect(t, x + 2, 0, 1, 16, WHITE); FillRect(t, x, 7, 5, 3, BLACK); })},
    {232, 232, ONE(FillRect(t, 0, 0, 16, 16, BLACK);
                   for (int y = 0; y < 16; y += 4) { FrameRect(t, 2, y, 5, 3, LIGHTGREY); FrameRect(t, 9, y + 2, 5, 3, LIGHTGREY); }
                   FillRect(t, 0, 0, 1, 16, DARKGREY); FillRect(t, 15, 0, 1, 16, DARKGREY))},
    {233, 233, ONE(FillRect(t, 0, 0, 16, 16, DARKRED);
                   for (int y = 0; y < 16; y++) for (int x = 0; x < 16; x++) {
                       // Halving x gives neighbouring columns the same noise, so the flecks are
                       // two pixels wide.
                       int n = Noise(x / 2, y, 233); if (n < 90) Plot(t, x, y, RED); else if (n > 220) Plot(t, x, y, YELLOW); }
                   DrawLine(t, 0, 10, 15, 6, YELLOW))},
    {234, 238, [](Picture &t, int o) { DrawSky(t, 1 + o); }},
    {239, 241, QUIET},
    {242, 242, ONE(DrawLightWall(t, 6))},
    {243, 244, [](Picture &t, int o) {
         DrawWall(t, GRAY, 0);
         FillRect(t, 0, 3, 16, 9, DARKGREEN);
         FillRect(t, 0, 3, 16, 1, GREEN);
         FillRect(t, 0, 11, 16, 1, GREEN);
         // Value 243 has EX pushed to the right edge and 244 has IT at the left, so side by side
         // they read as one word, with arrows pointing outward.
         DrawSmallText(t, o ? 2 : 7, 5, o ? "IT" : "EX", WHITE);
         if (o) FillPolygon(t, {10, 5, 13, 7, 10, 9}, WHITE);
         else FillPolygon(t, {5, 5, 2, 7, 5, 9}, WHITE);
     }},
    {245, 251, QUIET},
    {252, 267, [](Picture &t, int o) {
         // Fade numbers count from 1, so 252 shows 1 and 267 shows 16; the FL and CE tiles count
         // from 0.
         DrawSettingsTile(t, "FD", 1 + o, PURPLE, MAGENTA, WHITE);
     }},
};

void DrawBackTile(Picture &t, int v)
{
    // A straight search from the top is enough for the few hundred tiles of a sheet.
    for (const BackRange &r : kBackTable)
        if (v >= r.first && v <= r.last) {
            // The drawing function sees the place within its range, not the value: 110 reaches
            // DrawFloor as 2.
            r.draw(t, v - r.first);
            return;
        }
    // Catches whatever the table does not list, which is every value from 268 up.
    DrawQuietTile(t);
}

} // namespace

Picture DrawBackSheet(int sheet)
{
    // 288 x 192 pixels hold 18 x 12 tiles of 16, the 216 of the loop; the three numbers have to
    // change together.
    Picture pic = MakePicture(288, 192, BLACK);
    for (int k = 0; k < 216; k++) {
        Picture t = MakePicture(16, 16, BLACK);
        // Sheet 2 continues at value 216, and any other sheet number draws the first sheet. The
        // table ends at tile 51 of sheet 2 (216 + 51 = 267), and the rest of that sheet is quiet
        // tiles.
        DrawBackTile(t, k + (sheet == 2 ? 216 : 0));
        PlaceTile(pic, k, t);
    }
    return pic;
}
