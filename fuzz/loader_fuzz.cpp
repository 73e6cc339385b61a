// libFuzzer target: level files of any shape through listing, loading and saving.
#include "fuzz/fuzz_entries.h"
#include "platform/testhooks.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string workDir;
void RemoveWorkDir()
{
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Work in a folder of our own, on memory when the system has one: every save syncs.
    std::string dir = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/varn-fuzz-XXXXXX");
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        std::abort();
    workDir = dir;
    std::atexit(RemoveWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *fault = FuzzLevelFile(data, size);
    TestClearMessageBoxLog();   // the log of shown boxes would otherwise grow without end
    if (fault) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
