// Program entry: brings up Qt, registers the embedded resources and hands over to WINMAIN.
#include "platform/windows.h"
#include <QApplication>
#include <string>
#if __has_include("resources/resources.h")
#include "resources/resources.h"
#define VARN_HAVE_RESOURCES 1
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef VARN_HAVE_RESOURCES
    VarnInitResources();
#endif
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WINMAIN(GetProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
