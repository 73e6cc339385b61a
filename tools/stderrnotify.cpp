// varntool's side of model/notify.h: messages go to standard error as "caption: text"; with no
// window there is nothing to repaint, no title, palette or menu, and no Error List to fill.
#include "model/notify.h"
#include <cstdio>

// A question nobody can answer gets no: nothing is created or replaced on an unasked yes.
int16_t NotifyMessage(const char *text, const char *caption, int16_t)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return 0;
}

void NotifyMapChanged(const RECT *) {}
void NotifyDocModified() {}
void NotifyTileChanged() {}
void NotifyClipboardFilled() {}
int16_t NotifyErrorLine(HWND, const char *) { return -1; }
