// Inside the windowing layer: the handle tables, the window record and the Qt widgets behind them.
// Nothing outside platform/ includes this.
#pragma once
#include "platform/testhooks.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class QScrollBar;
class QMenuBar;
class QPainter;

namespace layer {

// Handles are (generation << 20) | (slot + 1): a freed slot gets a new generation, so a stale
// handle never finds the object that reused its slot.
template <class T> class HandleTable {
public:
    uintptr_t Add(std::unique_ptr<T> object)
    {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = uint32_t(objects.size());
            objects.emplace_back();
            generations.push_back(1);
        }
        objects[slot] = std::move(object);
        return (uintptr_t(generations[slot]) << 20) | (slot + 1);
    }
    T *Get(uintptr_t handle) const
    {
        uint32_t slot = uint32_t(handle & 0xFFFFF);
        if (slot == 0 || slot > objects.size()) return nullptr;
        --slot;
        if (generations[slot] != (handle >> 20) || !objects[slot]) return nullptr;
        return objects[slot].get();
    }
    std::unique_ptr<T> Remove(uintptr_t handle)
    {
        if (!Get(handle)) return nullptr;
        uint32_t slot = uint32_t(handle & 0xFFFFF) - 1;
        std::unique_ptr<T> object = std::move(objects[slot]);
        generations[slot] = uint16_t(generations[slot] + 1) ? uint16_t(generations[slot] + 1) : 1;
        freeSlots.push_back(slot);
        return object;
    }
    template <class F> void ForEach(F f) const
    {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]) f((uintptr_t(generations[i]) << 20) | (i + 1), objects[i].get());
    }

private:
    std::vector<std::unique_ptr<T>> objects;
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
};

enum class Kind {
    Custom,    // a class registered by the program
    Button,    // "BUTTON" made with CreateWindow: drawn by the layer into its backing image
    Static,    // "STATIC" made with CreateWindow
    Dialog,    // a dialog loaded from a template
    QtControl, // a Qt widget of a dialog (or an edit / list box / scroll bar made with CreateWindow)
    Desktop,
};

enum class ControlType { None, PushButton, CheckBox, RadioButton, GroupBox, Label, Edit, ListBox, ScrollBar, Other };

struct ScrollState {
    int min = 0, max = 100, pos = 0;
};

struct Window {
    HWND hwnd = nullptr;
    Kind kind = Kind::Custom;
    ControlType control = ControlType::None;
    std::string className;
    WNDPROC proc = nullptr;
    DLGPROC dlgProc = nullptr;
    UINT classStyle = 0;
    DWORD style = 0, exStyle = 0;
    int id = 0;
    HWND parent = nullptr; // parent of a child, owner of a top-level window
    HMENU menu = nullptr;
    HBRUSH brush = nullptr;
    HCURSOR cursor = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::string title;

    QPointer<QWidget> frame;  // what MoveWindow places (a top-level window for top-level windows)
    QPointer<QWidget> client; // the client area: painting, mouse, keys; children live in it
    QPointer<QScrollBar> hbar, vbar;
    QPointer<QMenuBar> menuBar;
    ScrollState hs, vs;

    QImage image;          // backing image of the client area (windows the layer paints)
    QRegion invalid;       // waiting for WM_PAINT
    bool eraseNeeded = false;
    bool beganPaint = false;
    QRect screenDirty;     // drawn into the image, not yet shown
    bool everShown = false;

    // Buttons made with CreateWindow.
    bool pressed = false;
    bool tracking = false;
    int checkState = 0;

    // Dialogs.
    bool dialogEnded = false;
    int dialogResult = 0;
    LONG_PTR dialogMsgResult = 0;
    std::string templateName;
};

// Window table and lookups.
Window *Win(HWND wnd);
Window *WindowOfWidget(const QWidget *widget); // the window whose client or frame this is
HWND WindowFromWidget(const QWidget *widget);   // nearest enclosing window of a widget
void ForEachWindow(const std::function<void(Window *)> &f);
bool HaveGui();                                 // a QApplication exists
HWND RegisterQtControl(QWidget *widget, HWND parent, int id, ControlType type);

/* Copies n pixels between rows that do not overlap, in fixed pieces of eight. Neither the C
 * library's string copy nor the compiler's inline one is used: their speed swings several times
 * over with the row length and with how the two buffers happen to lie relative to each other
 * (a backing image and the screen's buffer do not choose that). The empty asm keeps the
 * compiler from folding the loop back into one of them. */
inline void CopyPixels(uint32_t *dst, const uint32_t *src, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(dst + i, src + i, 32);
        asm volatile("" ::: "memory");
    }
    if (i + 4 <= n) {
        std::memcpy(dst + i, src + i, 16);
        i += 4;
    }
    for (; i < n; ++i) {
        dst[i] = src[i];
        asm volatile("" ::: "memory");
    }
}

// Messages.
LRESULT Send(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void MarkPaintPending(Window *w);
void FlushScreen(Window *w);
void NoteScreenDirty(Window *w, const QRect &r);
int ProcessUntilIdle();
void FlushAllScreens();
void PumpOnce(bool wait);      // processes Qt events once (waiting when asked)
bool RunModalUntil(const std::function<bool()> &done); // our loop until done(); false on quit
void KillWindowTimers(HWND wnd);
void ClearCaptureAndFocus(HWND wnd);
void UpdateKeyFromQt(int qtKey, bool down);
void UpdateButtonsFromQt(Qt::MouseButtons buttons);

// Painting.
QPainter *DcPainter(HDC dc); // a painter on the context's surface, clipped like the context
void DcTouched(HDC dc, const QRect &r); // marks r of a window context for the screen
void ResizeBacking(Window *w, QSize size);
void EndPaintersOn(const QImage *image); // before an image is replaced
void EraseNow(HWND wnd); // WM_ERASEBKGND for the invalid region at once; WM_PAINT still follows
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor &c);
QColor BrushColour(HBRUSH brush, bool *isNull);
QFont FontOf(HFONT font);
// Paints a CreateWindow button or static into its image (their built-in WM_PAINT).
LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT QtControlProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DialogWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

HBITMAP BitmapFromImage(const QImage &image);

// Menus.
void AttachMenu(HWND wnd, HMENU menu);
void DetachMenu(HWND wnd);
bool MenuItemEnabled(HMENU menu, UINT id, QAction **action);

// Cursors.
void ApplyCursor(Window *w);
QCursor CursorOf(HCURSOR cursor, bool *valid);

// Test hook state shared across files.
bool HooksOn();
void ReportFailure(const std::string &what);
bool PopMessageBoxAnswer(int *answer);
void LogMessageBox(const MessageBoxRecord &r);
bool PopFileAnswer(std::string *path, bool *cancel);
void LogFileDialog(const FileDialogRecord &r);
bool PopDialogDriver(const std::string &templateName, DialogDriver *driver);
void LogDialog(const std::string &templateName);
std::string TemplateFolder();
void LogHelp(const HelpRecord &r);
void LogShellExecute(const ShellExecuteRecord &r);
const std::function<int(const ShellExecuteRecord &)> &ShellExecuteHandler();

// Text helpers.
QString FromLocal(LPCSTR s, int length = -1);
int CopyOut(const std::string &text, LPSTR buffer, int size); // returns characters copied

// X11 windows of other programs.
HWND ForeignFind(LPCSTR title);
bool ForeignIsWindow(HWND wnd);
bool ForeignClose(HWND wnd);
inline bool IsForeign(HWND wnd) { return (uintptr_t(wnd) >> 40) == 1; }

} // namespace layer
