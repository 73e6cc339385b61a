// Replays the fuzz seeds and everything the fuzz targets found through the targets' own entry
// functions, so every normal test run covers them.
#include "fuzz/fuzz_entries.h"
#include "levelfile_test_util.h"
#include "tests/support/fuzzcases.h"

class FuzzRegression : public LevelFileTest {
protected:
    void SetUp() override
    {
        LevelFileTest::SetUp();
        TestSetFailureHandler([](const std::string &) {});   // the cases show message boxes at will
    }
};

TEST_F(FuzzRegression, LoaderCases)
{
    ReplayFuzzCases("loader", 5, [](const uint8_t *data, size_t size) {
        const char *fault = FuzzLevelFile(data, size);
        TestClearMessageBoxLog();
        return fault;
    });
}

TEST_F(FuzzRegression, RlewCases)
{
    ReplayFuzzCases("rlew", 5, FuzzRlew);
}
