// The inputs kept for a fuzz target in tests/data/fuzz-regressions/<target>: its seeds and
// everything it found, replayed by the normal suite through the target's own entry function.
#pragma once
#include "tests/support/levelfile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

inline std::vector<std::filesystem::path> FuzzCases(const char *target)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(VARN_SOURCE_DIR) / "tests/data/fuzz-regressions" / target;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs entry(bytes, size) on every case of the target; each fault fails the test with its file.
template <class Entry> void ReplayFuzzCases(const char *target, size_t atLeast, Entry entry)
{
    const auto files = FuzzCases(target);
    ASSERT_GE(files.size(), atLeast);
    for (const auto &file : files) {
        const Bytes bytes = ReadFileBytes(file.string());
        const char *fault = entry(bytes.data(), bytes.size());
        EXPECT_EQ(fault, nullptr) << file.filename() << ": " << (fault ? fault : "");
    }
}
