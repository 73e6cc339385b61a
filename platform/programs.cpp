// Other programs: starting one (never through a shell), and finding top-level windows by title,
// our own and, on an X11 display, other programs', with the window manager's close request.
#include "platform/layer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef VARN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace layer {

#ifdef VARN_HAVE_X11
namespace {

int IgnoreErrors(Display *, XErrorEvent *) { return 0; }

// One connection per display name: a test may start its own server and point DISPLAY at it.
Display *Dpy()
{
    static Display *d = nullptr;
    static std::string name;
    const char *env = std::getenv("DISPLAY");
    std::string now = env ? env : "";
    if (d && now == name) return d;
    if (d) XCloseDisplay(d);
    d = nullptr;
    name = now;
    if (now.empty()) return nullptr;
    d = XOpenDisplay(now.c_str());
    if (d) XSetErrorHandler(IgnoreErrors);
    return d;
}

std::string NameOf(Display *d, ::Window w)
{
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False), netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string name;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
        name.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
        return name;
    }
    char *plain = nullptr;
    if (XFetchName(d, w, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// The process that made a window, as its toolkit announces it; 0 when it does not say.
long PidOf(Display *d, ::Window w)
{
    Atom netPid = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data) {
        if (format == 32 && count == 1) pid = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return pid;
}

/* A window of another program with this title. Ours are left out: our own windows are found in
 * the layer's table, and one just destroyed may keep its X window (and title) for a moment. */
::Window Search(Display *d, ::Window w, const std::string &title, int depth)
{
    ::Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        if (NameOf(d, children[i]) == title && PidOf(d, children[i]) != long(getpid())) found = children[i];
    for (unsigned int i = 0; i < n && !found && depth > 0; ++i) found = Search(d, children[i], title, depth - 1);
    if (children) XFree(children);
    return found;
}

::Window Xid(HWND wnd) { return ::Window(uintptr_t(wnd) & 0xFFFFFFFFu); }

} // namespace

HWND ForeignFind(LPCSTR title)
{
    Display *d = Dpy();
    if (!d || !title) return nullptr;
    ::Window w = Search(d, DefaultRootWindow(d), title, 3);
    return w ? HWND((uintptr_t(1) << 40) | uintptr_t(w)) : nullptr;
}

bool ForeignIsWindow(HWND wnd)
{
    Display *d = Dpy();
    if (!d) return false;
    XWindowAttributes a;
    XSync(d, False);
    return XGetWindowAttributes(d, Xid(wnd), &a) != 0;
}

bool ForeignClose(HWND wnd)
{
    Display *d = Dpy();
    if (!d || !ForeignIsWindow(wnd)) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Xid(wnd);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, Xid(wnd), False, NoEventMask, &e);
    XFlush(d);
    return true;
}
#else
HWND ForeignFind(LPCSTR) { return nullptr; }
bool ForeignIsWindow(HWND) { return false; }
bool ForeignClose(HWND) { return false; }
#endif

} // namespace layer

using namespace layer;

/* Starts the program with its parameters split at every single blank (two blanks in a row give
 * an empty argument), with no shell in between, so nothing in the parameters is interpreted.
 * Returns 42 when it started, 2 when the program is not there, 5 when it cannot be run, 31 for
 * any other failure. */
int ShellExecute(HWND, LPCSTR, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showState)
{
    if (!file || !*file) return 2;
    ShellExecuteRecord rec;
    rec.file = file;
    rec.directory = directory ? directory : "";
    rec.showState = showState;
    if (parameters && *parameters) {
        std::string p = parameters;
        size_t start = 0;
        for (;;) {
            size_t blank = p.find(' ', start);
            rec.arguments.push_back(p.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
            if (blank == std::string::npos) break;
            start = blank + 1;
        }
    }
    LogShellExecute(rec);
    if (ShellExecuteHandler()) return ShellExecuteHandler()(rec);

    QString program = QString::fromLocal8Bit(file);
    QString dir = directory && *directory ? QString::fromLocal8Bit(directory) : QDir::currentPath();
    if (!program.contains('/')) {
        QString inDir = QDir(dir).filePath(program);
        program = QFileInfo(inDir).isFile() ? inDir : QStandardPaths::findExecutable(program);
        if (program.isEmpty()) return 2;
    } else if (QFileInfo(program).isRelative()) {
        program = QDir(dir).filePath(program);
    }
    QFileInfo info(program);
    if (!info.exists() || !info.isFile()) return 2;
    if (!info.isExecutable()) return 5;
    QStringList args;
    for (const std::string &a : rec.arguments) args << QString::fromLocal8Bit(a.c_str());
    qint64 pid = 0;
    if (!QProcess::startDetached(program, args, dir, &pid)) return 31;
    return 42;
}

namespace {

void Reason(LPSTR reason, int size, const char *text)
{
    if (reason && size > 0) std::snprintf(reason, size_t(size), "%s", text);
}

/* The program runs as a grandchild, so it is nobody's zombie when it ends; a pipe closed on exec
 * brings back the errno of a failed exec, nothing when it succeeded. Between fork and exec the
 * children call only what is safe there. */
int SpawnDetached(const std::string &program, const std::vector<std::string> &arguments, const char *directory)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    pid_t child = fork();
    if (child < 0) {
        int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            int error = 0;
            if (directory && *directory && chdir(directory) != 0) error = errno;
            if (!error) {
                execv(argv[0], argv.data());
                error = errno;
            }
            ssize_t written = write(report[1], &error, sizeof error);
            (void)written;
            _exit(127);
        }
        if (grandchild < 0) {
            int error = errno;
            ssize_t written = write(report[1], &error, sizeof error);
            (void)written;
        }
        _exit(0);
    }
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == ssize_t(sizeof error) ? error : 0;
}

} // namespace

BOOL StartProgram(LPCSTR file, const char *const *arguments, int count, LPCSTR directory, LPSTR reason, int reasonSize)
{
    if (!file || !*file) {
        Reason(reason, reasonSize, std::strerror(ENOENT));
        return FALSE;
    }
    ShellExecuteRecord rec;
    rec.file = file;
    rec.directory = directory ? directory : "";
    rec.showState = SW_SHOWNORMAL;
    for (int i = 0; i < count; i++) rec.arguments.push_back(arguments[i] ? arguments[i] : "");
    LogShellExecute(rec);
    if (ShellExecuteHandler()) {
        if (ShellExecuteHandler()(rec) > 32) return TRUE;
        Reason(reason, reasonSize, "refused by the test handler");
        return FALSE;
    }
    std::string program = file;
    if (!std::strchr(file, '/')) {
        program = QStandardPaths::findExecutable(QString::fromLocal8Bit(file)).toLocal8Bit().toStdString();
        if (program.empty()) {
            Reason(reason, reasonSize, std::strerror(ENOENT));
            return FALSE;
        }
    } else if (program[0] != '/') {
        // The program starts in directory; its own path was meant from here.
        program = QDir::current().absoluteFilePath(QString::fromLocal8Bit(file)).toLocal8Bit().toStdString();
    }
    int error = SpawnDetached(program, rec.arguments, directory);
    if (error == 0) return TRUE;
    Reason(reason, reasonSize, std::strerror(error));
    return FALSE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    HWND found = nullptr;
    ForEachWindow([&](layer::Window *w) {
        if (found || !w->frame || !w->frame->isWindow() || w->kind == Kind::QtControl) return;
        if (windowName && w->title != windowName) return;
        if (className && strcasecmp(className, w->className.c_str()) != 0) return;
        found = w->hwnd;
    });
    if (found || !windowName) return found;
    return ForeignFind(windowName);
}
