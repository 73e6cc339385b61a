// The 47 tool bar pictures: 22 x 22 buttons with a raised face, their pressed variants (sunk, the
// icon one pixel down and right) and greyed variants for cut, copy and paste (the icon embossed in
// grey). Each icon is one piece of character art below; change the art to change the button.
#include "pictures.h"

#include <functional>

namespace {

using Art = std::vector<const char *>;

// Icons are 16 x 16 on a clear background, drawn with the character art colours of canvas.h.
const int CLEAR = MAGENTA;   // no icon uses magenta

// A character's row and column give its pixel's place in the icon, so an art holds 16 strings of
// 16 characters to match the 16 x 16 picture IconFromArt draws it into. Dots stay clear and let
// the button face through, as the blank rows at top and bottom do here.
const Art kOpen = {
    "................",
    "................",
    "................",
    ".KKKK...........",
    "KWyyyK..........",
    "KyyyyyKKKKKKK...",
    "KyyyyyyyyyyyK...",
    "KyyKKKKKKKKKKKK.",
    "KyKOyyyyyyyyyyK.",
    "KyKyyyyyyyyyyK..",
    "KKOyyyyyyyyyyK..",
    "KKyyyyyyyyyyK...",
    "KOyyyyyyyyyyK...",
    "KKKKKKKKKKKK....",
    "................",
    "................",
};

const Art kSave = {
    "................",
    ".KKKKKKKKKKKKKK.",
    ".KNKWWWWWWWWKNK.",
    ".KNKWWWWWWWWKNK.",
    ".KNKWDDDDDDWKNK.",
    ".KNKWWWWWWWWKNK.",
    ".KNKWDDDDDDWKNK.",
    ".KNNKKKKKKKKNNK.",
    ".KNNNNNNNNNNNNK.",
    ".KNNNLLLLLLLNNK.",
    ".KNNNLKKLLLLNNK.",
    ".KNNNLKKLLLLNNK.",
    ".KNNNLKKLLLLNNK.",
    "..KNNLLLLLLLNNK.",
    "...KKKKKKKKKKKK.",
    "................",
};

const Art kUndo = {
    "................",
    "................",
    "....K...........",
    "...KbK..........",
    "..KbbKKKKKK.....",
    ".KbbbbbbbbbKK...",
    "..KbbKKKKKbbbK..",
    "...KbK....KKbbK.",
    "....K.......KbK.",
    ".............KbK",
    ".............KbK",
    "............KbbK",
    "..........KKbbK.",
    "........KKbbbK..",
    "........KKKKK...",
    "................",
};

// Cut, like copy and paste, is also drawn greyed. DrawButton then turns whatever is not clear or
// one of its light colours dark grey, so the shape has to be readable from its darker pixels
// without help from hue.
const Art kCut = {
    "................",
    "...K.......K....",
    "...K.......K....",
    "...KK.....KK....",
    "....K.....K.....",
    "....KK...KK.....",
    ".....KK.KK......",
    "......KKK.......",
    ".......K........",
    "......rKr.......",
    "....rrr.rrr.....",
    "...r..r.r..r....",
    "..r...r.r...r...",
    "..r...r.r...r...",
    "...rrr...rrr....",
    "................",
};

const Art kCopy = {
    "KKKKKKK.........",
    "KWWWWWKK........",
    "KWDDDWKWK.......",
    "KWWWWWKKKK......",
    "KWDDDDWWWK......",
    "KWWWWKKKKKKK....",
    "KWDDDKWWWWWKK...",
    "KWWWWKWDDDWKWK..",
    "KWDDDKWWWWWKKKK.",
    "KWWWWKWDDDDWWWK.",
    "KKKKKKWWWWWWWWK.",
    ".....KWDDDDDDWK.",
    ".....KWWWWWWWWK.",
    ".....KWDDDDDDWK.",
    ".....KWWWWWWWWK.",
    ".....KKKKKKKKKK.",
};

// This art uses the last row and column, which shows how far an icon may reach: pixel 15 lands at
// 3 + 15 = 18 when raised and 4 + 15 = 19 when pressed, and the white copy of the greyed form also
// ends at 19. The inner shade of a raised button lies at 20, so nothing collides.
const Art kPaste = {
    ".....KKKK.......",
    "..KKKKLLKKKK....",
    ".KOOKLLLLKOOK...",
    ".KOOKKKKKKOOK...",
    ".KOOOOOOOOOOK...",
    ".KOOOOKKKKKKKKK.",
    ".KOOOOKWWWWWWKWK",
    ".KOOOOKWDDDDWKKK",
    ".KOOOOKWWWWWWWWK",
    ".KOOOOKWDDDDDDWK",
    ".KOOOOKWWWWWWWWK",
    ".KOOOOKWDDDDDDWK",
    ".KOOOOKWWWWWWWWK",
    ".KKKKKKWDDDDDDWK",
    "......KWWWWWWWWK",
    "......KKKKKKKKKK",
};

const Art kDraw = {
    "............KK..",
    "...........KrrK.",
    "..........KrrrrK",
    ".........KLKrrK.",
    "........KyLLKK..",
    ".......KyyyLK...",
    "......KyyyOK....",
    ".....KyyyOK.....",
    "....KyyyOK......",
    "...KyyyOK.......",
    "..KWyyOK........",
    "..KWWOK.........",
    ".KDWWK..........",
    ".KDDK...........",
    ".KKK............",
    "................",
};

const Art kEdit = {
    "..K.............",
    "..KK............",
    "..KWK...........",
    "..KWWK..........",
    "..KWWWK.........",
    "..KWWWWK........",
    "..KWWWWWK.......",
    "..KWWWWWWK......",
    "..KWWWWWWWK.....",
    "..KWWWWWKKKK....",
    "..KWWKWWK.......",
    "..KWK.KWWK......",
    "..KK..KWWK......",
    "..K....KWWK.....",
    ".......KWWK.....",
    "........KK......",
};

const Art kFill = {
    "................",
    "......KK........",
    ".....K..K.......",
    ".....K..KK......",
    ".....K.KWWK.....",
    ".....KKWWWWK....",
    ".....KWWWWWWK...",
    "....KWWWWWWWWK..",
    "...KbWWWWWWWWWK.",
    "..KbbKWWWWWWWK..",
    "..KbbbKWWWWWK...",
    "..KbbbbKWWWK....",
    "..KbbbK.KWK.....",
    "..KbbK...K......",
    "...bb...........",
    "...b............",
};

const Art kCheck = {
    "................",
    ".KKKKKKKKKK.....",
    ".KWWWWWWWWKK....",
    ".KWDDDDDDWKWK...",
    ".KWWWWWWWWKKKK..",
    ".KWDDDDDDDWWWK..",
    ".KWWWWWWWWWWWKgg",
    ".KWDDDDDDDDWgggG",
    ".KWWWWWWWWWggGG.",
    ".KWDDDDDgWggGG..",
    ".KWWWWWggggGGK..",
    ".KWDDDDWgggGWK..",
    ".KWWWWWWWgGWWK..",
    ".KWWWWWWWWWWWK..",
    ".KKKKKKKKKKKKK..",
    "................",
};

// Both zoom buttons share this art. The dots inside the lens are clear, so the button face shows
// through there, and ZoomIcon adds the navy bars afterwards.
const Art kZoom = {
    "................",
    "....KKKKK.......",
    "..KKWWWWWKK.....",
    "..KWWWWWWWK.....",
    ".KWWW...WWWK....",
    ".KWW.....WWK....",
    ".KWW.....WWK....",
    ".KWW.....WWK....",
    ".KWWW...WWWK....",
    "..KWWWWWWWK.....",
    "..KKWWWWWKKK....",
    "....KKKKK.KDK...",
    "..........KDDK..",
    "...........KDDK.",
    "............KDDK",
    ".............KK.",
};

// The picture starts out filled with CLEAR because DrawButton passes that colour to its blits and
// skips it when greying. A pixel the art leaves out must hold it, or it would show up on the
// button face.
Picture IconFromArt(const Art &art)
{
    Picture icon = MakePicture(16, 16, CLEAR);
    DrawArt(icon, 0, 0, art);
    return icon;
}

// The line flag wins: with it set, circle and filled are ignored. Otherwise circle chooses between
// disc and rectangle, and filled adds a blue inside to the navy outline.
Picture ShapeIcon(bool circle, bool filled, bool line)
{
    Picture icon = MakePicture(16, 16, CLEAR);
    if (line) {
        // Two diagonals one column apart give a line two pixels thick.
        DrawLine(icon, 2, 13, 13, 2, NAVY);
        DrawLine(icon, 3, 13, 13, 3, NAVY);
        // The 3 x 3 end blocks are centred on (2,13) and (13,2), the ends of the first diagonal,
        // and are drawn after the lines so that they cover them.
        FillRect(icon, 1, 12, 3, 3, BLACK);
        FillRect(icon, 12, 1, 3, 3, BLACK);
        return icon;
    }
    if (circle) {
        // The inside is painted before the outline, so the navy rings stay whole on top of the
        // blue.
        if (filled)
            FillDisc(icon, 7.5, 7.5, 6.5, BLUE);
        // A centre of 7.5 lies between pixels 7 and 8, the middle of a 16-pixel icon. With radius
        // 6.5 the ring spans 1 to 14, and the second ring, one pixel smaller, thickens the
        // outline.
        DrawRing(icon, 7.5, 7.5, 6.5, NAVY);
        DrawRing(icon, 7.5, 7.5, 5.5, NAVY);
    } else {
        if (filled)
            FillRect(icon, 1, 3, 14, 10, BLUE);
        // Two nested frames make the outline two pixels thick: the outer covers columns 1 to 14
        // and rows 3 to 12, the inner columns 2 to 13 and rows 4 to 11.
        FrameRect(icon, 1, 3, 14, 10, NAVY);
        FrameRect(icon, 2, 4, 12, 8, NAVY);
    }
    return icon;
}

// Tile set buttons: a swatch of the set's kind of picture over its label.
Picture SetIcon(bool background, int number)
{
    Picture icon = MakePicture(16, 16, CLEAR);
    if (background) {
        // The swatch takes columns 2 to 13 and rows 0 to 8. Light grey joints over the red make
        // bricks: rows 2, 5 and 8 are the level joints.
        FillRect(icon, 2, 0, 12, 9, RED);
        for (int y = 2; y < 9; y += 3)
            FillRect(icon, 2, y, 12, 1, LIGHTGREY);
        // Upright joints, two pixels high, fill the rows between the level ones. The middle course
        // starts three pixels further right, so its joints fall at columns 7 and 13 while the
        // courses above and below have theirs at 4 and 10.
        for (int y = 0; y < 9; y += 3)
            for (int x = 2 + ((y / 3) & 1) * 3; x < 14; x += 6)
                FillRect(icon, x + 2, y, 1, 2, LIGHTGREY);
        if (number == 2)
            DitherRect(icon, 8, 0, 6, 9, OLIVE, YELLOW);
        // The frame comes last because the joints and the dithered right half of set 2 both run
        // into the swatch's border.
        FrameRect(icon, 2, 0, 12, 9, BLACK);
    } else {
        FillRect(icon, 2, 0, 12, 9, BLACK);
        // Entry 0 is a filler, so the set numbers 1 to 3 index the colours directly. The number is
        // not checked here; a fourth foreground set would need its own entry.
        static const int body[4] = {0, GREEN, CYAN, YELLOW};
        // A small figure: a 2 x 2 head, a 4 x 3 trunk and two legs one pixel wide, in rows 1 to 7
        // of the black swatch.
        FillRect(icon, 7, 1, 2, 2, body[number]);
        FillRect(icon, 6, 3, 4, 3, body[number]);
        FillRect(icon, 6, 6, 1, 2, body[number]);
        FillRect(icon, 9, 6, 1, 2, body[number]);
    }
    // The label starts at row 10, one row below the swatch, and is centred by its measured width:
    // a width of 12 would start it at column (16 - 12) / 2 = 2.
    std::string label = std::string(background ? "BG" : "FG") + std::to_string(number);
    DrawSmallText(icon, (16 - SmallTextWidth(label)) / 2, 10, label, NAVY);
    return icon;
}

// The level bar is common to both icons, and zooming in adds the upright one, which crosses it at
// column 6, row 7.
Picture ZoomIcon(bool in)
{
    Picture icon = IconFromArt(kZoom);
    FillRect(icon, 4, 7, 5, 1, NAVY);
    if (in)
        FillRect(icon, 6, 5, 1, 5, NAVY);
    return icon;
}

enum ButtonState { RAISED, PRESSED, GREYED };

/*
 * A button: light grey face, white top-left and black bottom-right edges with a dark grey inner
 * shade when raised; the edges swapped and the icon moved one pixel down and right when pressed;
 * greyed is raised with the icon embossed (white one pixel down-right, dark grey on top).
 */
Picture DrawButton(const Picture &icon, ButtonState state)
{
    Picture b = MakePicture(22, 22, LIGHTGREY);
    if (state == PRESSED) {
        // Order settles the corners: the white edges are drawn after the black ones, so the top
        // right and bottom left pixels end up white.
        FillRect(b, 0, 0, 22, 1, BLACK);
        FillRect(b, 0, 0, 1, 22, BLACK);
        FillRect(b, 1, 1, 20, 1, DARKGREY);
        FillRect(b, 1, 1, 1, 20, DARKGREY);
        FillRect(b, 0, 21, 22, 1, WHITE);
        FillRect(b, 21, 0, 1, 22, WHITE);
        Blit(b, icon, 4, 4, CLEAR);
        return b;
    }
    FillRect(b, 0, 0, 21, 1, WHITE);
    FillRect(b, 0, 0, 1, 21, WHITE);
    FillRect(b, 0, 21, 22, 1, BLACK);
    FillRect(b, 21, 0, 1, 22, BLACK);
    FillRect(b, 1, 20, 20, 1, DARKGREY);
    FillRect(b, 20, 1, 1, 20, DARKGREY);
    if (state == RAISED) {
        // A margin of 3 centres the icon, since 3 + 16 + 3 = 22.
        Blit(b, icon, 3, 3, CLEAR);
        return b;
    }
    // The white copy goes down first and the dark grey one second, so dark grey wins where they
    // overlap. With icon pixels (5,5) and (6,6) both dark, the first pass puts white at (9,9) for
    // the former and the second pass replaces it with dark grey for the latter.
    for (int pass = 0; pass < 2; pass++)
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                int c = PixelAt(icon, x, y);
                if (c == CLEAR || c == WHITE || c == LIGHTGREY || c == YELLOW)
                    continue;   // light parts of an icon vanish into the face
                if (pass == 0)
                    Plot(b, 3 + x + 1, 3 + y + 1, WHITE);
                else
                    Plot(b, 3 + x, 3 + y, DARKGREY);
            }
    return b;
}

} // namespace

