// libFuzzer target: the plane decoder on any input, and the encoder's round trip.
#include "fuzz/fuzz_entries.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = FuzzRlew(data, size)) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
