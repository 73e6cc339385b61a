// Program entry: answers --help and --version, brings up Qt, registers the embedded resources and
// hands over to WINMAIN.
#include "platform/entry/cmdline.h"
#include "platform/windows.h"
#include <QApplication>
#include <string>
#if __has_include("resources/resources.h")
#include "resources/resources.h"
#define VARN_HAVE_RESOURCES 1
#endif

namespace layer {
void SetArguments(int argc, char **argv);
}

int main(int argc, char **argv)
{
    if (int status = AnswerCommandLine(argc, argv); status >= 0) return status;
    QApplication app(argc, argv);
#ifdef VARN_HAVE_RESOURCES
    VarnInitResources();
#endif
    layer::SetArguments(argc, argv);
    // The arguments as one line; one holding a blank is quoted so it stays one argument.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i > 1) commandLine += ' ';
        commandLine += a.find(' ') != std::string::npos ? "\"" + a + "\"" : a;
    }
    return WINMAIN(GetProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
