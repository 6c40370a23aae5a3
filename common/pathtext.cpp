/*
 * Cuts and completes folder texts by their characters alone; the disk is not consulted.
 */
#include "common/pathtext.h"

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString fixPath(QString &path)
{
    path = trimSpaces(path);
    if (path.size() < 2)
        return {};
    QString folder = path;
    // The NUL goes first because it would hide a final "\": "C:\a\" plus NUL gives "C:\a\", not a
    // doubled separator.
    if (folder.endsWith(QChar(u'\0')))
        folder.chop(1);
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

QString pathFolder(const QString &path)
{
    if (path.size() <= 2)
        return path + u'\\';
    const qsizetype slash = path.lastIndexOf(u'\\');
    if (slash < 0)
        return {};
    return path.left(slash + 1);
}
