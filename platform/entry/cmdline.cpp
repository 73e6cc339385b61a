/*
 * Goes through the arguments from left to right and stops at the first one that settles the
 * matter: a request for information prints to standard output and gives 0, an unknown option
 * prints to standard error and gives 2. When nothing settles it the result is -1, and main, which
 * tests for status >= 0, goes on to create QApplication.
 */
#include "platform/entry/cmdline.h"

#include <cstdio>
#include <cstring>

#ifndef VARN_VERSION
#define VARN_VERSION "unknown"
#endif

namespace {

const char Help[] =
    "usage: VARNMD [LEVELFILE]\n"
    "       VARNMD --help | --version\n"
    "\n"
    "Tessellor, the map editor for the level files of VARN. With LEVELFILE (a .LVX or .CBX file)\n"
    "the map list of that file opens at start-up. A file whose name begins with '-' is given\n"
    "as ./NAME.\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "The random level generator RANDVARN.EXE lies beside the editor; its data file RANDVARN.QGN\n"
    "beside it or in the installation's share/varnmd folder. See VARNMD(1) and the Help menu.\n";

} // namespace

int AnswerCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Help, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("VARNMD %s\n", VARN_VERSION);
            return 0;
        }
        // A lone "-" has a null as its second character, so it passes as an ordinary argument.
        if (argv[i][0] == '-' && argv[i][1] != 0) {
            std::fprintf(stderr, "VARNMD: unknown option \"%s\"; try VARNMD --help\n", argv[i]);
            return 2;
        }
    }
    return -1;
}