// The 22 buttons give a raised and a pressed picture each, and three of them a greyed one: 44 + 3
// = 47.
std::vector<NamedPicture> DrawToolBarPictures()
{
    struct Button {
        const char *name;
        Picture icon;
        bool greyed;
    };
    const std::vector<Button> buttons = {
        {"Open", IconFromArt(kOpen), false},
        {"Save", IconFromArt(kSave), false},
        {"Undo", IconFromArt(kUndo), false},
        {"Cut", IconFromArt(kCut), true},
        {"Copy", IconFromArt(kCopy), true},
        {"Paste", IconFromArt(kPaste), true},
        {"Draw", IconFromArt(kDraw), false},
        {"Edit", IconFromArt(kEdit), false},
        {"Fill", IconFromArt(kFill), false},
        {"Line", ShapeIcon(false, false, true), false},
        {"Square", ShapeIcon(false, false, false), false},
        {"SquareFill", ShapeIcon(false, true, false), false},
        {"Circle", ShapeIcon(true, false, false), false},
        {"CircleFill", ShapeIcon(true, true, false), false},
        {"Check", IconFromArt(kCheck), false},
        {"BG1", SetIcon(true, 1), false},
        {"BG2", SetIcon(true, 2), false},
        {"FG1", SetIcon(false, 1), false},
        {"FG2", SetIcon(false, 2), false},
        {"FG3", SetIcon(false, 3), false},
        {"ZoomOut", ZoomIcon(false), false},
        {"ZoomIn", ZoomIcon(true), false},
    };
    std::vector<NamedPicture> out;
    for (const Button &b : buttons) {
        // The name grows from the button's: Cut yields Cut_BMP, CutD_BMP and CutG_BMP. The
        // remaining NamedPicture fields keep their defaults, 4 bits a pixel and the standard
        // table.
        out.push_back({std::string(b.name) + "_BMP", DrawButton(b.icon, RAISED)});
        out.push_back({std::string(b.name) + "D_BMP", DrawButton(b.icon, PRESSED)});
        if (b.greyed)
            out.push_back({std::string(b.name) + "G_BMP", DrawButton(b.icon, GREYED)});
    }
    return out;
}
