// The file-size limit of the process (ulimit -f).
#pragma once

// Makes a write past the limit fail with EFBIG, so that it is reported like a full disk, instead
// of the signal SIGXFSZ killing the program half-way through a file. Every program calls this
// first thing.
void IgnoreFileSizeSignal();
