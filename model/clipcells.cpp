// The clipboard's block in our MIME type's layout and as text.
#include "model/clipcells.h"
#include "model/editstate.h"
#include "model/range.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Turns the clipboard's cells into bytes or readable text, and turns bytes back into a clipboard
// block. Both writers start from the same filled check and walk the planes in bit order, skipping
// those absent from ClipPlanes. The reader checks the whole block before it hands over plane
// pointers, so a malformed or oversized one never reaches SetClipboardBlock.
constexpr uint16_t CELLS_VERSION = 1;
constexpr size_t HEADER_BYTES = 12;
const char *const PlaneNames[3] = {"background", "foreground", "information"};

uint16_t PlaneWord(const CLIPCELL &e, int plane) { return plane == 0 ? e.bg : plane == 1 ? e.fg : e.info; }

// Low byte first by shifts, so the layout doesn't depend on the machine's byte order; WordAt is
// the inverse.
void PutWord(std::string &out, uint16_t w)
{
    out.push_back(char(w & 0xFF));
    out.push_back(char(w >> 8));
}

uint16_t WordAt(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }

// ClipColumns > 0 also guards the divisions that give the row count.
bool ClipboardFilled() { return hClipboard && CellsOnClipboard > 0 && ClipColumns > 0; }

} // namespace

std::string EncodeClipCells()
{
    std::string out;
    if (!ClipboardFilled())
        return out;
    const int n = CellsOnClipboard;
    out = "VRNC";
    PutWord(out, CELLS_VERSION);
    PutWord(out, uint16_t(ClipColumns));
    PutWord(out, uint16_t(n / ClipColumns));
    PutWord(out, uint16_t(ClipPlanes));
    for (int plane = 0; plane < 3; plane++)
        if (ClipPlanes & (1 << plane))
            for (int k = 0; k < n; k++)
                PutWord(out, PlaneWord(hClipboard[k], plane));
    return out;
}

std::string ClipCellsText()
{
    std::string out;
    if (!ClipboardFilled())
        return out;
    const int columns = ClipColumns, rows = CellsOnClipboard / ClipColumns;
    char line[64];
    snprintf(line, sizeof line, "VARNMD map cells, %d x %d\n", columns, rows);
    out = line;
    for (int plane = 0; plane < 3; plane++) {
        if (!(ClipPlanes & (1 << plane)))
            continue;
        out += std::string(PlaneNames[plane]) + ":\n";
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < columns; c++) {
                snprintf(line, sizeof line, c ? " %04X" : "%04X", PlaneWord(hClipboard[r * columns + c], plane));
                out += line;
            }
            out += '\n';
        }
    }
    return out;
}

int16_t ReadClipCells(const uint8_t *data, size_t size)
{
    // The size test comes first, so the magic and header words are read only when all 12 bytes
    // exist.
    if (!data || size < HEADER_BYTES || std::memcmp(data, "VRNC", 4) != 0 || WordAt(data + 4) != CELLS_VERSION)
        return CELLS_MALFORMED;
    const int columns = WordAt(data + 6), rows = WordAt(data + 8), planes = WordAt(data + 10);
    // Bounds both sides at 128 before they are multiplied or narrowed to int16_t. A side of 0
    // beside one of 200 therefore reports oversized, not malformed.
    if (columns > TTLCELLS_X || rows > TTLCELLS_Y || size > CELLS_MAX_BYTES)
        return CELLS_OVERSIZED;
    if (columns == 0 || rows == 0 || planes == 0 || planes > CLIP_PLANES_ALL)
        return CELLS_MALFORMED;
    const size_t n = size_t(columns) * rows;
    const int held = (planes & 1) + (planes >> 1 & 1) + (planes >> 2 & 1);
    // Exact match, so trailing bytes are refused too: 2 x 3 cells with planes 5 hold two planes,
    // 12 + 2 * 6 * 2 = 36 bytes.
    if (size != HEADER_BYTES + 2 * n * held)
        return CELLS_MALFORMED;
    std::vector<uint16_t> words(n * held);
    for (size_t i = 0; i < words.size(); i++)
        words[i] = WordAt(data + HEADER_BYTES + 2 * i);
    // Planes not held stay null; the others point into words, which lives only until this function
    // returns.
    const uint16_t *planeWords[3] = {};
    size_t next = 0;
    for (int plane = 0; plane < 3; plane++)
        if (planes & (1 << plane)) {
            planeWords[plane] = words.data() + next;
            next += n;
        }
    return SetClipboardBlock(int16_t(columns), int16_t(rows), int16_t(planes), planeWords) == 0 ? CELLS_READ
                                                                                                 : CELLS_NO_MEMORY;
}
