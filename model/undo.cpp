// Undo: one snapshot of the three planes and of combat safe mode, taken before any change.
// Taken on every mouse press, so a snapshot is a plain copy into buffers allocated at start-up.
#include "model/undo.h"
#include "levelfile/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include <cstring>

namespace {

bool Ready() { return UndoActive && hUndo1 && hUndo2 && hUndo3 && PlanesReady(); }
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
    DocModified = 1;
    return 0;
}
