// libFuzzer target: the error checker and the statistics over any planes.
#include "fuzz/planes_entries.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = FuzzChecker(data, size)) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
