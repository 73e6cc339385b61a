// Writes past the file-size limit fail instead of killing the program.
#include "levelfile/filesize.h"
#include <csignal>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
