// libFuzzer target: level files of any shape through listing, loading and saving.
#include "fuzz/fuzz_entries.h"
#include "platform/testhooks.h"
#include "fuzz/fuzz_workdir.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every save syncs: the folder is on memory where the system has one.
    fuzzentry::EnterWorkDir();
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
