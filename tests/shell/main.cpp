// The shell tests run the editor's real windows on Qt's offscreen platform with the test hooks
// on; the backup file and settings go to a scratch folder of their own.
#include "platform/testhooks.h"
#include "resources/resources.h"
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    char folder[] = "/tmp/varn-shell-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string base = folder;
    setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    QApplication app(argc, argv);
    VarnInitResources();
    ::testing::InitGoogleTest(&argc, argv);
    TestHooksEnable(true);
    TestSetFailureHandler([](const std::string &what) { ADD_FAILURE() << what; });
    int result = RUN_ALL_TESTS();
    std::string clean = "rm -rf '" + base + "'";
    if (system(clean.c_str()) != 0)
        result = result ? result : 1;
    return result;
}
