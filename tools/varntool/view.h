// varntool view: the first-person frame seen from a cell of a map, as a PNG.
#pragma once

// Draws the map in the planes as seen from the options that follow OUT.png on the command line
// (--at X,Y, --facing east|north|west|south, --size WxH, --fov DEGREES) into out. Returns the
// exit status.
int ViewLoadedMap(const char *out, int optionCount, char **options);
