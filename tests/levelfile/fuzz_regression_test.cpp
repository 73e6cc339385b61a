// Replays the fuzz seeds and everything the fuzz targets found through the targets' own entry
// functions, so every normal test run covers them.
#include "fuzz/fuzz_entries.h"
#include "levelfile_test_util.h"

#include <filesystem>

namespace {

std::vector<std::filesystem::path> Cases(const char *target)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(VARN_SOURCE_DIR) / "tests/data/fuzz-regressions" / target;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}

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
    const auto files = Cases("loader");
    ASSERT_GE(files.size(), 5u);
    for (const auto &file : files) {
        const Bytes bytes = ReadFileBytes(file.string());
        const char *fault = FuzzLevelFile(bytes.data(), bytes.size());
        EXPECT_EQ(fault, nullptr) << file.filename() << ": " << (fault ? fault : "");
        TestClearMessageBoxLog();
    }
}

TEST_F(FuzzRegression, RlewCases)
{
    const auto files = Cases("rlew");
    ASSERT_GE(files.size(), 5u);
    for (const auto &file : files) {
        const Bytes bytes = ReadFileBytes(file.string());
        const char *fault = FuzzRlew(bytes.data(), bytes.size());
        EXPECT_EQ(fault, nullptr) << file.filename() << ": " << (fault ? fault : "");
    }
}
