#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a program to one running copy per user: a lock file named after the program in the
// user's runtime folder, held for the life of this object. A copy that died without cleaning up
// leaves a stale lock, which the next copy recognises (its process is gone) and takes over.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this is the only running copy of `program` for this user; the lock is then held
    // until release() or destruction. False when another copy holds it. When no lock can be made
    // at all (runtime folder not writable), the program is let run and a warning is logged.
    bool tryAcquire(const QString &program);
    void release();
    bool isHeld() const;

    // Where the lock of `program` lies (public for the tests, which look at it).
    static QString lockFilePath(const QString &program);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_program;
};
