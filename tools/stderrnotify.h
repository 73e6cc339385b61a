// Engine messages on standard error, for the programs that link tools/stderrnotify.cpp.
#pragma once

// Messages begin with name instead of their caption (nullptr, the default: the caption).
void NotifyToStderrAs(const char *name);
