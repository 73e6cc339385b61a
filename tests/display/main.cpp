// The display tests run real windows on Qt's offscreen platform with the test hooks on.
#include "platform/testhooks.h"
#include "resources/resources.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VarnInitResources();
    ::testing::InitGoogleTest(&argc, argv);
    TestHooksEnable(true);
    TestSetFailureHandler([](const std::string &what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
