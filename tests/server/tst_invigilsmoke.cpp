#include "common/gbk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts the real invigil program on a copy of the sample bank and talks to it as a station
// would: the whole start-up, the main window and the session server in one process.
namespace {

// Reads from the station until `wanted` has arrived (true) or ten seconds have passed.
bool readUntil(QTcpSocket &station, const QByteArray &wanted)
{
    QByteArray received;
    QDeadlineTimer deadline(10000);
    while (!received.contains(wanted) && !deadline.hasExpired()) {
        station.waitForReadyRead(100);
        received += station.readAll();
    }
    return received.contains(wanted);
}

} // namespace

class tst_InvigilSmoke : public QObject
{
    Q_OBJECT

private slots:
    void stationLogsInToTheRunningServer()
    {
        {
            QTcpSocket probe;
            probe.connectToHost(u"127.0.0.1"_s, 8888);
            if (probe.waitForConnected(500))
                QSKIP("port 8888 is taken on this machine");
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
        QTcpSocket station;
        QDeadlineTimer started(20000);
        while (server.state() == QProcess::Running && !started.hasExpired()) {
            station.abort();
            station.connectToHost(u"127.0.0.1"_s, 8888);
            if (station.waitForConnected(200))
                break;
            QTest::qWait(100);
        }
        QCOMPARE(server.state(), QProcess::Running);
        QCOMPARE(station.state(), QAbstractSocket::ConnectedState);

        QVERIFY(readUntil(station, gbk::encode(u"欢迎您连接服务器！\r\n"_s)));
        station.write(gbk::encode(u"ZHUNKAOID|20260101\r\n"_s));
        station.write(gbk::encode(u"COMPUTERID|A01\r\n"_s));
        station.write(gbk::encode(u"NAME|张晓明\r\n"_s));
        QVERIFY(readUntil(station, "LOGINOK|0\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_InvigilSmoke)
#include "tst_invigilsmoke.moc"
