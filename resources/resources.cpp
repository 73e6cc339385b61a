// Registration of the embedded resource bundles and the reading of cursor hot spots.
#include "resources/resources.h"

#include <QFile>
#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitBundles()
{
    Q_INIT_RESOURCE(varnpictures);
    Q_INIT_RESOURCE(varntexts);
}

void VarnInitResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InitBundles();
}

int GetCursorHotSpot(const char *name, int *x, int *y)
{
    if (!name)
        return -1;
    VarnInitResources();
    QString path = QStringLiteral(":/pictures/") + QString::fromLatin1(name);
    if (!path.endsWith(QStringLiteral(".bmp")))
        path += QStringLiteral(".bmp");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray head = file.read(10);
    if (head.size() < 10 || head[0] != 'B' || head[1] != 'M')
        return -1;
    auto word = [&](int at) { return int(uint8_t(head[at])) | (int(uint8_t(head[at + 1])) << 8); };
    *x = word(6);
    *y = word(8);
    return 0;
}
