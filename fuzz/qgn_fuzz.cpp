// libFuzzer target: the generator's data file reader on any file, and a level built from it.
#include "fuzz/fuzz_workdir.h"
#include "fuzz/qgn_entries.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzentry::EnterWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = FuzzQgn(data, size, "RANDVARN.QGN")) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
