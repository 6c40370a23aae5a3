// A station that asks for the same file again and again ("OPENPLAY|") and reads nothing, for a
// few seconds, then resets its connection: the session server's memory while it lasts and after.
// The station runs in a child process, so that the figures are the server's own. Once for a paper
// index of 450 bytes and once for a file of 8000 bytes, both sent whole in one send call.
//
// Prints per file: the requests the station handed to the system (the server reads only what it
// can serve), the most bytes queued on its connection, and the server's resident memory before,
// at its highest while the station asked, and after.

#include "common/gbk.h"
#include "common/protocol.h"
#include "server/sessionserver.h"
#include "tools/teststation/testfiles.h"
#include "tools/teststation/teststation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int AskingMs = 5000;
const QString Ticket = u"300"_s;
const QString DocLine = u"benchqu\\q.doc"_s;

// Resident memory of this process in kB.
qint64 residentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Child process: the station

int runStation(quint16 port)
{
    TestStation station;
    station.connectToServer(u"127.0.0.1"_s, port);
    station.logIn(Ticket, u"Q01"_s, u"不读者"_s);
    if (station.waitForLoginOk() < 0 || station.nextFile().name.isEmpty())
        return 1;
    station.setOpenPlayOnAnnouncement(false);
    station.askList(DocLine);
    if (!station.waitForLine(u"FILENAME|q.doc"_s) || station.nextLine().isEmpty())
        return 1;
    station.setReading(false);
    QString batch;
    for (int i = 0; i < 1000; ++i)
        batch += u"OPENPLAY|q.doc\r\n"_s;
    const qint64 batchBytes = gbk::encode(batch).size();
    qint64 handed = 0;
    const QDeadlineTimer deadline(AskingMs);
    TestStation::waitUntil(
        [&] {
            // As much as the connection takes, a batch at a time.
            if (station.bytesToWrite() < batchBytes && station.sendText(batch))
                handed += 1000;
            return deadline.hasExpired();
        },
        AskingMs + 1000);
    const qint64 out = handed - (station.bytesToWrite() + batchBytes - 1) / batchBytes * 1000;
    std::printf("%lld\n", static_cast<long long>(std::max<qint64>(out, 0)));
    std::fflush(stdout);
    station.abort();
    return 0;
}

// Parent process: the server

int runBench()
{
    QTemporaryDir app;
    QTemporaryDir bank;
    SessionServer server;
    server.setAppDir(app.path() + u'/');
    server.setMdbDir(bank.path() + u'/');
    server.setPort(0);
    if (!server.listen()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    const QStringList list{u"\\DATALIST\\"_s + Ticket + u"_ask.txt"_s, DocLine};
    testfiles::writeFile(app.filePath(u"DATALIST/"_s + Ticket + u".txt"_s),
                         gbk::encode(list.join(u"\r\n"_s) + u"\r\n"_s));
    server.setAutoSendPaperFlag(-1);
    server.setSendPaperHook([&] {
        for (int slot = 0; slot < SessionServer::SlotCount; ++slot) {
            if (server.isSlotOpen(slot) && server.slotRecord(slot).loggedIn)
                server.AnnounceFile(slot, server.appDir() + u"DATALIST\\"_s + Ticket + u".txt"_s);
        }
    });

    std::printf("%-10s %10s %12s %12s %12s %12s\n",
                "file",
                "asked",
                "most queued",
                "RSS before",
                "RSS highest",
                "RSS after");
    for (const int size : {450, 8000}) {
        testfiles::writeFile(bank.filePath(u"tkdata/benchqu/q.doc"_s), testfiles::pattern(size, 1));
        const qint64 before = residentKb();
        qint64 highest = before;
        qint64 mostQueued = 0;
        QTimer sampler;
        sampler.setInterval(20);
        QObject::connect(&sampler, &QTimer::timeout, &sampler, [&] {
            highest = std::max(highest, residentKb());
            for (int slot = 0; slot < SessionServer::SlotCount; ++slot)
                mostQueued = std::max(mostQueued, server.queuedBytes(slot));
        });
        sampler.start();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--station"_s, QString::number(server.localPort())});
        TestStation::waitUntil([&] { return child.state() == QProcess::NotRunning; },
                               AskingMs + 20000);
        const QByteArray requests = child.readAllStandardOutput().trimmed();
        // The reset has reached the server once the station's row is gone.
        TestStation::waitUntil([&] { return server.onlineCount() == 0; });
        sampler.stop();
        if (requests.isEmpty() || server.onlineCount() != 0) {
            std::fprintf(stderr, "the station did not run to its end\n");
            return 1;
        }
        std::printf("%-10s %10s %12lld %9lld kB %9lld kB %9lld kB\n",
                    qPrintable(QString::number(size) + u" B"_s),
                    requests.constData(),
                    static_cast<long long>(mostQueued),
                    static_cast<long long>(before),
                    static_cast<long long>(highest),
                    static_cast<long long>(residentKb()));
    }
    std::printf("bound on what is queued per connection: %lld bytes\n",
                static_cast<long long>(SessionConnection::MaxQueuedBytes));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--station") {
        QCoreApplication app(argc, argv);
        return runStation(quint16(QByteArray(argv[2]).toUInt()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBench();
}
