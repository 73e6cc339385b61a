// The editor's own options, answered before Qt or a display is brought up.
#pragma once

// Returns -1 when the program goes on to start (no option, or the level file); otherwise the exit
// status after --help or --version (0, text on standard output) or an unknown option or too many
// arguments (2, message on standard error).
int AnswerCommandLine(int argc, char **argv);
