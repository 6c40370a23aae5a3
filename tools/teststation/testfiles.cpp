/*
 * Builds reproducible byte patterns from a seed and writes byte arrays to disk.
 */
#include "tools/teststation/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testfiles {

QByteArray pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator cycle quickly: the lowest
        // one merely alternates.
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testfiles
