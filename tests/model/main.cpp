// The model tests need a window only to read back the main window's title; Qt runs offscreen.
#include "platform/testhooks.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestHooksEnable(true);
    TestSetFailureHandler([](const std::string &what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
