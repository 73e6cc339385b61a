// Test program of the windowing layer: a QApplication on the offscreen platform. Started with
// --foreign-window TITLE it instead shows one window with that title on the X11 display and
// runs until the window is closed (the "other program" of the window search tests).
#include "platform/testhooks.h"
#include "resources/resources.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--foreign-window") == 0) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        QWidget w;
        w.setWindowTitle(QString::fromLocal8Bit(argv[2]));
        w.resize(200, 100);
        w.show();
        return app.exec();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VarnInitResources();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
