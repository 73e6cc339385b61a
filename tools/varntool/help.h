// varntool's help: the overview of every command, one command's usage and text, the version.
#pragma once
#include <cstdio>

// The usage line of a command ("copy SRC SLOT DST SLOT"), or null for a command there is not.
const char *CommandUsage(const char *name);

// The overview of every command, as --help prints it.
void PrintUsage(FILE *out);

// Answers --help, -h, --version, help and help COMMAND (argv as main has it): prints the answer
// and returns the exit status (0, or 2 for help on a command there is not); -1 when the command
// line asks for none of them.
int AnswerHelp(int argc, char **argv);
