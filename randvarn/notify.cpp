// RANDVARN.EXE's side of model/notify.h: it shows no window, so an engine message goes to
// standard error and nothing else is told.
#include "model/notify.h"
#include <cstdio>

int16_t NotifyMessage(const char *text, const char *, int16_t)
{
    std::fprintf(stderr, "RANDVARN: %s\n", text ? text : "");
    return 0;
}

void NotifyMapChanged(const RECT *) {}
void NotifyDocModified() {}
void NotifyTileChanged() {}
void NotifyClipboardFilled() {}
int16_t NotifyErrorLine(HWND, const char *) { return -1; }
