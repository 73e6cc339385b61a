// Replays the checker fuzz target's seeds and findings.
#include "fuzz/planes_entries.h"
#include "tests/support/fuzzcases.h"

#include <gtest/gtest.h>

TEST(FuzzRegression, CheckerCases)
{
    ReplayFuzzCases("checker", 3, FuzzChecker);
}
