// The command line's numbers: digits alone, no more of them than allowed.
#include "model/decimal.h"
#include <gtest/gtest.h>

// Runs ParseDigits over a table of texts and digit limits and checks both the verdict and the
// output. The limit counts characters, not size: 007 passes at 3 with value 7, 100 fails at 2.
TEST(ParseDigits, TakesBareDigitsUpToTheLimitOnly)
{
    const struct {
        const char *text;
        int maxDigits;
        bool taken;
        int16_t value;
    } cases[] = {
        {"7", 2, true, 7},     {"99", 2, true, 99},   {"007", 3, true, 7},   {"100", 2, false, 0},
        {"", 2, false, 0},     {" 7", 2, false, 0},   {"+7", 2, false, 0},   {"-1", 2, false, 0},
        {"7x", 2, false, 0},   {"64", 3, true, 64},   {"1000", 3, false, 0},
    };
    for (const auto &c : cases) {
        // A refused text must leave the output alone, which the -9 shows.
        int16_t value = -9;
        EXPECT_EQ(ParseDigits(c.text, c.maxDigits, &value), c.taken) << c.text;
        EXPECT_EQ(value, c.taken ? c.value : -9) << c.text;
    }
    EXPECT_FALSE(ParseDigits(nullptr, 2, nullptr));
}
