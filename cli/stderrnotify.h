// Engine messages on standard error, for the programs that link cli/stderrnotify.cpp.
#pragma once

// Messages begin with name instead of their caption (nullptr, the default: the caption).
void NotifyToStderrAs(const char *name);
