// Pictures of the program's resources (":/pictures/NAME.bmp"): bitmaps, cursors with their hot
// spot and see-through colour, the icon, and raw bitmap resources.
#include "platform/widgets.h"
#include "resources/resources.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <cstring>

namespace layer {
namespace {

// Turns picture names into handles for bitmaps, cursors, icons and raw bitmap data. The loaders
// build a resource path, decode the file and wrap the image. Cursors and icons share one record
// type and one table, so the same code looks up and destroys both. Raw resources go from
// FindResource through LoadResource and LockResource to FreeResource, on a table of their own.
struct CursorRecord {
    QCursor cursor;
    QIcon icon;
    bool standard = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
};
HandleTable<CursorRecord> cursors;
// Handles of the standard cursors by slot, filled by Standard on first use and shared by every
// later load of that shape.
HCURSOR standardCursors[8];
// The handle last given to SetCursor, which returns it on the next call.
HCURSOR current = nullptr;

// The bytes after the file header, in a buffer aligned for the header structures.
struct RawResource {
    std::vector<uint32_t> words;
    size_t size = 0;
};
HandleTable<RawResource> raws;

QString PicturePath(LPCSTR name)
{
    QString n = QString::fromLocal8Bit(name);
    // "hand" becomes ":/pictures/hand.bmp", while "HAND.BMP" keeps its ending as written.
    if (!n.endsWith(".bmp", Qt::CaseInsensitive)) n += ".bmp";
    return ":/pictures/" + n;
}

// Every picture is a bitmap file of our own, read here: Qt's reader would load and ask every image
// format plugin installed first.
QImage ReadPicture(LPCSTR name)
{
    QFile f(PicturePath(name));
    return f.open(QIODevice::ReadOnly) ? ImageFromBitmapFile(f.readAll()) : QImage();
}

// The picture with every bright magenta pixel made see-through.
QPixmap Transparent(const QImage &img)
{
    // This format gives one 32-bit word a pixel with alpha on top. The test masks alpha out, so
    // 0xFFFF00FF matches and becomes 0, fully transparent.
    QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(a.scanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == 0x00FF00FFu) row[x] = 0;
    }
    return QPixmap::fromImage(a);
}

HCURSOR Standard(Qt::CursorShape shape, int slot)
{
    if (!standardCursors[slot]) {
        auto r = std::make_unique<CursorRecord>();
        r->standard = true;
        r->shape = shape;
        if (HaveGui()) r->cursor = QCursor(shape);
        standardCursors[slot] = HCURSOR(cursors.Add(std::move(r)));
    }
    return standardCursors[slot];
}

} // namespace

QCursor CursorOf(HCURSOR cursor, bool *valid)
{
    // A null or unknown handle gives valid = false, which tells it apart from a real record
    // holding a default cursor.
    CursorRecord *r = cursor ? cursors.Get(uintptr_t(cursor)) : nullptr;
    *valid = r != nullptr;
    return r ? r->cursor : QCursor();
}

QIcon IconOf(HICON icon)
{
    CursorRecord *r = icon ? cursors.Get(uintptr_t(icon)) : nullptr;
    return r ? r->icon : QIcon();
}

void ApplyCursor(Window *w)
{
    bool valid = false;
    QCursor c = CursorOf(w->cursor, &valid);
    // With an invalid handle the widget keeps the cursor it has.
    if (valid && w->client) w->client->setCursor(c);
}

} // namespace layer

using namespace layer;

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name)
{
    // An integer resource carries a number in place of a string pointer, so it must be turned away
    // before the name is read.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    QImage img = ReadPicture(name);
    if (img.isNull()) return nullptr;
    return BitmapFromImage(img);
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    if (!name) return nullptr;
    if (IS_INTRESOURCE(name)) {
        if (name == IDC_WAIT) return Standard(Qt::WaitCursor, 1);
        if (name == IDC_IBEAM) return Standard(Qt::IBeamCursor, 2);
        if (name == IDC_CROSS) return Standard(Qt::CrossCursor, 3);
        // Any other integer name gets the arrow.
        return Standard(Qt::ArrowCursor, 0);
    }
    QImage img = ReadPicture(name);
    if (img.isNull()) return nullptr;
    int hx = 0, hy = 0;
    GetCursorHotSpot(name, &hx, &hy);
    auto r = std::make_unique<CursorRecord>();
    // A pixmap needs the GUI application. Without one the record is still added, so the caller
    // gets a valid handle to a default cursor.
    if (HaveGui()) r->cursor = QCursor(Transparent(img), hx, hy);
    return HCURSOR(cursors.Add(std::move(r)));
}

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    if (!name) return nullptr;
    auto r = std::make_unique<CursorRecord>();
    // An integer name skips the picture and yields a valid handle with an empty icon.
    if (!IS_INTRESOURCE(name)) {
        QImage img = ReadPicture(name);
        if (img.isNull()) return nullptr;
        if (HaveGui()) r->icon = QIcon(Transparent(img));
    }
    return HICON(cursors.Add(std::move(r)));
}

