/*
 * Checks that SingleInstance lets one holder at a time own the lock of a program name, both within
 * a process and between processes. For the second case the test binary starts itself again: main()
 * sees an environment variable and runs runChild() in place of the tests. Parent and child talk
 * through the child's exit code, its standard output and the closing of its standard input. The
 * lock files lie in a temporary runtime folder, which the children inherit through the
 * environment.
 */
#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// This test runs a second copy of itself as the "other program": with SINGLEINSTANCE_CHILD set
// to a program name it tries the lock, prints "acquired" or "busy", and with
// SINGLEINSTANCE_HOLD set keeps the lock until its standard input closes.
int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance;
    const bool acquired = instance.tryAcquire(qEnvironmentVariable("SINGLEINSTANCE_CHILD"));
    std::fputs(acquired ? "acquired\n" : "busy\n", stdout);
    // Output to a pipe is buffered. Without the flush a holding child would block on its input
    // while the parent still waits for this line.
    std::fflush(stdout);
    if (acquired && qEnvironmentVariableIsSet("SINGLEINSTANCE_HOLD")) {
        while (std::fgetc(stdin) != EOF) {
        }
    }
    // The exit code repeats the printed answer, 0 for acquired and 1 for busy. Returning also
    // destroys `instance`, whereas a killed child never gets that far.
    return acquired ? 0 : 1;
}

struct Child
{
    QProcess process;

    void start(const QString &program, bool hold)
    {
        // Starting from the current environment passes on the XDG_RUNTIME_DIR set in
        // initTestCase(), so parent and child look at the same lock file.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"SINGLEINSTANCE_CHILD"_s, program);
        if (hold)
            env.insert(u"SINGLEINSTANCE_HOLD"_s, u"1"_s);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    // Waits in up to 100 steps of 100 ms, about ten seconds. The result is empty if no line
    // arrives, which makes the caller's comparison fail.
    QByteArray firstLine()
    {
        for (int i = 0; i < 100 && !process.canReadLine(); ++i)
            process.waitForReadyRead(100);
        return process.readLine().trimmed();
    }
    // A failed QVERIFY leaves the test function early, so a child that is still holding its lock
    // has to be ended here.
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The variable must be set before the first lock is taken, or the
    // tests would use the real runtime folder and could clash with a running program.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(SingleInstance::lockFilePath(u"invigil"_s).startsWith(m_runtime.path()));
    }

    void secondCopyDetectsFirst()
    {
        SingleInstance first;
        SingleInstance second;
        QVERIFY(first.tryAcquire(u"invigil"_s));
        QVERIFY(first.isHeld());
        QVERIFY(!second.tryAcquire(u"invigil"_s));
        QVERIFY(!second.isHeld());
        // Asking again while holding it is no conflict with oneself.
        QVERIFY(first.tryAcquire(u"invigil"_s));
    }

    void programsHaveSeparateLocks()
    {
        SingleInstance server;
        SingleInstance client;
        QVERIFY(server.tryAcquire(u"invigil"_s));
        QVERIFY(client.tryAcquire(u"testee"_s));
    }

    void lockEndsWithItsHolder()
    {
        {
            SingleInstance first;
            QVERIFY(first.tryAcquire(u"invigil"_s));
        }
        // The inner block destroyed the first holder, so the lock must be free without an explicit
        // release(). The second holder then shows the explicit way.
        SingleInstance second;
        QVERIFY(second.tryAcquire(u"invigil"_s));
        second.release();
        QVERIFY(!second.isHeld());
        SingleInstance third;
        QVERIFY(third.tryAcquire(u"invigil"_s));
    }

    // A name with slashes and ".." must not lead out of the runtime folder, and it must still give
    // a file that can be locked.
    void oddProgramNamesStayInTheRuntimeFolder()
    {
        const QString path = SingleInstance::lockFilePath(u"../x/y"_s);
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
        SingleInstance instance;
        QVERIFY(instance.tryAcquire(u"../x/y"_s));
    }

    void otherProcessDetectsThisOne()
    {
        SingleInstance mine;
        QVERIFY(mine.tryAcquire(u"invigil"_s));
        {
            Child child;
            child.start(u"invigil"_s, false);
            QVERIFY(child.process.waitForFinished(10000));
            QCOMPARE(child.process.exitCode(), 1);
            QCOMPARE(child.process.readAll().trimmed(), QByteArray("busy"));
        }
        // This child does not hold: it takes the lock, reports and exits, so its exit code is
        // enough to check.
        mine.release();
        Child child;
        child.start(u"invigil"_s, false);
        QVERIFY(child.process.waitForFinished(10000));
        QCOMPARE(child.process.exitCode(), 0);
    }

    void thisProcessDetectsOtherOne()
    {
        Child child;
        child.start(u"testee"_s, true);
        // Waiting for the line guarantees that the child has the lock before this process tries;
        // otherwise the outcome would depend on timing.
        QCOMPARE(child.firstLine(), QByteArray("acquired"));
        SingleInstance mine;
        QVERIFY(!mine.tryAcquire(u"testee"_s));

        // Closing the pipe gives the child end of file on its input, which ends its waiting loop
        // and lets it exit normally.
        child.process.closeWriteChannel();
        QVERIFY(child.process.waitForFinished(10000));
        QCOMPARE(child.process.exitCode(), 0);
        QVERIFY(mine.tryAcquire(u"testee"_s));
    }

    // A lock file alone must not block a new start: the lock has to be recognised as stale once
    // its owner is dead.
    void staleLockOfKilledCopyIsTakenOver()
    {
        Child child;
        child.start(u"testee"_s, true);
        QCOMPARE(child.firstLine(), QByteArray("acquired"));
        child.process.kill();
        QVERIFY(child.process.waitForFinished(10000));
        // The killed copy could not clean up: its lock file is still there.
        QVERIFY(QFile::exists(SingleInstance::lockFilePath(u"testee"_s)));

        SingleInstance mine;
        QVERIFY(mine.tryAcquire(u"testee"_s));
    }

private:
    QTemporaryDir m_runtime;
};

int main(int argc, char **argv)
{
    // Checked before anything else, because a child that ran the tests would start further
    // children.
    if (qEnvironmentVariableIsSet("SINGLEINSTANCE_CHILD"))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
