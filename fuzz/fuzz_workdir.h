// A working folder of the fuzz target's own, on memory when the system has one, removed at exit.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzentry {

inline std::string &WorkDir()
{
    static std::string dir;
    return dir;
}

inline void RemoveWorkDir()
{
    std::error_code ec;
    std::filesystem::remove_all(WorkDir(), ec);
}

// Makes the folder and enters it; aborts when it cannot.
inline void EnterWorkDir()
{
    std::string dir = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/varn-fuzz-XXXXXX");
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        std::abort();
    WorkDir() = dir;
    std::atexit(RemoveWorkDir);
}

}
