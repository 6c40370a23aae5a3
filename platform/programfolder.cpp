#include "platform/programfolder.h"

#include "platform/nativepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A folder's path with its links resolved, so that /bin and /usr/bin on a merged system are one
// folder; the cleaned absolute path when it does not exist.
QString canonical(const QString &folder)
{
    const QFileInfo info(folder);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : path;
}

void copySiteDefaults(const QString &folder, const QString &siteDefaults)
{
    if (siteDefaults.isEmpty() || !QFileInfo(siteDefaults).isFile())
        return;
    const QString target = nativepath::resolve(folder + u'/' + QFileInfo(siteDefaults).fileName());
    if (nativepath::exists(target))
        return;
    if (!QFile::copy(siteDefaults, target))
        return;
    // The copy is the user's own file, which the program writes back at shut-down, even when the
    // machine's file is read-only.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
}

} // namespace

namespace programfolder {

Setup thisProgram(const QString &siteDefaultsName)
{
    Setup place;
    place.executableFolder = QCoreApplication::applicationDirPath();
    place.installedBinFolder = QStringLiteral(EXAM_INSTALL_BINDIR);
    if (!siteDefaultsName.isEmpty())
        place.siteDefaults
            = QStringLiteral(EXAM_INSTALL_SYSCONFDIR "/examsystem/") + siteDefaultsName;
    return place;
}

bool isInstalled(const Setup &place)
{
    if (place.executableFolder.isEmpty() || place.installedBinFolder.isEmpty())
        return false;
    return canonical(place.executableFolder) == canonical(place.installedBinFolder);
}

QString userFolder(const QString &program)
{
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored, as the base directory
    // rules say.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + u"/.local/share"_s;
    return QDir::cleanPath(dataHome + u"/examsystem/"_s + program);
}

QString forProgram(const QString &program, const Setup &place)
{
    if (!isInstalled(place))
        return QDir::cleanPath(place.executableFolder);
    QString folder = userFolder(program);
    if (nativepath::makeFolder(folder))
        copySiteDefaults(folder, place.siteDefaults);
    return folder;
}

} // namespace programfolder
