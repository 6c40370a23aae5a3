#include "platform/nativepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nativepath {
namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

QString joined(const QString &folder, const QString &name)
{
    // A bare name keeps a relative path relative; adding "/" here would make it start at the root.
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Names equal but for case are ordered by exact text, so "A.txt" comes before "a.txt" and the
// order does not depend on how the folder lists them.
bool lessIgnoringCase(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The name under which `name` exists in `folder`: the exact spelling when it exists, else the
// first entry equal to it without regard to case; empty when there is none.
QString findEntry(const QString &folder, const QString &name)
{
    // An empty folder is the start of a relative path: the lookup goes to the current directory,
    // but the "." is not added to the result.
    const QString lookIn = folder.isEmpty() ? u"."_s : folder;
    const QFileInfo exact(joined(lookIn, name));
    // exists() follows links and is false for a broken one, so links are asked for separately.
    if (exact.exists() || exact.isSymLink())
        return name;
    const QStringList entries = QDir(lookIn).entryList(QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Unsorted);
    QString best;
    for (const QString &entry : entries) {
        // The smallest match is kept whatever the listing order: with "Data" and "DATA" on disk,
        // "data" finds "DATA".
        if (sameName(entry, name) && (best.isEmpty() || lessIgnoringCase(entry, best)))
            best = entry;
    }
    return best;
}

// Regular files and links (also broken ones) of a folder; sub-folders are left out.
QStringList fileEntries(const QString &folder)
{
    const QDir dir(folder);
    const QStringList entries
        = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDir::Unsorted);
    QStringList files;
    for (const QString &entry : entries) {
        const QFileInfo info(dir.filePath(entry));
        // isDir() follows the link, so a link to a folder is dropped and a broken link stays. For
        // the rest, isFile() drops the pipes and devices that QDir::System lets in.
        if (info.isSymLink() ? !info.isDir() : info.isFile())
            files.append(entry);
    }
    return files;
}

// On a mismatch the last "*" takes one more character and matching resumes behind it. For "abcbd"
// and "a*bd", the "*" first takes nothing, "b" matches but "c" is not "d"; it then grows to "bc"
// and the remaining "bd" fits.
bool matchFrom(const QString &name, qsizetype n, const QString &pattern, qsizetype p)
{
    // Iterative wildcard match with back-tracking to the last "*".
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, since a name may itself contain "*"
        // here and would otherwise use up the wildcard as a plain character.
        if (p < pattern.size() && pattern.at(p) == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern.at(p) == u'?'
                       || pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "abc" fits "abc*".
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString resolve(const QString &path)
{
    // Empty stays empty and does not become ".", so that a missing path is not taken for the
    // current folder.
    if (path.isEmpty())
        return {};
    QString text = path;
    text.replace(u'\\', u'/');
    const bool absolute = text.startsWith(u'/');

    QStringList parts;
    const QStringList pieces = text.split(u'/', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece == u"."_s)
            continue;
        if (piece == u".."_s) {
            // Nothing lies above the root, so "/a/../../b" gives "/b", while the relative
            // "a/../../b" has to keep one step up and gives "../b".
            if (!parts.isEmpty() && parts.last() != u".."_s)
                parts.removeLast();
            else if (!absolute)
                parts.append(piece);
            continue;
        }
        parts.append(piece);
    }

    QString result = absolute ? u"/"_s : QString();
    bool lookUp = true;
    for (const QString &part : std::as_const(parts)) {
        QString name = part;
        if (lookUp && part != u".."_s) {
            // The spelling found on disk goes into the result, so the next component is looked up
            // in the real folder.
            const QString found = findEntry(result, part);
            if (found.isEmpty())
                lookUp = false; // nothing below a missing folder can exist either
            else
                name = found;
        }
        result = joined(result, name);
    }
    return result.isEmpty() ? u"."_s : result;
}

QString shown(const QString &path)
{
    QString text = resolve(path);
    // The root already ends in "/", so "\" stays "/" and is not doubled.
    if (!path.isEmpty() && isSeparator(path.back()) && !text.endsWith(u'/'))
        text += u'/';
    return text;
}

// "*" and "?" pass, which lets the pattern functions use this check to keep a pattern within one
// folder.
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    if (hasControlCharacter(name))
        return false;
    return !std::any_of(name.cbegin(), name.cend(), isSeparator);
}

std::optional<QString> resolveInside(const QString &folder, const QString &relative)
{
    if (relative.isEmpty() || hasControlCharacter(relative))
        return std::nullopt;
    if (relative.startsWith(u'/'))
        return std::nullopt; // a path of this machine
    if (relative.size() >= 2 && isSeparator(relative.at(0)) && isSeparator(relative.at(1)))
        return std::nullopt; // \\server\share
    // This also refuses a drive without a separator, "C:x", and a file name such as "a:b.txt".
    if (relative.size() >= 2 && relative.at(1) == u':' && relative.at(0).isLetter())
        return std::nullopt; // C:\...
    QString text = relative;
    text.replace(u'\\', u'/');
    const QStringList pieces = text.split(u'/', Qt::SkipEmptyParts);
    bool namesSomething = false;
    for (const QString &piece : pieces) {
        // Refused even where the path would end up inside the folder, as in "a\..\b".
        if (piece == u".."_s)
            return std::nullopt;
        if (piece != u"."_s)
            namesSomething = true;
    }
    if (!namesSomething)
        return std::nullopt; // only the folder itself
    QString base = folder;
    base.replace(u'\\', u'/');
    // The folder's separators are converted first so that joined() sees a trailing one.
    // "/srv/bank\" and "\DATALIST\x.txt" give "/srv/bank//DATALIST/x.txt", and resolve() skips the
    // empty component.
    return resolve(joined(base, text));
}

bool exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A broken link counts as absent here, although removeFile() can remove it.
    return QFileInfo::exists(resolve(path));
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(resolve(path)).isDir();
}

