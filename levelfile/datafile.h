// Where the programs find the files they bring along (the generator's RANDVARN.QGN): beside the
// running program, as in the build folder, or in the data folder of the installation, found from
// the program's own folder (bin/ to share/varnmd/), so an installed program works from any folder.
#pragma once
#include <string>

// The folder of the running program, without a trailing slash ("." when it cannot be told).
std::string ProgramFolder();

// The path of the data file name for a program in programFolder: beside the program when it is
// there, else in the installation's data folder when it is there; the path beside the program
// when neither holds it.
std::string FindDataFile(const std::string &programFolder, const char *name);
