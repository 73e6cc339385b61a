// The program itself: its instance, path, arguments and folders; text helpers; the 3-D look.
#include "platform/layer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <unistd.h>

namespace {
std::vector<std::string> arguments;
}

namespace layer {

QString FromLocal(LPCSTR s, int length)
{
    if (!s) return QString();
    return QString::fromLocal8Bit(s, length < 0 ? qsizetype(std::strlen(s)) : qsizetype(strnlen(s, size_t(length))));
}

int CopyOut(const std::string &text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    int n = std::min<int>(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

void SetArguments(int argc, char **argv)
{
    arguments.clear();
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
}

} // namespace layer

HINSTANCE GetProgramInstance()
{
    static char self;
    return HINSTANCE(&self);
}

int GetArgumentCount() { return int(arguments.size()); }
LPCSTR GetArgument(int index) { return index >= 0 && index < int(arguments.size()) ? arguments[size_t(index)].c_str() : nullptr; }

int GetModuleFileName(HINSTANCE, LPSTR buffer, int size)
{
    std::string path;
    if (QCoreApplication::instance()) {
        path = QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
    } else {
        char b[4096];
        ssize_t n = readlink("/proc/self/exe", b, sizeof b - 1);
        if (n > 0) path.assign(b, size_t(n));
    }
    return layer::CopyOut(path, buffer, size);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + "/.local/state";
    QString dir = state + "/VARNMapper";
    QDir().mkpath(dir);
    return UINT(layer::CopyOut(dir.toLocal8Bit().toStdString(), buffer, int(size)));
}

BOOL Ctl3dRegister(HINSTANCE) { return TRUE; }
BOOL Ctl3dUnregister(HINSTANCE) { return TRUE; }
BOOL Ctl3dAutoSubclass(HINSTANCE) { return TRUE; }
BOOL Ctl3dSubclassDlgEx(HWND, DWORD) { return TRUE; }
BOOL Ctl3dSubclassCtl(HWND) { return TRUE; }
BOOL Ctl3dColorChange() { return TRUE; }
