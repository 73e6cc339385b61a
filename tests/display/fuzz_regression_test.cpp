// Replays the map image fuzz target's seeds and findings.
#include "fuzz/planes_entries.h"
#include "tests/support/fuzzcases.h"

#include <gtest/gtest.h>

TEST(FuzzRegression, MapImageCases)
{
    ReplayFuzzCases("mapimage", 4, FuzzMapImage);
}
