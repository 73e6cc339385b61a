// The system clipboard through QClipboard: one QMimeData holding our own type and plain text.
#include "platform/clipboard.h"
#include "platform/layer.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <cstring>

using namespace layer;

namespace {

HWND Viewer = nullptr;
const QMimeData *OwnData = nullptr; // what we put there last, while the clipboard still holds it
bool Connected = false;

QClipboard *Board() { return HaveGui() ? QGuiApplication::clipboard() : nullptr; }

// The clipboard's news: whether we still own it, and a word to the viewer.
void Watch()
{
    QClipboard *board = Board();
    if (Connected || !board) return;
    Connected = true;
    QObject::connect(board, &QClipboard::dataChanged, board, [board] {
        if (board->mimeData() != OwnData) OwnData = nullptr;
        if (Viewer && IsWindow(Viewer)) PostMessage(Viewer, WM_DRAWCLIPBOARD, 0, 0);
    });
}

} // namespace

BOOL SetClipboardContents(LPCSTR mimeType, const void *data, DWORD size, LPCSTR text)
{
    QClipboard *board = Board();
    if (!board || !mimeType) return FALSE;
    Watch();
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), QByteArray(static_cast<const char *>(data), qsizetype(size)));
    if (text) mime->setText(QString::fromLocal8Bit(text));
    OwnData = mime;
    board->setMimeData(mime); // the clipboard owns it from here
    return TRUE;
}

int ClipboardHolds(LPCSTR mimeType)
{
    QClipboard *board = Board();
    const QMimeData *mime = board ? board->mimeData() : nullptr;
    if (!mime || !mimeType || mime->formats().isEmpty()) return CLIPBOARD_EMPTY;
    return mime->hasFormat(QString::fromLatin1(mimeType)) ? CLIPBOARD_HOLDS : CLIPBOARD_OTHER;
}

DWORD GetClipboardContents(LPCSTR mimeType, void *buffer, DWORD size)
{
    QClipboard *board = Board();
    const QMimeData *mime = board ? board->mimeData() : nullptr;
    if (!mime || !mimeType) return 0;
    QByteArray bytes = mime->data(QString::fromLatin1(mimeType));
    if (buffer && size) std::memcpy(buffer, bytes.constData(), std::min<size_t>(size, size_t(bytes.size())));
    return DWORD(bytes.size());
}

BOOL ClipboardIsOurs()
{
    QClipboard *board = Board();
    return board && OwnData && board->mimeData() == OwnData;
}

HWND SetClipboardViewer(HWND wnd)
{
    HWND previous = Viewer;
    Viewer = wnd;
    Watch();
    return previous;
}
