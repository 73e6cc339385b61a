// Common set-up of the level file tests: test hooks on, message log cleared, document state
// reset, planes allocated, a scratch folder as the current directory.
#pragma once
#include "levelfile/document.h"
#include "levelfile/mapfile.h"
#include "platform/testhooks.h"
#include "shell/globals.h"
#include "../support/levelfile_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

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
