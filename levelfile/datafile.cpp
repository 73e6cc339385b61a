/*
 * Takes the program's folder from the kernel's link to the running executable, and probes for data
 * files with stat on every call, caching nothing.
 */
#include "levelfile/datafile.h"

#include <sys/stat.h>
#include <unistd.h>

// The data folder seen from the program folder; the build gives it from the install layout.
#ifndef VARN_DATA_FROM_PROGRAM
#define VARN_DATA_FROM_PROGRAM "../share/varnmd"
#endif

std::string ProgramFolder()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating null, so n alone gives the length.
    std::string folder(path, size_t(n));
    size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
}

std::string FindDataFile(const std::string &folder, const char *name)
{
    struct stat st;
    const std::string beside = folder + "/" + name;
    if (stat(beside.c_str(), &st) == 0) return beside;
    // From /usr/bin the default gives /usr/bin/../share/varnmd/ plus the name.
    const std::string installed = folder + "/" VARN_DATA_FROM_PROGRAM "/" + name;
    if (stat(installed.c_str(), &st) == 0) return installed;
    return beside;
}
