// Replays the settings fuzz target's seeds and findings, in folders of the test's own, with the
// settings the editor reads put back afterwards.
#include "display/view.h"
#include "fuzz/settings_entries.h"
#include "platform/testhooks.h"
#include "shell/globals.h"
#include "tests/support/fuzzcases.h"

#include <gtest/gtest.h>

// Runs each stored settings case through the fuzz target in a scratch folder, then restores the
// environment variable and the saved globals and empties the last-map record, so that later tests
// do not see what a case loaded.
TEST(FuzzRegression, SettingsCases)
{
    const std::string savedHome = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    int16_t *const globals[] = {&SaveOnExit, &GridState, &GridBarsOn, &ToolBarOn, &StatusBarOn, &UseBackup,
                                &CheckMap, &BackupInterval, &CELLSIZE_X, &CELLSIZE_Y, &GBXSize, &GBYSize,
                                &TBarSize, &SBSize, &LastMapNum};
    std::vector<int16_t> saved;
    for (int16_t *g : globals) saved.push_back(*g);
    {
        ScratchDir dir(false);
        int turn = 0;
        ReplayFuzzCases("settings", 2, [&](const uint8_t *data, size_t size) {
            // The two files swap roles on every turn: turn 0 passes a then b, turn 1 passes b then
            // a.
            const bool first = turn++ % 2 == 0;
            const char *fault = FuzzSettings(data, size, dir.file(first ? "a" : "b"), dir.file(first ? "b" : "a"));
            TestClearMessageBoxLog();
            return fault;
        });
    }
    setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
    // Relies on both lists having the same order, as they are matched by index.
    for (size_t k = 0; k < saved.size(); k++) *globals[k] = saved[k];
    LastFile[0] = LastMap[0] = 0;
}
