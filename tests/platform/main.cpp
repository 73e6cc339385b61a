// Test program of the windowing layer: a QApplication on the offscreen platform. Started with
// --foreign-window TITLE it instead shows one window with that title on the X11 display and
// runs until the window is closed (the "other program" of the window search tests).
#include "platform/testhooks.h"
#include "resources/resources.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

// With no QApplication at all, as in the command-line tools: prints what each call gave.
static int Headless()
{
    std::printf("box default %d\n", MessageBox(nullptr, "Text", "Cap", MB_YESNO | MB_DEFBUTTON2));
    TestQueueMessageBoxAnswer(IDYES);
    std::printf("box queued %d\n", MessageBox(nullptr, "Again", "Cap", MB_YESNO));
    std::printf("dialog %d\n", DialogBox(nullptr, "Zoom_Dlg", nullptr, nullptr));
    std::printf("window %d\n", CreateWindow("BUTTON", "", WS_OVERLAPPEDWINDOW, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr) != nullptr);
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    SelectObject(a, CreateCompatibleBitmap(nullptr, 4, 4));
    SelectObject(b, CreateCompatibleBitmap(nullptr, 8, 8));
    SetPixel(a, 1, 1, RGB(1, 2, 3));
    StretchBlt(b, 0, 0, 8, 8, a, 0, 0, 4, 4, SRCCOPY);
    std::printf("pixel %06x\n", unsigned(GetPixel(b, 3, 3)));
    MSG m;
    std::printf("loop %d\n", GetMessage(&m, nullptr, 0, 0));
    std::printf("wait %d\n", WaitMessage());
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--headless") == 0) return Headless();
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
