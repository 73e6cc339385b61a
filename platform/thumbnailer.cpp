// The thumbnailer entry: a key file read by file managers (GNOME's thumbnail factory and the
// others that follow it), asking for a PNG of at most %s pixels at %o from the file at %i.
#include "platform/thumbnailer.h"
#include "platform/layer.h"

#include <QFile>

namespace layer {


QString ThumbnailerPath(const QString &dataHome) { return dataHome + "/thumbnailers/varnmapper.thumbnailer"; }

bool WriteThumbnailerEntry(const QString &dataHome, const QString &mimeType, const QString &quotedProgram, bool on)
{
    QString path = ThumbnailerPath(dataHome);
    if (!on) return !QFile::exists(path) || QFile::remove(path);
    QString entry = QString("[Thumbnailer Entry]\nTryExec=%1\nExec=%1 thumbnail %i %o %s\nMimeType=%2;\n")
                        .arg(quotedProgram, mimeType);
    return SaveWholeFile(path, entry.toUtf8());
}

} // namespace layer
