// Inside the windowing layer: the handle tables, the window record and the Qt widgets behind them.
// Nothing outside platform/ includes this.
#pragma once
#include "platform/testhooks.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QStaticText>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QScrollBar;
class QMenuBar;
class QFontMetrics;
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
    int page = 0; // what SetScrollPage gave; until then the bar keeps the widget's own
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
    QPoint placedAt; // a top-level frame's last known place: the owner's move carries tool windows by the difference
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
QRect DesktopArea();                            // the primary screen's area for windows
HWND RegisterQtControl(QWidget *widget, HWND parent, int id, ControlType type);
// Accessible names and Tab stops for every control of a dialog just loaded (access.cpp).
void NameDialogControls(class QDialog *dlg);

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
// The help viewer stays usable beside the modal dialog now innermost (or none): dialogs call it
// when they start and end.
void KeepHelpBesideDialog(QWidget *dialog);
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
// A bitmap file's bytes (file header first) as an image; null for a kind CreateDIBitmap does not
// read or pixels beyond the bytes.
QImage ImageFromBitmapFile(const QByteArray &file);

// Drawing internals, shared by the drawing files: GDI objects and device contexts
// (contexts.cpp), the direct pixel writes (raster.cpp).

struct GdiObject {
    enum Type { Pen, Brush, Font, Bitmap, Palette } type = Pen;
    bool stock = false;
    COLORREF colour = 0;
    int width = 1;
    int penStyle = PS_SOLID;
    bool null = false;
    QFont font;
    std::shared_ptr<QFontMetrics> metrics; // made on first use: text calls measure every time
    struct Laid {
        QStaticText text;
        int width;
        qreal top; // from the text's top to where the laid-out text starts, given the whole-pixel baseline
    };
    std::shared_ptr<std::unordered_map<QString, Laid>> laidOut; // texts shaped once, drawn often
    QImage image;
};

struct DeviceContext {
    HWND wnd = nullptr;
    bool memory = false;
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    QPoint pos;
    QRegion clip;
    bool hasClip = false;
    std::vector<QRect> clipRects; // the clip's rectangles, kept apart for the direct writes
    std::unique_ptr<QPainter> painter;
    QImage *painterOn = nullptr;
};

GdiObject *Obj(const void *h);
DeviceContext *Dc(HDC h);
HGDIOBJ NewObject(GdiObject o);
extern HGDIOBJ stockObjects[32];
void MakeStock(); // the stock objects, made on first use
HDC NewDc(HWND wnd, bool memory);
void FreeDc(HDC h);
QImage *Surface(DeviceContext *d); // what the context draws on; null for a window without image
QPainter *Painter(DeviceContext *d);
void EndPainter(DeviceContext *d);
void SetClip(DeviceContext *d, const QRegion &region);

inline uint32_t Pixel(COLORREF c) { return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }
inline COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// Pixels of a surface as the direct writes see them: taken once a call, so rows are plain
// pointer arithmetic.
struct Raster {
    QImage *image = nullptr;
    uint32_t *bits = nullptr;
    qsizetype stride = 0; // in pixels
    int width = 0, height = 0;
    uint32_t *Row(int y) const { return bits + y * stride; }
};

// Half-open pixel rectangle: the clipping arithmetic of the direct writes, all inline.
struct Box {
    int l, t, r, b;
    bool Empty() const { return l >= r || t >= b; }
    Box operator&(const Box &o) const { return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)}; }
};
inline Box BoxOf(const QRect &q) { return {q.x(), q.y(), q.x() + q.width(), q.y() + q.height()}; }
inline QRect RectOf(const Box &b) { return QRect(b.l, b.t, b.r - b.l, b.b - b.t); }
inline Box BoxOf(const RECT *r) { return {r->left, r->top, r->right, r->bottom}; }
inline QRect FromRect(const RECT *r) { return QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)); }

/* The surface to write pixels into directly: every open painter on it is closed first and its
 * pixels are owned (detached) once here. */
bool Direct(DeviceContext *d, Raster *out);
// The surface to read pixels from: no detach, painters stay open (they write straight through).
bool Readable(DeviceContext *d, Raster *out);
// Marks r of a window context as waiting for the screen.
void Touched(DeviceContext *d, const Box &r);
void Touched(DeviceContext *d, const QRect &r);

/* Calls f for each part of target inside the surface and the context's clip. */
template <class F> void ForEachClip(DeviceContext *d, const Raster &ras, Box target, F f)
{
    target = target & Box{0, 0, ras.width, ras.height};
    if (target.Empty()) return;
    if (!d->hasClip) {
        f(target);
        return;
    }
    for (const QRect &r : d->clipRects) {
        Box c = BoxOf(r) & target;
        if (!c.Empty()) f(c);
    }
}

void FillPixels(DeviceContext *d, const Raster &ras, const Box &r, uint32_t value);
void FillPixels(DeviceContext *d, const Raster &ras, const QRect &r, uint32_t value);
void InvertPixels(DeviceContext *d, const Raster &ras, const Box &r);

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
bool PopMessageBoxAnswer(int *answer, bool *checked);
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
// Writes a whole file of ours (settings, association, thumbnailer entry) as level files are
// written (levelfile/fileio.h): links followed, protected and special files refused, a temporary
// file beside it renamed over it. The folder is made when missing.
bool SaveWholeFile(const QString &path, const QByteArray &bytes);

// X11 windows of other programs.
HWND ForeignFind(LPCSTR title);
bool ForeignIsWindow(HWND wnd);
bool ForeignClose(HWND wnd);
inline bool IsForeign(HWND wnd) { return (uintptr_t(wnd) >> 40) == 1; }

} // namespace layer
