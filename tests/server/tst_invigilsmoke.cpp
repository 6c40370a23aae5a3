#include "common/protocol.h"
#include "tools/teststation/teststation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts the real invigil program on a copy of the sample bank and talks to it as a station
// would: the whole start-up, the main window and the session server in one process. The program
// listens on the fixed port 8888, so CTest runs the test in a network namespace of its own.

class tst_InvigilSmoke : public QObject
{
    Q_OBJECT

private slots:
    void stationLogsInToTheRunningServer()
    {
        {
            TestStation probe;
            probe.connectToServer(u"127.0.0.1"_s, 8888);
            if (probe.waitForConnected(500))
                QSKIP("port 8888 is taken here: run the test through CTest, in a network "
                      "namespace of its own");
        }

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bank = dir.filePath(u"bank"_s);
        QVERIFY(QDir().mkpath(bank));
        QVERIFY(QFile::copy(QStringLiteral(SAMPLE_BANK_DIR) + u"/obqbpro.mdb"_s,
                            bank + u"/obqbpro.mdb"_s));
        const QString config = dir.filePath(u"config/examsystem"_s);
        QVERIFY(QDir().mkpath(config));
        QFile settings(config + u"/invigil.ini"_s);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[setting]\nmdbpath=" + bank.toUtf8() + "\n");
        settings.close();
        const QString runtime = dir.filePath(u"runtime"_s);
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);

        QProcess server;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedChannels);
        server.start(QStringLiteral(INVIGIL_PROGRAM), {});
        QVERIFY(server.waitForStarted());
        auto stop = qScopeGuard([&] {
            server.kill();
            server.waitForFinished();
        });

        // The program needs a moment to open the bank and start listening.
        TestStation station;
        QDeadlineTimer started(20000);
        while (server.state() == QProcess::Running && !started.hasExpired()) {
            station.connectToServer(u"127.0.0.1"_s, 8888);
            if (station.waitForConnected(200))
                break;
            QTest::qWait(100);
        }
        QCOMPARE(server.state(), QProcess::Running);
        QVERIFY(station.isConnected());

        QVERIFY(station.waitForLine(protocol::Greeting));
        station.logIn(u"20260101"_s, u"A01"_s, u"张晓明"_s);
        QVERIFY(station.waitForLine(u"LOGINOK|0"_s));
    }
};

QTEST_GUILESS_MAIN(tst_InvigilSmoke)
#include "tst_invigilsmoke.moc"
