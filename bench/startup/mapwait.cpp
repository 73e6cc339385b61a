// mapwait TITLE PROGRAM [ARGS...]: starts the program and prints the microseconds from just before
// its start until a window titled TITLE is mapped, then ends the program. The map is seen as an X
// event (MapNotify on the root's children, the name read then or when it is set later), not by
// looking again and again. Exits 1 when no such window came within a minute or the program ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

static long long Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static bool Named(Display *dpy, Window w, const char *title)
{
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False), netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char *data = nullptr;
    bool same = false;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success && data) {
        same = std::string(reinterpret_cast<char *>(data), n) == title;
        XFree(data);
        if (same) return true;
    }
    char *name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        same = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

static int IgnoreErrors(Display *, XErrorEvent *) { return 0; } // a window may go before we look at it

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwait TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const char *title = argv[1];
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "mapwait: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const long long start = Now();
    pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int rc = 1;
    const long long limit = start + 60 * 1000000LL;
    for (bool seen = false; !seen;) {
        while (!seen && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            Window w = 0;
            if (e.type == MapNotify) {
                w = e.xmap.window;
                // A name given after the map is caught too.
                XSelectInput(dpy, w, PropertyChangeMask);
            } else if (e.type == PropertyNotify && (e.xproperty.atom == XA_WM_NAME ||
                                                    e.xproperty.atom == XInternAtom(dpy, "_NET_WM_NAME", False))) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(dpy, e.xproperty.window, &a) && a.map_state == IsViewable) w = e.xproperty.window;
            }
            if (w && Named(dpy, w, title)) {
                std::printf("%lld\n", Now() - start);
                rc = 0;
                seen = true;
            }
        }
        if (seen) break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "mapwait: %s ended before \"%s\" was mapped\n", argv[2], title);
            return 1;
        }
        long long left = limit - Now();
        if (left <= 0) {
            std::fprintf(stderr, "mapwait: no window \"%s\" within a minute\n", title);
            break;
        }
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, int(left / 1000 < 100 ? left / 1000 + 1 : 100)); // 100 ms at most, to notice an early end
    }
    kill(child, SIGTERM);
    int status;
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    return rc;
}
