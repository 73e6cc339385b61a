// Change history and Redo. The history's base is the map as it stands after the entries up to
// the current position; a new change is found by comparing the planes with it, so nothing that
// writes cells needs to report what it wrote.
#include "model/history.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int MAP_WORDS = 3 * PLANE_WORDS;   // the three planes one after the other

// One map state: the three planes and combat safe mode.
struct MapState {
    std::unique_ptr<uint16_t[]> words;
    int16_t safeMode = 0;
    bool Ready() const { return words != nullptr; }
    bool Allocate()
    {
        if (!words) words.reset(new (std::nothrow) uint16_t[MAP_WORDS]());
        return Ready();
    }
};

struct Entry {
    HistoryInfo info{};
    int16_t safeXor = 0;
    // Sparse: the changed cells and, three a cell, the XOR of their words. Dense (cells empty):
    // the XOR of all three planes.
    std::vector<uint16_t> cells;
    std::vector<uint16_t> xors;
};

MapState Base, Redo;
bool RedoKept = false;
std::deque<Entry> Entries;
int16_t Position = 0;

uint16_t *Plane(int p) { return p == 0 ? hBGPlane : p == 1 ? hFGPlane : hInfoPlane; }

void CopyIn(MapState &s)
{
    for (int p = 0; p < 3; p++)
        std::memcpy(s.words.get() + p * PLANE_WORDS, Plane(p), PLANE_BYTES);
    s.safeMode = PWallFlag;
}

void CopyOut(const MapState &s)
{
    for (int p = 0; p < 3; p++)
        std::memcpy(Plane(p), s.words.get() + p * PLANE_WORDS, PLANE_BYTES);
    PWallFlag = s.safeMode;
}

bool SameAsMap(const MapState &s)
{
    for (int p = 0; p < 3; p++)
        if (std::memcmp(s.words.get() + p * PLANE_WORDS, Plane(p), PLANE_BYTES) != 0) return false;
    return s.safeMode == PWallFlag;
}

// The record of the difference between the base and the planes.
Entry Difference()
{
    Entry e;
    e.safeXor = static_cast<int16_t>(Base.safeMode ^ PWallFlag);
    const uint16_t *bg = hBGPlane, *fg = hFGPlane, *info = hInfoPlane, *b = Base.words.get();
    int32_t changed = 0;
    for (int n = 0; n < PLANE_WORDS; n++)
        changed += (bg[n] != b[n]) | (fg[n] != b[PLANE_WORDS + n]) | (info[n] != b[2 * PLANE_WORDS + n]);
    e.info.cells = changed;
    // A sparse cell costs its index and three words; a dense record three words every cell.
    if (changed * 4 < PLANE_WORDS * 3) {
        e.cells.reserve(changed);
        e.xors.reserve(3 * changed);
        for (int n = 0; n < PLANE_WORDS; n++) {
            uint16_t x0 = bg[n] ^ b[n], x1 = fg[n] ^ b[PLANE_WORDS + n], x2 = info[n] ^ b[2 * PLANE_WORDS + n];
            if (!(x0 | x1 | x2)) continue;
            e.cells.push_back(static_cast<uint16_t>(n));
            e.xors.insert(e.xors.end(), {x0, x1, x2});
        }
    } else {
        e.xors.resize(MAP_WORDS);
        for (int p = 0; p < 3; p++)
            for (int n = 0; n < PLANE_WORDS; n++)
                e.xors[p * PLANE_WORDS + n] = Plane(p)[n] ^ b[p * PLANE_WORDS + n];
    }
    return e;
}

// Applying a record to the base takes it from the state before the entry to the one after, or back.
void Toggle(const Entry &e)
{
    uint16_t *b = Base.words.get();
    if (e.cells.empty() && e.xors.size() == size_t(MAP_WORDS)) {
        for (int n = 0; n < MAP_WORDS; n++)
            b[n] ^= e.xors[n];
    } else {
        for (size_t i = 0; i < e.cells.size(); i++)
            for (int p = 0; p < 3; p++)
                b[p * PLANE_WORDS + e.cells[i]] ^= e.xors[3 * i + p];
    }
    Base.safeMode = static_cast<int16_t>(Base.safeMode ^ e.safeXor);
}

} // namespace

void ResetHistory()
{
    Entries.clear();
    Position = 0;
    RedoKept = false;
    if (PlanesReady() && Base.Allocate())
        CopyIn(Base);
}

int16_t NoteChange(const char *what, int16_t keepsRedo)
{
    if (!PlanesReady()) return 0;
    if (!Base.Ready()) {
        // The first note finds the map as start-up left it: that is where the history starts.
        ResetHistory();
        return 0;
    }
    if (SameAsMap(Base)) return 0;
    Entry e;
    try {
        e = Difference();
    } catch (const std::bad_alloc &) {
        return 0;
    }
    e.info.when = static_cast<int64_t>(std::time(nullptr));
    std::snprintf(e.info.what, sizeof e.info.what, "%s", what ? what : "");
    Entries.resize(Position);
    if (Entries.size() >= size_t(HISTORY_LIMIT)) Entries.pop_front();
    Entries.push_back(std::move(e));
    Position = static_cast<int16_t>(Entries.size());
    CopyIn(Base);
    if (!keepsRedo) RedoKept = false;
    return 1;
}

int16_t HistoryCount() { return static_cast<int16_t>(Entries.size()); }
int16_t HistoryPosition() { return Position; }

bool GetHistoryInfo(int16_t index, HistoryInfo *info)
{
    if (index < 0 || index >= HistoryCount() || !info) return false;
    *info = Entries[size_t(index)].info;
    return true;
}

int16_t GoToHistory(int16_t position)
{
    if (position < 0 || position > HistoryCount() || !Base.Ready() || !PlanesReady()) return -1;
    for (; Position > position; Position--)
        Toggle(Entries[size_t(Position - 1)]);
    for (; Position < position; Position++)
        Toggle(Entries[size_t(Position)]);
    CopyOut(Base);
    MarkMapModified();
    return 0;
}

size_t HistoryBytes()
{
    size_t bytes = (Base.Ready() ? MAP_WORDS * 2 : 0) + (Redo.Ready() ? MAP_WORDS * 2 : 0);
    for (const Entry &e : Entries)
        bytes += sizeof e + e.cells.capacity() * 2 + e.xors.capacity() * 2;
    return bytes;
}

void KeepRedo()
{
    if (!PlanesReady() || !UndoActive || !hUndo1 || !hUndo2 || !hUndo3) return;
    bool changes = std::memcmp(hUndo1, hBGPlane, PLANE_BYTES) || std::memcmp(hUndo2, hFGPlane, PLANE_BYTES) ||
                   std::memcmp(hUndo3, hInfoPlane, PLANE_BYTES) || OldSafeMode != PWallFlag;
    if (!changes || !Redo.Allocate()) return;
    CopyIn(Redo);
    RedoKept = true;
}

bool RedoReady() { return RedoKept; }

int16_t RedoMap()
{
    if (!RedoKept || !PlanesReady()) return 0;
    CopyOut(Redo);
    MarkMapModified();
    return 0;
}
