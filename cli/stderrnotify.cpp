// The side of model/notify.h for programs without a window (varntool, RANDVARN.EXE, the bench
// yardstick): messages go to standard error as "name: text"; there is nothing to repaint, no title,
// palette or menu, and no Error List to fill.
#include "cli/stderrnotify.h"
#include "model/notify.h"
#include <cstdio>

static const char *StderrName = nullptr;

void NotifyToStderrAs(const char *name) { StderrName = name; }

// A question nobody can answer gets no: nothing is created or replaced on an unasked yes.
int16_t NotifyMessage(const char *text, const char *caption, int16_t)
{
    const char *name = StderrName ? StderrName : caption;
    std::fprintf(stderr, "%s: %s\n", name ? name : "", text ? text : "");
    return 0;
}

void NotifyMapChanged(const RECT *) {}
void NotifyDocModified() {}
void NotifyTileChanged() {}
void NotifyClipboardFilled() {}
int16_t NotifyErrorLine(HWND, const char *) { return -1; }
