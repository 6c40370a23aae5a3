#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The program name becomes one plain file name whatever it holds.
QString lockFileName(const QString &program)
{
    QString name;
    for (const QChar c : program) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        name += plain ? c : u'_';
    }
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"program"_s);
    return name + u".lock"_s;
}

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString &program)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(lockFileName(program));
}

bool SingleInstance::tryAcquire(const QString &program)
{
    if (isHeld() && program == m_program)
        return true;
    release();

    auto lock = std::make_unique<QLockFile>(lockFilePath(program));
    // A running copy holds its lock however long it runs: only a lock whose process is gone is
    // stale, never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_program = program;
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    qWarning("Cannot create the single-copy lock %s; starting anyway",
             qUtf8Printable(lockFilePath(program)));
    return true;
}

void SingleInstance::release()
{
    m_lock.reset();
    m_program.clear();
}

bool SingleInstance::isHeld() const
{
    return m_lock && m_lock->isLocked();
}
