// libFuzzer target: the settings store reading any settings file, and the editor's reading of
// the settings from it, on Qt's offscreen platform (no display needed).
#include "fuzz/fuzz_workdir.h"
#include "fuzz/settings_entries.h"
#include "platform/testhooks.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzentry::EnterWorkDir();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_DATA_HOME", (fuzzentry::WorkDir() + "/data").c_str(), 1);
    static QApplication app(*argc, *argv);
    TestHooksEnable(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int turn = 0;
    const std::string a = fuzzentry::WorkDir() + "/a", b = fuzzentry::WorkDir() + "/b";
    const bool first = turn++ % 2 == 0;
    const char *fault = FuzzSettings(data, size, first ? a : b, first ? b : a);
    TestClearMessageBoxLog();
    if (fault) {
        std::fprintf(stderr, "property failed: %s\n", fault);
        std::abort();
    }
    return 0;
}
