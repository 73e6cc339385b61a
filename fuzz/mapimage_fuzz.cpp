// libFuzzer target: the map image renderer over any planes, cell sizes, grid and shown planes.
#include "fuzz/planes_entries.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = FuzzMapImage(data, size)) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
