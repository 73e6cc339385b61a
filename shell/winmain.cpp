#include "platform/windows.h"

int WINMAIN(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
