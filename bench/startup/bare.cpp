// The yardstick of bench/startup_bench.sh: a bare Qt Widgets program that shows one window.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Map List");
    window.resize(300, 200);
    window.show();
    return app.exec();
}
