// The program itself: its instance, path, arguments and folders; text helpers; the 3-D look;
// system metrics and colours.
#include "platform/layer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <unistd.h>

namespace {
// Answers questions about the running process and its desktop, with a path for use before or
// without a Qt application. SetArguments must run before the argument getters have anything to
// give, and it alone changes this shared vector. Text results leave through CopyOut, which bounds
// and terminates them, while metrics and colours come from Qt when there is a GUI and from fixed
// values otherwise.
std::vector<std::string> arguments;
}

namespace layer {

// A negative length means the text ends at its terminator. Otherwise length is an upper bound in
// bytes: "AB" followed by a zero byte and "C", with length 4, gives "AB".
QString FromLocal(LPCSTR s, int length)
{
    if (!s) return QString();
    return QString::fromLocal8Bit(s, length < 0 ? qsizetype(std::strlen(s)) : qsizetype(strnlen(s, size_t(length))));
}

// Returns the bytes copied, without the terminator. "hello" into a buffer of size 4 copies min(5,
// 3) = 3 bytes, stores "hel" plus a zero and returns 3.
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
    // Starts at 1 to leave out the program name, so GetArgument(0) is the first real argument.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
}

} // namespace layer

HINSTANCE GetProgramInstance()
{
    // The address of a static gives a non-null handle that is the same on every call; its contents
    // are not used.
    static char self;
    return HINSTANCE(&self);
}

int GetArgumentCount() { return int(arguments.size()); }
// The pointer belongs to the vector and is good only until SetArguments runs again.
LPCSTR GetArgument(int index) { return index >= 0 && index < int(arguments.size()) ? arguments[size_t(index)].c_str() : nullptr; }

int GetModuleFileName(HINSTANCE, LPSTR buffer, int size)
{
    std::string path;
    // applicationFilePath needs an application object, so earlier calls ask the kernel instead.
    if (QCoreApplication::instance()) {
        path = QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
    } else {
        char b[4096];
        ssize_t n = readlink("/proc/self/exe", b, sizeof b - 1);
        // readlink adds no terminator, so its count sets the length. On failure it is -1, path
        // stays empty and the caller receives an empty string and 0.
        if (n > 0) path.assign(b, size_t(n));
    }
    return layer::CopyOut(path, buffer, size);
}

// Creates the folder as well as naming it. Success returns the length without the terminator,
// which is below size; a short buffer returns the room needed, which is above size. A 30-byte path
// needs size 31: it then returns 30, but with size 30 it returns 31.
UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + "/.local/state";
    QString dir = state + "/VARNMapper";
    QDir().mkpath(dir);
    const std::string path = dir.toLocal8Bit().toStdString();
    if (path.size() + 1 > size) {   // never cut: the room it needs, and nothing copied
        if (buffer && size) buffer[0] = 0;
        return UINT(path.size() + 1);
    }
    return UINT(layer::CopyOut(path, buffer, int(size)));
}

// These calls do no work and report success, so callers that test the result carry on.
BOOL Ctl3dRegister(HINSTANCE) { return TRUE; }
BOOL Ctl3dUnregister(HINSTANCE) { return TRUE; }
BOOL Ctl3dAutoSubclass(HINSTANCE) { return TRUE; }
BOOL Ctl3dSubclassDlgEx(HWND, DWORD) { return TRUE; }
BOOL Ctl3dSubclassCtl(HWND) { return TRUE; }
BOOL Ctl3dColorChange() { return TRUE; }

using namespace layer;

// ------------------------------------------------------------------------------------------------
// System metrics and colours
// ------------------------------------------------------------------------------------------------
int GetSystemMetrics(int index)
{
    QRect a = DesktopArea();
    QRect full = a;
    // Without a GUI the full screen is taken to be the same as the desktop area.
    if (HaveGui())
        if (QScreen *s = QGuiApplication::primaryScreen()) full = s->geometry();
    QStyle *st = HaveGui() ? QApplication::style() : nullptr;
    switch (index) {
    case SM_CXSCREEN: return full.width();
    case SM_CYSCREEN: return full.height();
    case SM_CXFULLSCREEN: return a.width();
    // The caption is taken off the height: with no GUI, a desktop area 600 high gives 600 - 20 =
    // 580.
    case SM_CYFULLSCREEN: return a.height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return GetSystemMetrics(SM_CXFRAME) / 2;
    case SM_CYCAPTION: return st ? std::max(18, st->pixelMetric(QStyle::PM_TitleBarHeight)) : 20;
    case SM_CYMENU: return HaveGui() ? QMenuBar().sizeHint().height() : 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 30;
    default: return 0;
    }
}

COLORREF GetSysColor(int index)
{
    // There is no application palette to ask without a GUI, so a fixed set applies, with light
    // grey for any index not listed.
    if (!HaveGui()) {
        switch (index) {
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_BTNSHADOW:
        case COLOR_GRAYTEXT: return RGB(128, 128, 128);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
        case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
        default: return RGB(192, 192, 192);
        }
    }
    QPalette p = QApplication::palette();
    switch (index) {
    case COLOR_BTNFACE: return FromQColor(p.color(QPalette::Button));
    case COLOR_BTNSHADOW: return FromQColor(p.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT: return FromQColor(p.color(QPalette::Light));
    case COLOR_BTNTEXT: return FromQColor(p.color(QPalette::ButtonText));
    case COLOR_WINDOW: return FromQColor(p.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return FromQColor(p.color(QPalette::Text));
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_GRAYTEXT: return FromQColor(p.color(QPalette::Disabled, QPalette::Text));
    case COLOR_APPWORKSPACE: return FromQColor(p.color(QPalette::Mid));
    case COLOR_BACKGROUND: return FromQColor(p.color(QPalette::Window));
    case COLOR_SCROLLBAR: return FromQColor(p.color(QPalette::Mid));
    default: return FromQColor(p.color(QPalette::Window));
    }
}
