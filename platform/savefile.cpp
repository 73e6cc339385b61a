// The layer's own files written as every file of ours is.
#include "platform/layer.h"
#include "levelfile/fileio.h"

#include <QDir>
#include <QFileInfo>

namespace layer {

bool SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    return WriteWholeFile(path.toLocal8Bit().constData(), reinterpret_cast<const uint8_t *>(bytes.constData()),
                          size_t(bytes.size()));
}

} // namespace layer
