// What varntool's commands share: exit statuses, messages, slot numbers and loading a map.
#pragma once
#include "levelfile/format.h"
#include "model/decimal.h"
#include <cstdint>
#include <string>

constexpr int EXIT_PROBLEMS = 1;   // check found problems, diff found differences
constexpr int EXIT_BAD = 2;        // a bad argument or an unusable file

// "varntool: " and the message (a printf format taking up to two strings); returns EXIT_BAD.
int Fail(const char *format, const char *a = "", const char *b = "");
// The reason and the overview of the commands on standard error; returns EXIT_BAD.
int UsageError(const char *why);
// A slot is one or two decimal digits naming 0 to 99; nothing else is accepted.
inline bool ParseSlot(const char *text, int16_t *slot) { return ParseDigits(text, 2, slot); }
// The map list of a level file; false (after the message) when it is missing or no level file.
bool ReadList(const char *path, char names[MAP_SLOTS][24]);
// Loads a map into the planes, Map_Name and PWallFlag as the editor's Open does; false after the message.
bool LoadSlot(const char *path, int16_t slot);
// LoadSlot of a slot that must hold a map; false after the message.
bool LoadUsedSlot(const char *path, int16_t slot);
// Writes the map of the planes, Map_Name and PWallFlag into a slot, creating the level file when it
// is missing; a file made for this and then not written goes again. 0, or EXIT_BAD after the message.
int SaveIntoSlot(const char *path, int16_t slot);
// A map name as one printable line: control characters and the backslash as escapes.
std::string PrintableName(const char *name);
