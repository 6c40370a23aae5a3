// Thirty stations each pull the same fifty documents of 100 KB from the session server, the way
// the exam client does (announcement, "OPENPLAY|", bytes read 8192 at most per arrival, next
// "ASKLIST|"), but without the client's 50 ms pause before "OPENPLAY|", which would only time
// the pause. The same bytes then
// go from a plain sender to plain receivers on loopback. Both runs are timed by the stations,
// which run in a child process so that the server's event loop serves only the server; the
// server side measures the longest gap between turns of its event loop.
//
// Prints: both totals, their ratio, and the longest stall of the server's event loop.

#include "bench/stallmeter.h"
#include "common/gbk.h"
#include "server/sessionserver.h"
#include "tools/teststation/testfiles.h"
#include "tools/teststation/teststation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <list>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Stations = 30;
constexpr int Files = 50;
constexpr qint64 FileSize = qint64{100} * 1024;
constexpr qint64 BytesPerStation = Files * FileSize;

QString docLine(int i)
{
    return u"benchdc\\doc%1.doc"_s.arg(i, 2, 10, QChar(u'0'));
}

QString ticket(int station)
{
    return QString::number(100 + station);
}

// Child process: the stations

// A plain receiver: reads BytesPerStation bytes and is done.
class PlainReceiver : public QObject
{
public:
    PlainReceiver(quint16 port, std::function<void()> done)
        : m_done(std::move(done))
    {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            m_got += m_socket.read(m_socket.bytesAvailable()).size();
            if (m_got >= BytesPerStation && !m_finished) {
                m_finished = true;
                m_done();
            }
        });
        m_socket.connectToHost(u"127.0.0.1"_s, port);
    }

private:
    std::function<void()> m_done;
    QTcpSocket m_socket;
    qint64 m_got = 0;
    bool m_finished = false;
};

int runStations(const QString &mode, quint16 port)
{
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    auto finish = [&] {
        if (++done == Stations) {
            std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    };
    std::vector<std::unique_ptr<QObject>> stations;
    for (int i = 0; i < Stations; ++i) {
        if (mode == u"protocol"_s) {
            // Logs in, pulls what its transfer list names and sends "FULFILLINCEPT|".
            auto station = std::make_unique<TestStation>();
            station->setKeepFileBytes(false);
            station->pullPaper();
            QObject::connect(station.get(),
                             &TestStation::paperComplete,
                             station.get(),
                             [station = station.get(), &finish] {
                                 station->disconnectFromServer();
                                 finish();
                             });
            station->logIn(ticket(i), u"B%1"_s.arg(i), u"考生%1"_s.arg(i));
            station->connectToServer(u"127.0.0.1"_s, port);
            stations.push_back(std::move(station));
        } else {
            stations.push_back(std::make_unique<PlainReceiver>(port, finish));
        }
    }
    return QCoreApplication::exec();
}

// Parent process: the server

// Runs the stations' child process against `port`; returns their total time in microseconds.
qint64 runChild(const QString &mode, quint16 port)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qint64 micros = -1;
    QObject::connect(&child, &QProcess::finished, &child, [&] {
        micros = child.readAllStandardOutput().trimmed().toLongLong();
        QCoreApplication::exit();
    });
    child.start(QCoreApplication::applicationFilePath(),
                {u"--stations"_s, mode, QString::number(port)});
    QCoreApplication::exec();
    return micros;
}

int runBench()
{
    QTemporaryDir app;
    QTemporaryDir bank;
    QByteArray doc(FileSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < doc.size(); ++i)
        doc[i] = char(i * 31 + 7);
    QStringList docs;
    for (int i = 1; i <= Files; ++i) {
        docs.append(docLine(i));
        testfiles::writeFile(bank.filePath(u"tkdata/benchdc/doc%1.doc"_s.arg(i, 2, 10, QChar(u'0'))),
                             doc);
    }
    // Each examinee's transfer list names its paper index first, then the documents.
    for (int i = 0; i < Stations; ++i) {
        const QStringList list = QStringList{u"\\DATALIST\\"_s + ticket(i) + u"_ask.txt"_s} + docs;
        testfiles::writeFile(app.filePath(u"DATALIST/"_s + ticket(i) + u".txt"_s),
                             gbk::encode(list.join(u"\r\n"_s) + u"\r\n"_s));
        testfiles::writeFile(app.filePath(u"DATALIST/"_s + ticket(i) + u"_ASK.txt"_s),
                             "1\t1\t5\t \t \t \t\r\n");
    }

    // Our server, dispatching the transfer list at every login.
    SessionServer server;
    server.setAppDir(app.path() + u'/');
    server.setMdbDir(bank.path() + u'/');
    server.setPort(0);
    if (!server.listen()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    QSet<int> served;
    server.setAutoSendPaperFlag(-1);
    // Only to stations whose login is complete: one that has sent its admission number but
    // not yet got "LOGINOK|" would receive that line after the announcement, among the bytes.
    server.setSendPaperHook([&] {
        for (int slot = 0; slot < SessionServer::SlotCount; ++slot) {
            if (server.isSlotOpen(slot) && server.slotRecord(slot).admitted
                && !server.slotName(slot).isEmpty() && !served.contains(slot)) {
                served.insert(slot);
                server.AnnounceFile(slot,
                                    server.appDir() + u"DATALIST\\"_s + server.slotTicket(slot)
                                        + u".txt"_s);
            }
        }
    });
    StallMeter serverStall;
    serverStall.start();
    const qint64 ours = runChild(u"protocol"_s, server.localPort());
    const double oursStall = serverStall.longestMs();
    server.closeAll();

    // The plain sender: the same number of bytes to each receiver, as fast as the socket takes.
    QTcpServer plain;
    if (!plain.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    struct Sender
    {
        std::unique_ptr<QTcpSocket> socket;
        qint64 sent = 0;
    };
    std::list<Sender> senders;
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&] {
        while (QTcpSocket *socket = plain.nextPendingConnection()) {
            Sender &sender = senders.emplace_back(Sender{std::unique_ptr<QTcpSocket>(socket)});
            auto pump = [&sender, &doc] {
                while (sender.sent < BytesPerStation
                       && sender.socket->bytesToWrite() < SessionConnection::MaxQueuedBytes) {
                    sender.socket->write(doc);
                    sender.sent += doc.size();
                }
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
        }
    });
    StallMeter plainStall;
    plainStall.start();
    const qint64 baseline = runChild(u"plain"_s, plain.serverPort());
    const double baselineStall = plainStall.longestMs();

    if (ours <= 0 || baseline <= 0) {
        std::fprintf(stderr, "a run did not complete\n");
        return 1;
    }
    std::printf("stations %d, files %d of %lld bytes each (%.1f MB in all)\n",
                Stations,
                Files,
                static_cast<long long>(FileSize),
                double(Stations * BytesPerStation) / 1e6);
    std::printf("session server:      %8.1f ms\n", double(ours) / 1000);
    std::printf("plain send/receive:  %8.1f ms\n", double(baseline) / 1000);
    std::printf("ratio (server/plain): %.2f\n", double(ours) / double(baseline));
    std::printf("longest event-loop stall: session server %.2f ms, plain sender %.2f ms\n",
                oursStall,
                baselineStall);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--stations") {
        QCoreApplication app(argc, argv);
        return runStations(QString::fromLocal8Bit(argv[2]), quint16(QByteArray(argv[3]).toUInt()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBench();
}
