// Replays the generator fuzz target's seeds and findings.
#include "fuzz/qgn_entries.h"
#include "tests/support/fuzzcases.h"

#include <gtest/gtest.h>

TEST(FuzzRegression, QgnCases)
{
    ScratchDir dir;
    const std::string path = dir.file("RANDVARN.QGN");
    ReplayFuzzCases("qgn", 2, [&](const uint8_t *data, size_t size) { return FuzzQgn(data, size, path.c_str()); });
}