BOOL DestroyCursor(HCURSOR cursor)
{
    CursorRecord *r = cursor ? cursors.Get(uintptr_t(cursor)) : nullptr;
    // Standard cursors report success but stay in the table, because standardCursors still hands
    // out their handles.
    if (!r || r->standard) return r != nullptr;
    // Forgetting the handle here keeps SetCursor from returning a destroyed one as the previous
    // cursor.
    if (current == cursor) current = nullptr;
    cursors.Remove(uintptr_t(cursor));
    return TRUE;
}

BOOL DestroyIcon(HICON icon) { return DestroyCursor(HCURSOR(icon)); }

/* The pointer shape over the program's windows: the wait cursor covers every window until the
 * next SetCursor; any other cursor goes to the window under the pointer (or holding the capture). */
HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = current;
    current = cursor;
    // Without a GUI only the handle is remembered.
    if (!HaveGui()) return old;
    CursorRecord *r = cursor ? cursors.Get(uintptr_t(cursor)) : nullptr;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // A null or unknown handle ends here, after any wait cursor was lifted, and leaves the
    // windows' own cursors alone.
    if (!r) return old;
    if (r->standard && r->shape == Qt::WaitCursor) {
        QApplication::setOverrideCursor(r->cursor);
        return old;
    }
    HWND target = GetCapture();
    if (!target) target = WindowFromWidget(QApplication::widgetAt(QCursor::pos()));
    if (Window *w = Win(target); w && w->client) w->client->setCursor(r->cursor);
    return old;
}

BOOL GetCursorPos(POINT *p)
{
    if (!p) return FALSE;
    // Without a GUI the position reads as 0, 0 and the call still succeeds.
    QPoint q = HaveGui() ? QCursor::pos() : QPoint();
    p->x = int16_t(q.x());
    p->y = int16_t(q.y());
    return TRUE;
}

HRSRC FindResource(HINSTANCE, LPCSTR name, LPCSTR)
{
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    QFile f(PicturePath(name));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    QByteArray data = f.readAll();
    // Both headers must be present, which also keeps the size subtraction below from going under
    // zero.
    if (data.size() < qsizetype(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))) return nullptr;
    auto r = std::make_unique<RawResource>();
    r->size = size_t(data.size()) - sizeof(BITMAPFILEHEADER);
    // Rounds up to whole words: 41 bytes take 11 words, while size stays 41 for SizeofResource.
    r->words.resize((r->size + 3) / 4);
    std::memcpy(r->words.data(), data.constData() + sizeof(BITMAPFILEHEADER), r->size);
    return HRSRC(raws.Add(std::move(r)));
}

// The resource and its loaded data are one handle, so FreeResource ends both.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource) { return raws.Get(uintptr_t(resource)) ? HGLOBAL(resource) : nullptr; }

// The pointer leads into the record's own buffer and is valid until FreeResource; no locks are
// counted.
LPVOID LockResource(HGLOBAL data)
{
    RawResource *r = data ? raws.Get(uintptr_t(data)) : nullptr;
    return r ? static_cast<LPVOID>(r->words.data()) : nullptr;
}

BOOL UnlockResource(HGLOBAL data) { return data && raws.Get(uintptr_t(data)); }
BOOL FreeResource(HGLOBAL data) { return data && raws.Remove(uintptr_t(data)) != nullptr; }

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
    RawResource *r = resource ? raws.Get(uintptr_t(resource)) : nullptr;
    return r ? DWORD(r->size) : 0;
}
