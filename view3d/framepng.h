// A first-person frame as a true-colour PNG file.
#pragma once
#include "view3d/raycast.h"

#include <string>

/* Writes the frame as an 8-bit RGB PNG, through a temporary file beside path renamed over it
   (levelfile/fileio). Returns 0, or -1 with the reason in error. */
int16_t WriteFramePng(const char *path, const VIEWFRAME &frame, std::string *error);
