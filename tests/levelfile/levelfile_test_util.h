// Common set-up of the level file tests: test hooks on, message log cleared, document state
// reset, planes allocated, a scratch folder as the current directory.
#pragma once
#include "model/document.h"
#include "levelfile/fileio.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "shell/filecmds.h"
#include "shell/maplist_dlg.h"
#include "platform/testhooks.h"
#include "shell/globals.h"
#include "../support/levelfile_fixture.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The save's temporary files left in a folder (there should be none).
inline std::vector<std::string> TempFilesIn(const std::string &dir)
{
    std::vector<std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(TEMP_FILE_PREFIX, 0) == 0 && name.size() > std::strlen(TEMP_FILE_PREFIX))
            found.push_back(name);
    }
    return found;
}

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHooksEnable(true);
        TestSetFailureHandler([](const std::string &what) { ADD_FAILURE() << what; });
        TestClearMessageBoxLog();
        std::strcpy(Map_File, "[No File]");
        std::strcpy(Map_Name, "Saved Map");
        Map_Num = 0;
        DocModified = MapSaved = PWallFlag = AutoSaving = 0;
        GResult = 0;
        EnsureEditorPlanes();
        scratch = std::make_unique<ScratchDir>();
    }
    void TearDown() override
    {
        scratch.reset();
        TestHooksEnable(false);
        TestSetFailureHandler(nullptr);
    }

    std::string Path(const std::string &name) const { return scratch->file(name); }

    // Texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord &r : TestMessageBoxLog())
            texts.push_back(r.text);
        TestClearMessageBoxLog();
        return texts;
    }

    std::unique_ptr<ScratchDir> scratch;
};

// The packed layout: map numbers equal to the slots, the used slots' blocks back to back from
// the end of the directory in slot order, empty slots at offset 0 with length 0, nothing after.
inline void ExpectPackedLayout(const Bytes &file)
{
    uint32_t at = 6408;
    for (int m = 0; m < 100; m++) {
        EXPECT_EQ(HeaderField(file, m, 4), uint32_t(m)) << "map number of slot " << m;
        for (int p = 0; p < 3; p++) {
            const uint32_t offset = HeaderField(file, m, 16 + 4 * p), length = HeaderField(file, m, 28 + 4 * p);
            if (HeaderField(file, m, 0) == 0) {
                EXPECT_EQ(offset, 0u) << "slot " << m;
                EXPECT_EQ(length, 0u) << "slot " << m;
                continue;
            }
            EXPECT_EQ(offset, at) << "slot " << m << " plane " << p;
            at += length;
        }
    }
    EXPECT_EQ(file.size(), at) << "nothing may follow the last block";
}