bool isNormalFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(resolve(path)).isFile();
}

qint64 fileLength(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(resolve(path));
    return info.isFile() ? info.size() : -1;
}

bool removeFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString native = resolve(path);
    const QFileInfo info(native);
    // The link test lets broken links and links to folders through; the removal then takes the
    // link and leaves its target.
    if (!info.isSymLink() && !info.isFile())
        return false;
    return QFile::remove(native);
}

QStringList everySpelling(const QString &path)
{
    QString text = path;
    text.replace(u'\\', u'/');
    while (text.endsWith(u'/'))
        text.chop(1);
    const qsizetype cut = text.lastIndexOf(u'/');
    const QString name = text.mid(cut + 1);
    if (!isPlainName(name))
        return {};
    const QString folder = cut < 0 ? u"."_s : resolve(text.left(cut + 1));
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot,
                                               QDir::Unsorted);
    names.removeIf([&](const QString &entry) { return !sameName(entry, name); });
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    QStringList paths;
    for (const QString &entry : std::as_const(names))
        paths.append(joined(folder, entry));
    return paths;
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    if (matchFrom(name, 0, pattern, 0))
        return true;
    // "name.*" also matches "name" without any extension, as on Windows ("*.*" is every name).
    return pattern.endsWith(u".*"_s) && matchFrom(name, 0, pattern.chopped(2), 0);
}

QStringList listMatching(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty() || !isPlainName(pattern))
        return {};
    const QString native = resolve(folder);
    if (!QFileInfo(native).isDir())
        return {};
    QStringList names;
    const QStringList files = fileEntries(native);
    for (const QString &file : files) {
        if (matchesPattern(file, pattern))
            names.append(file);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

int deleteMatching(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty() || !isPlainName(pattern))
        return -1;
    const QString native = resolve(folder);
    if (!QFileInfo(native).isDir())
        return 0;
    int deleted = 0;
    bool failed = false;
    const QDir dir(native);
    // The names are collected before the first deletion, so removing files does not disturb the
    // listing.
    const QStringList files = fileEntries(native);
    for (const QString &file : files) {
        if (!matchesPattern(file, pattern))
            continue;
        if (QFile::remove(dir.filePath(file)))
            ++deleted;
        else
            failed = true;
    }
    // One failure hides the count: three files deleted and one refused gives -1.
    return failed ? -1 : deleted;
}

bool makeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString native = resolve(path);
    // The result of mkpath() is not used; the check afterwards also accepts a folder made by
    // someone else meanwhile and rejects a file of that name.
    QDir().mkpath(native);
    return QFileInfo(native).isDir();
}

} // namespace nativepath
