// Undo: one snapshot of the three planes and of combat safe mode, taken before any change.
// Taken on every mouse press, so a snapshot is a plain copy into buffers allocated at start-up.
#include "model/undo.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include <cstring>

namespace {

bool Ready() { return UndoActive && hUndo1 && hUndo2 && hUndo3 && PlanesReady(); }

// Which map the snapshot is of, kept only for a snapshot taken before a load. An ordinary
// snapshot restores planes only, so a map saved elsewhere since stays where it was saved.
struct UNDOMAP {
    bool kept;
    char file[sizeof Map_File];
    char name[sizeof Map_Name];
    int16_t slot;
    int16_t saved;
};
UNDOMAP UndoOf{};
}

int16_t AllocUndo()
{
    if (hUndo1 && hUndo2 && hUndo3) return 0;
    FreeUndo();
    return AllocPlaneSet(&hUndo1, &hUndo2, &hUndo3) ? 0 : -1;
}

int16_t FreeUndo()
{
    FreePlaneSet(&hUndo1, &hUndo2, &hUndo3);
    return 0;
}

int16_t UpdateUndo()
{
    if (!Ready()) return 0;
    OldSafeMode = PWallFlag;
    std::memcpy(hUndo1, hBGPlane, PLANE_BYTES);
    std::memcpy(hUndo2, hFGPlane, PLANE_BYTES);
    std::memcpy(hUndo3, hInfoPlane, PLANE_BYTES);
    UndoOf.kept = false;
    return 0;
}

int16_t UpdateUndoBeforeLoad()
{
    if (!Ready()) return 0;
    UpdateUndo();
    UndoOf.kept = true;
    std::memcpy(UndoOf.file, Map_File, sizeof Map_File);
    std::memcpy(UndoOf.name, Map_Name, sizeof Map_Name);
    UndoOf.slot = Map_Num;
    UndoOf.saved = MapSaved;
    return 0;
}

// The snapshot stays, so undoing twice gives the same map as undoing once.
int16_t UndoMap()
{
    if (!Ready()) return 0;
    std::memcpy(hBGPlane, hUndo1, PLANE_BYTES);
    std::memcpy(hFGPlane, hUndo2, PLANE_BYTES);
    std::memcpy(hInfoPlane, hUndo3, PLANE_BYTES);
    PWallFlag = OldSafeMode;
    if (UndoOf.kept) {
        std::memcpy(Map_File, UndoOf.file, sizeof Map_File);
        std::memcpy(Map_Name, UndoOf.name, sizeof Map_Name);
        Map_Num = UndoOf.slot;
        MarkMapReturned(UndoOf.saved);
        return 0;
    }
    MarkMapModified();
    return 0;
}
