// libFuzzer target: level files of any shape through listing, loading and saving.
#include "fuzz/fuzz_entries.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Work in a folder of our own, on memory when the system has one: every save syncs.
    std::string dir = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/varn-fuzz-XXXXXX");
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = FuzzLevelFile(data, size)) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
