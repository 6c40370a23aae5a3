#include "common/gbk.h"
#include "common/protocol.h"
#include "platform/grid.h"
#include "platform/tcpconnection.h"
#include "server/sessiongrids.h"
#include "server/sessionserver.h"
#include "tools/teststation/testfiles.h"
#include "tools/teststation/teststation.h"

#include "sessionfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A ceiling and not a delay: the waits that use it return as soon as their condition holds, so a
// generous value costs time just where a test fails.
constexpr int WaitMs = 10000;

// Where examinee "2501" is when a station asks with a number: nowhere, online through another
// connection or through the asking one, handed in and gone.
enum Scene { Nobody, OnlineElsewhere, OnlineHere, HandedIn };

// Takes the first line out of `in` and returns it without its CR LF; a null text when `in` holds
// no complete line.
QString takeLine(QByteArray &in)
{
    // The search runs on the raw bytes, before decoding. This works for GBK because the second
    // byte of a character is 0x40 or higher and so cannot be CR or LF. With "LOGINOK|0" first in
    // the buffer, `end` is 9 and 11 bytes are removed.
    const qsizetype end = in.indexOf("\r\n");
    if (end < 0)
        return {};
    const QString line = gbk::decode(in.left(end));
    in.remove(0, end + 2);
    return line;
}

// The announced file: "FILENAME|" and "FILESIZE|" as the next two lines, then the bytes that the
// station's "OPENPLAY|" brought.
QByteArray pull(TestStation &s, QString *name = nullptr)
{
    // The request has to be made beforehand, through AnnounceFile(), askList() or getAns(). Both
    // lines are taken before either is checked, so a wrong first line uses up the second as well.
    const QString fileName = s.nextLine();
    const QString fileSize = s.nextLine();
    if (!fileName.startsWith(u"FILENAME|"_s) || !fileSize.startsWith(u"FILESIZE|"_s))
        return "<no announcement: "_ba + fileName.toUtf8() + ">";
    const TestStation::File file = s.nextFile();
    if (name)
        *name = file.name;
    return file.bytes;
}

// Everything the server sent has been taken: no line, no file, no transfer under way.
bool nothingUntaken(const TestStation &s)
{
    // This looks at the present moment and misses an answer still on its way. Where silence is the
    // point of a test, a pause goes before it.
    return s.lines().isEmpty() && s.files().isEmpty() && !s.isReceivingFile();
}

QStringList descriptorNames()
{
    // The entries are links named after descriptor numbers. QDir::System is needed for those that
    // lead to no ordinary path, as sockets and pipes do; without it the sockets would be missing.
    return QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// Descriptors of this process that are TCP connections accepted on `port` (the listening socket
// left out).
QList<int> acceptedSockets(quint16 port)
{
    QList<int> found;
    for (const QString &name : descriptorNames()) {
        const int fd = name.toInt();
        // A descriptor can be gone by now, such as the one that listed the folder. fstat() then
        // fails and the entry is skipped.
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        sockaddr_storage address = {};
        socklen_t length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            continue;
        // Both ends of a loopback connection are in this process. The accepted end has the
        // server's port as its local port, while the station's end has it as its peer's, so the
        // local port tells them apart. Both address families are read because a listener on IPv6
        // can also accept IPv4 stations.
        quint16 localPort = 0;
        if (address.ss_family == AF_INET)
            localPort = ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
        else if (address.ss_family == AF_INET6)
            localPort = ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
        int listening = 1;
        socklen_t size = sizeof listening;
        if (localPort == port && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0
            && listening == 0)
            found.append(fd);
    }
    return found;
}

int socketOption(int fd, int level, int option)
{
    // A failed query gives -1, which equals none of the values the tests expect.
    int value = -1;
    socklen_t size = sizeof value;
    return ::getsockopt(fd, level, option, &value, &size) == 0 ? value : -1;
}

// A station machine of the test's own: a network namespace joined to this one by a veth pair.
// cut() takes the station's end of the link down, as a pulled cable or a lost power supply does:
// the station never closes, nothing reaches it and it never answers again.
class StationNetwork
{
public:
    // False (with the reason) where namespaces cannot be made here.
    bool create(QString *why)
    {
        const qint64 pid = QCoreApplication::applicationPid();
        const QString id = QString::number(pid);
        // Names with the process ID keep test runs at the same time apart. The link names stay
        // within the 15 characters that Linux allows for an interface: three letters and the
        // number.
        m_name = u"examst"_s + id;
        m_hostLink = u"exh"_s + id;
        m_stationLink = u"exs"_s + id;
        // One /30 of the range reserved for network tests, chosen by the process ID.
        const QString prefix = u"198.%1.%2."_s.arg(18 + ((pid >> 14) & 1)).arg((pid >> 6) & 255);
        // The low six bits of the process ID choose one of 64 blocks of four addresses, the next
        // eight bits the third octet and bit 14 the second. Process 12345 gets third octet 192 and
        // block 57, so this machine's end is 229 and the station's is 230. Two runs share a block
        // when their IDs agree in the low 15 bits.
        m_hostAddress = prefix + QString::number((pid & 63) * 4 + 1);
        const QString station = prefix + QString::number((pid & 63) * 4 + 2);
        // Kept apart from the result of the later steps, so that the destructor removes the
        // namespace even when one of them fails. The steps build on one another: the pair needs
        // the namespace, and the addresses need the pair. The first failure ends the chain and
        // leaves its reason in `why`.
        m_created = ip({u"netns"_s, u"add"_s, m_name}, why);
        return m_created
               && ip({u"link"_s,
                      u"add"_s,
                      m_hostLink,
                      u"type"_s,
                      u"veth"_s,
                      u"peer"_s,
                      u"name"_s,
                      m_stationLink,
                      u"netns"_s,
                      m_name},
                     why)
               && ip({u"addr"_s, u"add"_s, m_hostAddress + u"/30"_s, u"dev"_s, m_hostLink}, why)
               && ip({u"link"_s, u"set"_s, m_hostLink, u"up"_s}, why)
               && ip({u"-n"_s,
                      m_name,
                      u"addr"_s,
                      u"add"_s,
                      station + u"/30"_s,
                      u"dev"_s,
                      m_stationLink},
                     why)
               && ip({u"-n"_s, m_name, u"link"_s, u"set"_s, m_stationLink, u"up"_s}, why);
    }

    ~StationNetwork()
    {
        // The socket goes first, because an open one keeps the namespace and the link end in it
        // alive after its name is deleted.
        if (m_station >= 0)
            ::close(m_station);
        if (m_created) {
            ip({u"netns"_s, u"del"_s, m_name}, nullptr);
            // The pair goes away with the namespace, but not necessarily at once. Deleting this
            // end frees its name and address right away; if it has gone already, the failure is
            // ignored.
            ip({u"link"_s, u"del"_s, m_hostLink}, nullptr);
        }
    }

    // Connects from inside the namespace to this machine's end of the link.
    bool connect(quint16 port)
    {
        std::atomic<bool> done = false;
        const QByteArray nsPath = QFile::encodeName(u"/run/netns/"_s + m_name);
        const QByteArray host = m_hostAddress.toLatin1();
        int result = -1;
        // A socket belongs to the namespace of the thread that creates it.
        std::thread inside([&] {
            const int ns = ::open(nsPath.constData(), O_RDONLY | O_CLOEXEC);
            // setns() moves just the calling thread, so the server and the other stations stay in
            // their own network and the change ends with the thread. The socket keeps the
            // namespace it was created in and can be used from the main thread afterwards.
            if (ns >= 0 && ::setns(ns, CLONE_NEWNET) == 0) {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                // On Linux the send timeout also bounds a blocking connect(), so a dead link ends
                // the thread after five seconds.
                const timeval limit = {5, 0};
                sockaddr_in to = {};
                to.sin_family = AF_INET;
                to.sin_port = htons(port);
                if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0
                    && ::inet_pton(AF_INET, host.constData(), &to.sin_addr) == 1
                    && ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0)
                    result = fd;
                else if (fd >= 0)
                    ::close(fd);
            }
            if (ns >= 0)
                ::close(ns);
            done = true;
        });
        // Waiting in the event loop instead of going straight to join() lets the server accept the
        // connection and send its greeting meanwhile.
        while (!done)
            QTest::qWait(5);
        inside.join();
        m_station = result;
        // The connect was blocking, but from here on the socket is not: nextLine() polls it, and a
        // blocking recv() would hold up the server that is to write the line.
        return result >= 0 && ::fcntl(result, F_SETFL, O_NONBLOCK) == 0;
    }

    bool send(const QString &text)
    {
        const QByteArray bytes = gbk::encode(text);
        // A partial send counts as a failure. MSG_NOSIGNAL turns writing to a closed connection
        // into an error result, where the default signal would end the test program.
        return ::send(m_station, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL)
               == bytes.size();
    }

    // The next line the station received (without CR LF), or a null text.
    QString nextLine()
    {
        QDeadlineTimer deadline(WaitMs);
        while (!m_in.contains("\r\n") && !deadline.hasExpired()) {
            char buffer[4096];
            // Nothing to read, an error and a closed connection are treated alike: the loop lets
            // events run and tries again until the deadline. Bytes of an unfinished line stay in
            // m_in for the next call.
            const ssize_t got = ::recv(m_station, buffer, sizeof buffer, 0);
            if (got > 0)
                m_in.append(buffer, got);
            else
                QTest::qWait(5);
        }
        return takeLine(m_in);
    }

    bool cut()
    {
        return ip({u"-n"_s, m_name, u"link"_s, u"set"_s, m_stationLink, u"down"_s}, nullptr);
    }

private:
    static bool ip(const QStringList &arguments, QString *why)
    {
        QProcess process;
        process.start(u"ip"_s, arguments);
        const bool ok = process.waitForFinished(10000)
                        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        // If `ip` cannot be started it has no error output, and errorString() holds the reason.
        // Both go into the text, which vanishedStationIsClosed() shows when it skips.
        if (!ok && why) {
            *why = u"ip "_s + arguments.join(u' ') + u": "_s
                   + QString::fromLocal8Bit(process.readAllStandardError()).trimmed()
                   + process.errorString();
        }
        return ok;
    }

    QString m_name;
    QString m_hostLink;
    QString m_stationLink;
    QString m_hostAddress;
    bool m_created = false;
    // The station's socket, owned by this object; -1 while there is none.
    int m_station = -1;
    QByteArray m_in;
};

} // namespace

class tst_SessionServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void greetingIsGbk();
    void loginAddsRowAndAnswers();
    void loginRefusals_data();
    void loginRefusals();
    void unusableTicketsAreRefused_data();
    void unusableTicketsAreRefused();
    void duplicateOnOpenConnectionIsClosedSilently();
    void staleNumberOfAnotherSlotRefusesNobody();
    void closeRemovesOnlyItsOwnRow();
    void reorderedRecordsAreFoundBySlot();
    void scoreReport_data();
    void scoreReport();
    void filesArriveWhole_data();
    void filesArriveWhole();
    void transfersInterleave();
    void linesOfConnectionsInterleave();
    void closeDuringTransferEndsIt();
    void refusedRequests_data();
    void refusedRequests();
    void missingFileAnnouncesNothing();
    void keyFileAfterHandIn();
    void dispatchHookRunsAfterLogin();
    void ticketsDifferingInCaseAreOneExaminee_data();
    void ticketsDifferingInCaseAreOneExaminee();
    void examineeSocketsKeepAlive();
    void vanishedStationIsClosed();
    void overlongLineIsDropped();
    void secondScoreReportAddsNoRow();
    void secondNumberOnOneConnection_data();
    void secondNumberOnOneConnection();
    void ticketsNameOnlyTheirOwnFiles_data();
    void ticketsNameOnlyTheirOwnFiles();
    void queueIsBoundedWhileStationDoesNotRead_data();
    void queueIsBoundedWhileStationDoesNotRead();
    void stationVanishingWithDataInFlightIsClosed_data();
    void stationVanishingWithDataInFlightIsClosed();
    void refusedLoginsAreLogged_data();
    void refusedLoginsAreLogged();
    void droppedLineNamesTheExaminee_data();
    void droppedLineNamesTheExaminee();

private:
    TestStation *station();
    // A station whose connection is under way; it is not waited for, as a refusal's box opens
    // as soon as the server has turned the station away.
    TestStation *connectingStation();
    QString dataList(const QString &name) const { return m_f.app->filePath(u"DATALIST/"_s + name); }
    // Writes the examinee's transfer list and the files it names; returns the list's lines.
    QStringList writePaper(const QString &ticket, const QList<QPair<QString, QByteArray>> &docs);
    QString appDir() const { return m_f.appDir(); }
    QStringList logLinesContaining(const QString &text) const;

    SessionFixture m_f;
    QList<std::shared_ptr<TestStation>> m_stations;
};

void tst_SessionServer::init()
{
    QVERIFY(m_f.start());
}

void tst_SessionServer::cleanup()
{
    m_stations.clear();
    m_f.stop();
}

TestStation *tst_SessionServer::connectingStation()
{
    auto s = std::make_shared<TestStation>();
    s->connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
    m_stations.append(s);
    return s.get();
}

TestStation *tst_SessionServer::station()
{
    auto s = std::make_shared<TestStation>();
    s->connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
    if (!s->waitForConnected())
        return nullptr;
    m_stations.append(s);
    return s.get();
}

QStringList tst_SessionServer::writePaper(const QString &ticket,
                                          const QList<QPair<QString, QByteArray>> &docs)
{
    QStringList lines{u"\\DATALIST\\"_s + ticket + u"_ask.txt"_s};
    testfiles::writeFile(dataList(ticket + u"_ASK.txt"_s), "1\t1\t5\t \t \t \t\r\n");
    testfiles::writeFile(dataList(ticket + u"_key.txt"_s), "A\r\n");
    for (const auto &[line, bytes] : docs) {
        lines.append(line);
        QString relative = line;
        testfiles::writeFile(m_f.bank->filePath(u"tkdata/"_s + relative.replace(u'\\', u'/')),
                             bytes);
    }
    testfiles::writeFile(dataList(ticket + u".txt"_s),
                         gbk::encode(lines.join(u"\r\n"_s) + u"\r\n"_s));
    return lines;
}

QStringList tst_SessionServer::logLinesContaining(const QString &text) const
{
    QStringList found;
    for (const QString &line : m_f.log) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

void tst_SessionServer::greetingIsGbk()
{
    QSignalSpy count(m_f.server.get(), &SessionServer::onlineCountChanged);
    TestStation *s = station();
    QVERIFY(s);
    const QByteArray greeting = gbk::encode(u"欢迎您连接服务器！"_s) + "\r\n";
    QCOMPARE(s->nextLine(), u"欢迎您连接服务器！"_s);
    // The greeting's bytes are its GBK text and CR LF, and nothing else came.
    QCOMPARE(s->bytesReceived(), greeting.size());
    QCOMPARE(m_f.server->onlineCount(), 1);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 1);
}

void tst_SessionServer::loginAddsRowAndAnswers()
{
    TestStation *a = station();
    TestStation *b = station();
    QVERIFY(a && b);
    // Two stations logging in at the same time each get their own row.
    QCOMPARE(a->nextLine(), u"欢迎您连接服务器！"_s);
    QCOMPARE(b->nextLine(), u"欢迎您连接服务器！"_s);
    QVERIFY(a->sendText(u"ZHUNKAOID|1001\r\n"_s));
    QVERIFY(b->sendText(u"ZHUNKAOID|1002\r\n"_s));
    QVERIFY(b->sendText(u"COMPUTERID|B07\r\n"_s));
    QVERIFY(a->sendText(u"COMPUTERID|A01\r\n"_s));
    QVERIFY(a->sendText(u"name|张三|extra\r\n"_s));
    QVERIFY(b->sendText(u"NAME|李四\r\n"_s));
    QCOMPARE(a->nextLine(), u"LOGINOK|0"_s);
    QCOMPARE(b->nextLine(), u"LOGINOK|1"_s);
    QCOMPARE(m_f.onlineCount(), 2);
    const QStringList rowA{u"A01"_s, u"1001"_s, u"张三"_s, u"0"_s, QString()};
    const QStringList rowB{u"B07"_s, u"1002"_s, u"李四"_s, u"1"_s, QString()};
    for (int col = 0; col < 5; ++col) {
        QCOMPARE(m_f.online(0, col), rowA.at(col));
        QCOMPARE(m_f.online(1, col), rowB.at(col));
    }
    QCOMPARE(m_f.server->slotTicket(0), u"1001"_s);
    QCOMPARE(m_f.server->slotName(1), u"李四"_s);
    QCOMPARE(m_f.server->slotRecord(0).identified, qint16(0));
    QVERIFY(m_f.log.contains(u"考生张三已经连接服务器."_s));
    QVERIFY(m_f.log.contains(u"考生李四已经连接服务器."_s));
}

void tst_SessionServer::loginRefusals_data()
{
    QTest::addColumn<bool>("handedIn");
    QTest::addColumn<QString>("reply");
    QTest::newRow("number in the online grid") << false << u"LOGINERROR|考生已登录"_s;
    QTest::newRow("number in the score grid") << true << u"LOGINERROR|考生已交卷"_s;
}

void tst_SessionServer::loginRefusals()
{
    QFETCH(bool, handedIn);
    QFETCH(QString, reply);
    TestStation *a = station();
    QVERIFY(a);
    QCOMPARE(login(*a, u"2001"_s, u"A01"_s, u"王五"_s), 0);
    TestStation *again = a;
    if (handedIn) {
        QVERIFY(a->sendText(u"UPFENSHU|88\t12,"_s));
        QTRY_COMPARE(m_f.scoreCount(), 1);
        a->disconnectFromServer();
        QTRY_COMPARE(m_f.onlineCount(), 0);
        again = station();
        QVERIFY(again);
        QCOMPARE(again->nextLine(), u"欢迎您连接服务器！"_s);
    }
    // The same number again, on the same connection or after handing in: refused with a
    // reason, and what follows in the arrival is dropped.
    QVERIFY(again->sendText(u"ZHUNKAOID|2001\r\nCOMPUTERID|X99\r\n"_s));
    QCOMPARE(again->nextLine(), reply);
    QTest::qWait(50);
    QCOMPARE(m_f.onlineCount(), handedIn ? 0 : 1);
    if (!handedIn)
        QCOMPARE(m_f.online(0, sessiongrids::MachineCol), u"A01"_s);
    QVERIFY(!again->closedByServer());
    QCOMPARE(m_f.server->onlineCount(), 1);
}

void tst_SessionServer::unusableTicketsAreRefused_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("backslash") << u"..\\..\\x"_s;
    QTest::newRow("slash") << u"a/b"_s;
    QTest::newRow("control character") << u"12\u000134"_s;
    QTest::newRow("tab") << u"12\t34"_s;
    // 250 digits and ".txt" would still fit the usual limit of 255 bytes for a file name, but with
    // "_ask.txt" it comes to 258.
    QTest::newRow("too long for a file name") << QString(250, u'9');
}

void tst_SessionServer::unusableTicketsAreRefused()
{
    QFETCH(QString, ticket);
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(s->nextLine(), u"欢迎您连接服务器！"_s);
    QVERIFY(s->sendText(u"ZHUNKAOID|"_s + ticket + u"\r\n"_s));
    QVERIFY(s->sendText(u"COMPUTERID|A01\r\n"_s));
    QVERIFY(s->sendText(u"NAME|赵六\r\n"_s));
    QCOMPARE(s->nextLine(), u"LOGINERROR|准考证号无效"_s);
    // No row, no login and nothing written but the refusal's log line; the connection stays for
    // the station to close.
    QTest::qWait(100);
    QVERIFY(nothingUntaken(*s));
    QCOMPARE(m_f.onlineCount(), 0);
    QCOMPARE(m_f.log,
             QStringList{u"连接（0号）以准考证号 "_s + ticket + u" 登录被拒绝：准考证号无效"_s});
    QCOMPARE(QDir(m_f.app->filePath(u"DATALIST"_s))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
    QVERIFY(!s->closedByServer());
    // A valid number on the same connection is still accepted.
    QVERIFY(s->sendText(u"ZHUNKAOID|3001\r\n"_s));
    QVERIFY(s->sendText(u"NAME|赵六\r\n"_s));
    QCOMPARE(s->nextLine(), u"LOGINOK|0"_s);
}

void tst_SessionServer::duplicateOnOpenConnectionIsClosedSilently()
{
    TestStation *a = station();
    QVERIFY(a);
    QCOMPARE(login(*a, u"4001"_s, u"A01"_s, u"甲"_s), 0);
    QCOMPARE(m_f.server->onlineCount(), 1);
    TestStation *b = station();
    QVERIFY(b);
    QCOMPARE(b->nextLine(), u"欢迎您连接服务器！"_s);
    QTRY_COMPARE(m_f.server->onlineCount(), 2);
    const qint64 before = b->bytesReceived();
    QVERIFY(b->sendText(u"ZHUNKAOID|4001\r\nCOMPUTERID|B02\r\nNAME|乙\r\n"_s));
    QTRY_VERIFY_WITH_TIMEOUT(b->closedByServer(), WaitMs);
    QCOMPARE(b->bytesReceived(), before);
    QCOMPARE(m_f.server->onlineCount(), 1);
    QCOMPARE(m_f.onlineCount(), 1);
    QCOMPARE(m_f.online(0, sessiongrids::MachineCol), u"A01"_s);
    QVERIFY(!m_f.server->isSlotOpen(1));
    QCOMPARE(m_f.server->slotRecord(1).identified, qint16(-1));
    // The first station is undisturbed.
    QVERIFY(a->sendText(u"FULFILLINCEPT|4001\r\n"_s));
    QTRY_VERIFY(m_f.log.contains(u"==> 考生甲已经成功接收试卷！"_s));
}

void tst_SessionServer::staleNumberOfAnotherSlotRefusesNobody()
{
    TestStation *a = station();
    QVERIFY(a);
    QCOMPARE(login(*a, u"4101"_s, u"A01"_s, u"甲"_s), 0);
    a->disconnectFromServer();
    QTRY_COMPARE(m_f.server->onlineCount(), 0);
    // A new station takes slot 0, which still remembers 4101, and has not logged in yet.
    TestStation *b = station();
    QVERIFY(b);
    QCOMPARE(b->nextLine(), u"欢迎您连接服务器！"_s);
    QCOMPARE(m_f.server->slotTicket(0), u"4101"_s);
    // The examinee of 4101 comes back through slot 1 and is admitted.
    TestStation *again = station();
    QVERIFY(again);
    QCOMPARE(login(*again, u"4101"_s, u"A01"_s, u"甲"_s), 1);
    QVERIFY(!again->closedByServer());
    QCOMPARE(m_f.server->onlineCount(), 2);
    QCOMPARE(m_f.onlineCount(), 1);
    // The station on slot 0 logs in with its own number.
    QVERIFY(b->sendText(u"ZHUNKAOID|4102\r\nNAME|乙\r\n"_s));
    QCOMPARE(b->nextLine(), u"LOGINOK|0"_s);
    QCOMPARE(m_f.onlineCount(), 2);
}

void tst_SessionServer::closeRemovesOnlyItsOwnRow()
{
    TestStation *a = station();
    TestStation *b = station();
    TestStation *c = station();
    QVERIFY(a && b && c);
    QCOMPARE(login(*a, u"7001"_s, u"A01"_s, u"同名"_s), 0);
    QCOMPARE(login(*b, u"7002"_s, u"A02"_s, u"同名"_s), 1);
    QCOMPARE(login(*c, u"7003"_s, u"A03"_s, u"别人"_s), 2);
    a->disconnectFromServer();
    QTRY_COMPARE(m_f.onlineCount(), 2);
    QCOMPARE(m_f.online(0, sessiongrids::TicketCol), u"7002"_s);
    QCOMPARE(m_f.online(1, sessiongrids::TicketCol), u"7003"_s);
    QCOMPARE(logLinesContaining(u"已断开连接"_s), QStringList{u"考生同名已断开连接。"_s});
    QCOMPARE(m_f.server->onlineCount(), 2);
    QCOMPARE(m_f.server->slotRecord(0).identified, qint16(-1));
    // The name and number stay with the slot after the close.
    QCOMPARE(m_f.server->slotTicket(0), u"7001"_s);

    // Rows found by slot, not by position: the other rows moved up and still act.
    QVERIFY(c->sendText(u"COMPUTERID|C33\r\n"_s));
    QTRY_COMPARE(m_f.online(1, sessiongrids::MachineCol), u"C33"_s);
    c->disconnectFromServer();
    b->disconnectFromServer();
    QTRY_COMPARE(m_f.onlineCount(), 0);
    QTRY_COMPARE(m_f.server->onlineCount(), 0);

    // Logging in again after the close: admitted again with a new row.
    TestStation *d = station();
    QVERIFY(d);
    QCOMPARE(login(*d, u"7001"_s, u"A09"_s, u"同名"_s), 0);
    QCOMPARE(m_f.onlineCount(), 1);
}

// A header click reorders the records; each line still acts on its own connection's record.
void tst_SessionServer::reorderedRecordsAreFoundBySlot()
{
    TestStation *a = station();
    TestStation *b = station();
    QVERIFY(a && b);
    QCOMPARE(login(*a, u"7101"_s, u"A01"_s, u"甲"_s), 0);
    QCOMPARE(login(*b, u"7102"_s, u"B01"_s, u"乙"_s), 1);
    m_f.server->records().reorderOnline({1, 0});
    QCOMPARE(m_f.online(0, sessiongrids::TicketCol), u"7102"_s);

    QVERIFY(a->sendText(u"COMPUTERID|A99\r\n"_s));
    QVERIFY(a->sendText(u"UPFENSHU|60\t4,"_s));
    QTRY_COMPARE(m_f.scoreCount(), 1);
    QCOMPARE(m_f.online(1, sessiongrids::MachineCol), u"A99"_s);
    QCOMPARE(m_f.online(0, sessiongrids::MachineCol), u"B01"_s);
    QCOMPARE(m_f.server->records().scores().at(0).cells(),
             (QStringList{u"A99"_s, u"7101"_s, u"甲"_s, u"0"_s, u"60"_s, u"4,"_s}));

    b->disconnectFromServer();
    QTRY_COMPARE(m_f.onlineCount(), 1);
    QCOMPARE(m_f.online(0, sessiongrids::TicketCol), u"7101"_s);
}

void tst_SessionServer::scoreReport_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("name");
    // The TAB parts the score from the wrong questions, whose closing comma is kept: "86", then
    // "12,40,". Without a TAB the whole text is the score and the record stays empty.
    QTest::newRow("score and wrong questions")
        << u"86\t12,40,"_s << u"86"_s << u"12,40,"_s << u"A05"_s << u"钱七"_s;
    QTest::newRow("score and tab only")
        << u"100\t"_s << u"100"_s << QString() << u"A05"_s << u"钱七"_s;
    QTest::newRow("no tab") << u"73"_s << u"73"_s << QString() << u"A05"_s << u"钱七"_s;
    // The station's own texts are copied as they are: a TAB in them moves no column.
    QTest::newRow("tab in machine ID and name")
        << u"91\t7,"_s << u"91"_s << u"7,"_s << u"A\t05"_s << u"钱\t七"_s;
}

void tst_SessionServer::scoreReport()
{
    QFETCH(QString, report);
    QFETCH(QString, score);
    QFETCH(QString, wrong);
    QFETCH(QString, machine);
    QFETCH(QString, name);
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"8001"_s, machine, name), 0);
    QVERIFY(s->sendText(u"UPFENSHU|"_s + report));
    QTRY_COMPARE(m_f.scoreCount(), 1);
    const QStringList row{machine, u"8001"_s, name, u"0"_s, score, wrong};
    for (int col = 0; col < 6; ++col)
        QCOMPARE(m_f.score(0, col), row.at(col));
    QVERIFY(m_f.log.contains(u"考生"_s + name + u"此次考试成绩为"_s + score + u"分"_s));
    // The online row stays until the station closes.
    QCOMPARE(m_f.onlineCount(), 1);
}

void tst_SessionServer::filesArriveWhole_data()
{
    QTest::addColumn<int>("size");
    // The sizes lie around the piece of 8192 bytes. 8192 and 16384 end exactly on a boundary, 8193
    // leaves a last piece of one byte, and 200000 makes 24 full pieces and 3392 bytes.
    QTest::newRow("one piece") << 8192;
    QTest::newRow("one piece and one byte") << 8193;
    QTest::newRow("two pieces") << 16384;
    QTest::newRow("small") << 300;
    QTest::newRow("many pieces") << 200000;
}

void tst_SessionServer::filesArriveWhole()
{
    QFETCH(int, size);
    const QByteArray doc = testfiles::pattern(size, size);
    const QStringList list = writePaper(u"9001"_s, {{u"abcdefg\\Q1.doc"_s, doc}});
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"9001"_s, u"A01"_s, u"孙八"_s), 0);

    // The transfer list as dispatch announces it, written in the programs' form.
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"\\datalist\\9001.txt"_s));
    QString name;
    QCOMPARE(pull(*s, &name), gbk::encode(list.join(u"\r\n"_s) + u"\r\n"_s));
    QCOMPARE(name, u"9001.txt"_s);
    // The paper index is written "_ASK" and asked for as "_ask".
    s->askList(list.at(0));
    QCOMPARE(pull(*s, &name), "1\t1\t5\t \t \t \t\r\n"_ba);
    QCOMPARE(name, u"9001_ask.txt"_s);
    s->askList(list.at(1));
    QCOMPARE(pull(*s, &name), doc);
    QCOMPARE(name, u"Q1.doc"_s);
    QCOMPARE(m_f.server->slotRecord(0).announcedSize, size);
    // Nothing follows the file: the next bytes are the reply to the next request.
    s->getAns();
    QCOMPARE(s->nextLine(), u"FILENAME|9001_key.txt"_s);
    QVERIFY(m_f.log.contains(u"正在向考生孙八发送答案文件！"_s));
}

void tst_SessionServer::transfersInterleave()
{
    // Two stations pull the same large document; each gets it whole from its own read position.
    const QByteArray doc = testfiles::pattern(3 * 1024 * 1024 + 17, 5);
    writePaper(u"1101"_s, {{u"shared1\\big.doc"_s, doc}});
    writePaper(u"1102"_s, {{u"shared1\\big.doc"_s, doc}});
    TestStation *a = station();
    TestStation *b = station();
    QVERIFY(a && b);
    QCOMPARE(login(*a, u"1101"_s, u"A01"_s, u"甲"_s), 0);
    QCOMPARE(login(*b, u"1102"_s, u"A02"_s, u"乙"_s), 1);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"DATALIST\\1101.txt"_s));
    QVERIFY(m_f.server->AnnounceFile(1, appDir() + u"DATALIST\\1102.txt"_s));
    pull(*a);
    pull(*b);
    // The stations ask for the document once both announcements are in.
    a->setOpenPlayOnAnnouncement(false);
    b->setOpenPlayOnAnnouncement(false);
    a->askList(u"shared1\\big.doc"_s);
    b->askList(u"shared1\\big.doc"_s);
    QCOMPARE(a->nextLine(), u"FILENAME|big.doc"_s);
    QCOMPARE(b->nextLine(), u"FILENAME|big.doc"_s);
    QCOMPARE(a->nextLine(), u"FILESIZE|"_s + QString::number(doc.size()));
    QCOMPARE(b->nextLine(), u"FILESIZE|"_s + QString::number(doc.size()));
    a->openPlay();
    b->openPlay();

    // When the first transfer completes, the other one is well under way: the pieces of the two
    // went out in turns.
    qint64 otherAtFirstEnd = -1;
    auto watch = [&](TestStation *self, TestStation *other) {
        connect(self, &TestStation::fileReceived, this, [&, other] {
            if (otherAtFirstEnd < 0)
                otherAtFirstEnd = other->currentFileBytes();
        });
    };
    watch(a, b);
    watch(b, a);
    QTRY_VERIFY_WITH_TIMEOUT(otherAtFirstEnd >= 0, 60000);
    QVERIFY2(otherAtFirstEnd > doc.size() / 4, qPrintable(QString::number(otherAtFirstEnd)));
    QVERIFY(otherAtFirstEnd < doc.size());
    QCOMPARE(a->nextFile().bytes, doc);
    QCOMPARE(b->nextFile().bytes, doc);
    QTest::qWait(50);
    QVERIFY(nothingUntaken(*a));
    QVERIFY(nothingUntaken(*b));
}

void tst_SessionServer::linesOfConnectionsInterleave()
{
    TestStation *a = station();
    TestStation *b = station();
    QVERIFY(a && b);
    QCOMPARE(login(*a, u"1201"_s, u"A01"_s, u"甲"_s), 0);
    QCOMPARE(login(*b, u"1202"_s, u"A02"_s, u"乙"_s), 1);
    QString many;
    for (int i = 0; i < 20; ++i)
        many += u"FULFILLINCEPT|x\r\n"_s;
    QVERIFY(a->sendText(many));
    QVERIFY(b->sendText(many));
    QTRY_COMPARE(logLinesContaining(u"==>"_s).size(), 40);
    // Each connection's lines are handled one per turn of the event loop, so neither
    // connection's twenty lines all come before the other's.
    const QStringList order = logLinesContaining(u"==>"_s);
    const qsizetype firstB = order.indexOf(u"==> 考生乙已经成功接收试卷！"_s);
    const qsizetype lastA = order.lastIndexOf(u"==> 考生甲已经成功接收试卷！"_s);
    // If one connection used up its queue first, the other's lines would start at index 20 and its
    // own would end at 19. An overlap means that the second one began before the first was done.
    QVERIFY2(firstB < lastA, qPrintable(order.join(u' ')));
}

void tst_SessionServer::closeDuringTransferEndsIt()
{
    const QByteArray doc = testfiles::pattern(2 * 1024 * 1024, 9);
    writePaper(u"1701"_s, {{u"abcdefg\\big.doc"_s, doc}});
    TestStation *a = station();
    QVERIFY(a);
    QCOMPARE(login(*a, u"1701"_s, u"A01"_s, u"冯二"_s), 0);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"DATALIST\\1701.txt"_s));
    pull(*a);
    a->setOpenPlayOnAnnouncement(false);
    a->askList(u"abcdefg\\big.doc"_s);
    QCOMPARE(a->nextLine(), u"FILENAME|big.doc"_s);
    a->nextLine();
    a->openPlay();
    QVERIFY(TestStation::waitUntil([&] { return a->currentFileBytes() >= 100000; }));
    a->disconnectFromServer();
    QTRY_COMPARE(m_f.server->onlineCount(), 0);
    QCOMPARE(m_f.onlineCount(), 0);
    QCOMPARE(logLinesContaining(u"已断开连接"_s), QStringList{u"考生冯二已断开连接。"_s});

    // The slot serves the next station from the start of the file.
    TestStation *b = station();
    QVERIFY(b);
    QCOMPARE(login(*b, u"1701"_s, u"A01"_s, u"冯二"_s), 0);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"DATALIST\\1701.txt"_s));
    pull(*b);
    b->askList(u"abcdefg\\big.doc"_s);
    QCOMPARE(pull(*b), doc);
}

void tst_SessionServer::refusedRequests_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("another examinee's index") << u"\\DATALIST\\1302_ask.txt"_s;
    QTest::newRow("another examinee's list") << u"\\DATALIST\\1302.txt"_s;
    // A listed request does not lead to the key, not even to the examinee's own. It is sent in
    // answer to getAns().
    QTest::newRow("own key file") << u"\\DATALIST\\1301_key.txt"_s;
    QTest::newRow("another examinee's document") << u"other12\\secret.doc"_s;
    QTest::newRow("parent folder") << u"..\\..\\etc\\passwd"_s;
    QTest::newRow("absolute path") << u"/etc/passwd"_s;
    // The file on disk would be found without regard to case, but the request is held against the
    // examinee's own list letter for letter.
    QTest::newRow("listed line with a different case") << u"ABCDEFG\\Q1.doc"_s;
}

void tst_SessionServer::refusedRequests()
{
    QFETCH(QString, line);
    const QStringList own = writePaper(u"1301"_s, {{u"abcdefg\\Q1.doc"_s, "own document"}});
    writePaper(u"1302"_s, {{u"other12\\secret.doc"_s, "other's document"}});
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"1301"_s, u"A01"_s, u"周九"_s), 0);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"\\DATALIST\\1301.txt"_s));
    pull(*s);
    m_f.log.clear();

    s->askList(line);
    // The request gets no announcement: the next bytes answer the next, listed request.
    s->askList(own.at(1));
    QCOMPARE(pull(*s), "own document"_ba);
    QCOMPARE(m_f.log.size(), 1);
    QVERIFY(m_f.log.at(0).contains(u"周九"_s));
    QVERIFY(m_f.log.at(0).contains(u"1301"_s));
    QVERIFY(m_f.log.at(0).contains(line));
}

void tst_SessionServer::missingFileAnnouncesNothing()
{
    const QStringList list = writePaper(u"1401"_s, {{u"abcdefg\\gone.doc"_s, "x"}});
    QVERIFY(QFile::remove(m_f.bank->filePath(u"tkdata/abcdefg/gone.doc"_s)));
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"1401"_s, u"A01"_s, u"吴十"_s), 0);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"\\DATALIST\\1401.txt"_s));
    pull(*s);
    m_f.log.clear();
    s->askList(list.at(1));
    s->askList(list.at(0));
    QCOMPARE(s->nextLine(), u"FILENAME|1401_ask.txt"_s);
    QCOMPARE(m_f.log.size(), 1);
    QVERIFY(m_f.log.at(0).contains(u"吴十"_s));
    QVERIFY(m_f.log.at(0).contains(u"abcdefg\\gone.doc"_s));
    // A missing file announced by dispatch: false, nothing sent.
    QVERIFY(!m_f.server->AnnounceFile(0, appDir() + u"\\DATALIST\\nobody.txt"_s));
    QCOMPARE(m_f.log.size(), 2);
}

void tst_SessionServer::keyFileAfterHandIn()
{
    writePaper(u"1501"_s, {});
    TestStation *stranger = station();
    QVERIFY(stranger);
    QCOMPARE(stranger->nextLine(), u"欢迎您连接服务器！"_s);
    // Without a login the key, or any file, is refused.
    stranger->askList(u"\\DATALIST\\1501_key.txt"_s);
    stranger->getAns();
    QTRY_COMPARE(m_f.log.size(), 2);
    QVERIFY(m_f.log.at(0).contains(u"1501_key.txt"_s));
    QVERIFY(m_f.log.at(1).contains(u"答案文件"_s));

    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"1501"_s, u"A01"_s, u"郑一"_s), 1);
    s->getAns();
    QString name;
    QCOMPARE(pull(*s, &name), "A\r\n"_ba);
    QCOMPARE(name, u"1501_key.txt"_s);
    QVERIFY(nothingUntaken(*stranger));
}

void tst_SessionServer::dispatchHookRunsAfterLogin()
{
    int calls = 0;
    m_f.server->setSendPaperHook([&] {
        ++calls;
        m_f.server->sendLine(1, u"KSTIME"_s, u"90"_s);
    });
    TestStation *early = station();
    QVERIFY(early);
    QCOMPARE(login(*early, u"1601"_s, u"A01"_s, u"甲"_s), 0);
    QCOMPARE(calls, 0);
    m_f.server->setAutoSendPaperFlag(-1);
    TestStation *late = station();
    QVERIFY(late);
    QCOMPARE(late->nextLine(), u"欢迎您连接服务器！"_s);
    QVERIFY(late->sendText(u"ZHUNKAOID|1602\r\nNAME|乙\r\n"_s));
    // The examinee hears "LOGINOK|" first, then what dispatch sends.
    QCOMPARE(late->nextLine(), u"LOGINOK|1"_s);
    QCOMPARE(late->nextLine(), u"KSTIME|90"_s);
    QCOMPARE(calls, 1);
    QVERIFY(nothingUntaken(*early));
}

void tst_SessionServer::ticketsDifferingInCaseAreOneExaminee_data()
{
    QTest::addColumn<bool>("handedIn");
    QTest::addColumn<bool>("sameConnection");
    // Empty: the connection is closed without a reply.
    QTest::addColumn<QString>("reply");
    QTest::newRow("online on another open connection") << false << false << QString();
    QTest::newRow("online, asked again on its own connection")
        << false << true << u"LOGINERROR|考生已登录"_s;
    QTest::newRow("handed in") << true << false << u"LOGINERROR|考生已交卷"_s;
}

void tst_SessionServer::ticketsDifferingInCaseAreOneExaminee()
{
    QFETCH(bool, handedIn);
    QFETCH(bool, sameConnection);
    QFETCH(QString, reply);
    writePaper(u"alice1"_s, {});
    TestStation *alice = station();
    QVERIFY(alice);
    QCOMPARE(login(*alice, u"alice1"_s, u"A01"_s, u"爱丽丝"_s), 0);
    if (handedIn) {
        QVERIFY(alice->sendText(u"UPFENSHU|90\t"_s));
        QTRY_COMPARE(m_f.scoreCount(), 1);
        alice->disconnectFromServer();
        QTRY_COMPARE(m_f.onlineCount(), 0);
    }
    TestStation *other = alice;
    if (!sameConnection) {
        other = station();
        QVERIFY(other);
        QCOMPARE(other->nextLine(), u"欢迎您连接服务器！"_s);
    }
    m_f.log.clear();
    const qint64 before = other->bytesReceived();
    QVERIFY(other->sendText(u"ZHUNKAOID|ALICE1\r\nCOMPUTERID|B02\r\nNAME|冒名\r\n"_s));
    if (reply.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(other->closedByServer(), WaitMs);
        QCOMPARE(other->bytesReceived(), before);
    } else {
        QCOMPARE(other->nextLine(), reply);
    }
    QTest::qWait(100);
    QCOMPARE(m_f.onlineCount(), handedIn ? 0 : 1);
    if (!handedIn) {
        QCOMPARE(m_f.online(0, sessiongrids::TicketCol), u"alice1"_s);
        QCOMPARE(m_f.online(0, sessiongrids::MachineCol), u"A01"_s);
        QCOMPARE(m_f.online(0, sessiongrids::NameCol), u"爱丽丝"_s);
    }
    QCOMPARE(m_f.scoreCount(), handedIn ? 1 : 0);
    QVERIFY(logLinesContaining(u"冒名"_s).isEmpty());
    if (other != alice && !reply.isEmpty()) {
        // The refused connection gets no key file.
        other->getAns();
        QTRY_COMPARE(logLinesContaining(u"未登录的连接"_s).size(), 1);
        QTest::qWait(100);
        QVERIFY(nothingUntaken(*other));
    }
}

void tst_SessionServer::examineeSocketsKeepAlive()
{
    TestStation *a = station();
    TestStation *b = station();
    TestStation *c = station();
    QVERIFY(a && b && c);
    QCOMPARE(login(*a, u"1801"_s, u"A01"_s, u"甲"_s), 0);
    QTRY_COMPARE(m_f.server->onlineCount(), 3);
    const QList<int> sockets = acceptedSockets(m_f.server->localPort());
    QCOMPARE(sockets.size(), 3);
    for (int fd : sockets) {
        QCOMPARE(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 20);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 5);
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 3);
        // Data that stays unacknowledged gives up after the same 35 seconds.
        QCOMPARE(socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 35000);
    }
}

void tst_SessionServer::vanishedStationIsClosed()
{
    StationNetwork network;
    QString why;
    if (!network.create(&why))
        QSKIP(qPrintable(u"no network namespace for a station of the test's own: "_s + why));
    // Short timings so that the test takes seconds: idle 1 s, then 2 probes 1 s apart.
    m_f.server->setKeepAlive({1, 1, 2});
    QVERIFY(network.connect(m_f.server->localPort()));
    QCOMPARE(network.nextLine(), u"欢迎您连接服务器！"_s);
    QVERIFY(network.send(u"ZHUNKAOID|1901\r\nCOMPUTERID|F01\r\nNAME|远方\r\n"_s));
    QCOMPARE(network.nextLine(), u"LOGINOK|0"_s);
    const QList<int> sockets = acceptedSockets(m_f.server->localPort());
    QCOMPARE(sockets.size(), 1);
    QCOMPARE(socketOption(sockets.at(0), IPPROTO_TCP, TCP_KEEPIDLE), 1);
    // A station that answers the probes keeps its connection.
    QTest::qWait(4000);
    QCOMPARE(m_f.onlineCount(), 1);
    QCOMPARE(m_f.server->onlineCount(), 1);

    QVERIFY(network.cut());
    QTRY_COMPARE_WITH_TIMEOUT(m_f.onlineCount(), 0, 20000);
    QCOMPARE(m_f.server->onlineCount(), 0);
    QVERIFY(!m_f.server->isSlotOpen(0));
    QCOMPARE(m_f.server->slotRecord(0).identified, qint16(-1));
    QCOMPARE(logLinesContaining(u"已断开连接"_s), QStringList{u"考生远方已断开连接。"_s});
    // The examinee is not locked out: at another station the same number is admitted.
    TestStation *again = station();
    QVERIFY(again);
    QCOMPARE(login(*again, u"1901"_s, u"F02"_s, u"远方"_s), 0);
}

void tst_SessionServer::overlongLineIsDropped()
{
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(s->nextLine(), u"欢迎您连接服务器！"_s);
    // 64 KB, more than one read of the socket takes.
    QVERIFY(s->sendText(u"ZHUNKAOID|2001\r\nNAME|"_s + QString(64 * 1024, u'长')
                        + u"\r\nNAME|李四\r\n"_s));
    QCOMPARE(s->nextLine(), u"LOGINOK|0"_s);
    QTest::qWait(100);
    QVERIFY(nothingUntaken(*s));
    QCOMPARE(m_f.onlineCount(), 1);
    QCOMPARE(m_f.online(0, sessiongrids::TicketCol), u"2001"_s);
    QCOMPARE(m_f.online(0, sessiongrids::NameCol), u"李四"_s);
    QCOMPARE(m_f.server->slotName(0), u"李四"_s);
    QCOMPARE(m_f.log,
             (QStringList{u"连接（0号）发来的一行超过4096字节，已丢弃！"_s,
                          u"考生李四已经连接服务器."_s}));
}

void tst_SessionServer::secondScoreReportAddsNoRow()
{
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"2101"_s, u"A07"_s, u"王五"_s), 0);
    QVERIFY(s->sendText(u"UPFENSHU|88\t3,"_s));
    QTRY_COMPARE(m_f.scoreCount(), 1);
    m_f.log.clear();
    QVERIFY(s->sendText(u"UPFENSHU|100\t"_s));
    QTRY_COMPARE(m_f.log.size(), 1);
    QCOMPARE(m_f.log.at(0), u"考生王五（准考证号 2101）已交卷，再次上报的成绩100分未予记录！"_s);
    QTest::qWait(50);
    QCOMPARE(m_f.scoreCount(), 1);
    QCOMPARE(m_f.score(0, sessiongrids::ScoreCol), u"88"_s);
    QCOMPARE(m_f.score(0, sessiongrids::WrongCol), u"3,"_s);
}

void tst_SessionServer::secondNumberOnOneConnection_data()
{
    QTest::addColumn<QString>("second");
    // Empty: the connection is closed without a reply.
    QTest::addColumn<QString>("reply");
    QTest::newRow("another number") << u"t2402"_s << QString();
    QTest::newRow("the same number") << u"t2401"_s << u"LOGINERROR|考生已登录"_s;
    QTest::newRow("the same number in other letter case")
        << u"T2401"_s << u"LOGINERROR|考生已登录"_s;
}

void tst_SessionServer::secondNumberOnOneConnection()
{
    QFETCH(QString, second);
    QFETCH(QString, reply);
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(login(*s, u"t2401"_s, u"A01"_s, u"甲"_s), 0);
    s->upFenshu(u"80"_s, u"3,"_s);
    QTRY_COMPARE(m_f.scoreCount(), 1);
    const qint64 before = s->bytesReceived();
    QVERIFY(s->sendLine(protocol::ZhunkaoId, second));
    if (reply.isEmpty()) {
        QVERIFY(s->waitForClosedByServer());
        QCOMPARE(s->bytesReceived(), before);
        // The connection went with its examinee's row; the second number got none.
        QTRY_COMPARE(m_f.server->onlineCount(), 0);
        QCOMPARE(m_f.onlineCount(), 0);
        QCOMPARE(logLinesContaining(u"已断开连接"_s), QStringList{u"考生甲已断开连接。"_s});
        // The examinee of the second number is not locked out.
        TestStation *owner = station();
        QVERIFY(owner);
        QCOMPARE(login(*owner, second, u"A02"_s, u"乙"_s), 0);
    } else {
        QCOMPARE(s->nextLine(), reply);
        // A second report on the connection is its own examinee's, who has one score already.
        s->upFenshu(u"95"_s, QString());
        QTRY_VERIFY(!logLinesContaining(u"未予记录"_s).isEmpty());
        QCOMPARE(m_f.onlineCount(), 1);
        QVERIFY(!s->closedByServer());
    }
    QCOMPARE(m_f.scoreCount(), 1);
    const QStringList row{u"A01"_s, u"t2401"_s, u"甲"_s, u"0"_s, u"80"_s, u"3,"_s};
    for (int col = 0; col < row.size(); ++col)
        QCOMPARE(m_f.score(0, col), row.at(col));
}

void tst_SessionServer::ticketsNameOnlyTheirOwnFiles_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the key file's name") << u"c1_key"_s << false;
    QTest::newRow("the paper index's name") << u"c1_ASK"_s << false;
    QTest::newRow("key in capitals") << u"c1_KEY"_s << false;
    QTest::newRow("ask in small letters") << u"c1_ask"_s << false;
    QTest::newRow("key without the underscore") << u"c1key"_s << true;
    QTest::newRow("_key inside the number") << u"c1_key2"_s << true;
    // The longest written name is the number and "_key.txt.part" (13 bytes): 255 bytes at most.
    QTest::newRow("242 bytes") << QString(242, u'7') << true;
    QTest::newRow("243 bytes") << QString(243, u'7') << false;
    // Names on disk are UTF-8: three bytes for each of these characters, two on the wire.
    QTest::newRow("80 characters of 3 bytes") << QString(80, u'考') << true;
    QTest::newRow("81 characters of 3 bytes") << QString(81, u'考') << false;
}

void tst_SessionServer::ticketsNameOnlyTheirOwnFiles()
{
    QFETCH(QString, ticket);
    QFETCH(bool, accepted);
    // The examinee whose files the number would name is in the exam.
    TestStation *c1 = station();
    QVERIFY(c1);
    QCOMPARE(login(*c1, u"c1"_s, u"A01"_s, u"甲"_s), 0);
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(s->nextLine(), u"欢迎您连接服务器！"_s);
    s->logIn(ticket, u"A02"_s, u"乙"_s);
    if (accepted) {
        QCOMPARE(s->waitForLoginOk(), 1);
        QCOMPARE(m_f.onlineCount(), 2);
        QCOMPARE(m_f.online(1, sessiongrids::TicketCol), ticket);
    } else {
        QCOMPARE(s->waitForLoginOk(), -1);
        QCOMPARE(s->loginError(), u"准考证号无效"_s);
        // No row: dispatch never writes files under this number.
        QCOMPARE(m_f.onlineCount(), 1);
        QVERIFY(!s->closedByServer());
    }
}

void tst_SessionServer::queueIsBoundedWhileStationDoesNotRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("resets");
    // 3000 requests ask for 24 MB or more, far more than the system's socket buffers hold; their
    // 51 KB reach the server as one arrival, so that no request is cut in two.
    QTest::newRow("file of less than a piece, then reading") << 8000 << false;
    QTest::newRow("file of one piece, then reading") << 8192 << false;
    QTest::newRow("file of three pieces, then reading") << 20000 << false;
    QTest::newRow("file of less than a piece, then a reset") << 8000 << true;
}

void tst_SessionServer::queueIsBoundedWhileStationDoesNotRead()
{
    QFETCH(int, size);
    QFETCH(bool, resets);
    constexpr int requests = 3000;
    const QByteArray doc = testfiles::pattern(size, size);
    const QStringList list = writePaper(u"2301"_s, {{u"abcdefg\\Q1.doc"_s, doc}});
    TestStation *s = station();
    TestStation *other = station();
    QVERIFY(s && other);
    QCOMPARE(login(*s, u"2301"_s, u"A01"_s, u"甲"_s), 0);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"DATALIST\\2301.txt"_s));
    pull(*s);
    s->setOpenPlayOnAnnouncement(false);
    s->setKeepFileBytes(false);
    s->askList(list.at(1));
    QCOMPARE(s->nextLine(), u"FILENAME|Q1.doc"_s);
    QCOMPARE(s->nextLine(), u"FILESIZE|"_s + QString::number(size));

    // What waits in the server for this station, looked at in every turn of the event loop.
    qint64 most = 0;
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] {
        most = std::max(most, m_f.server->queuedBytes(0));
    });
    sampler.start();
    s->setReading(false);
    const qint64 before = s->bytesReceived();
    QString asks;
    for (int i = 0; i < requests; ++i)
        asks += u"OPENPLAY|Q1.doc\r\n"_s;
    QVERIFY(s->sendText(asks));
    // The queue fills up to its bound and the server stops reading the station; another
    // station is served meanwhile.
    QVERIFY(TestStation::waitUntil([&] {
        return m_f.server->queuedBytes(0) > SessionConnection::MaxQueuedBytes - protocol::MaxPiece;
    }));
    QCOMPARE(login(*other, u"2302"_s, u"A02"_s, u"乙"_s), 1);
    QVERIFY2(most <= SessionConnection::MaxQueuedBytes, qPrintable(QString::number(most)));
    if (resets) {
        s->abort();
        QTRY_COMPARE_WITH_TIMEOUT(m_f.server->onlineCount(), 1, WaitMs);
        QVERIFY(!m_f.server->isSlotOpen(0));
        QCOMPARE(m_f.server->queuedBytes(0), 0);
    } else {
        // Reading again, the station gets every file it asked for, and nothing else.
        s->setReading(true);
        const qint64 expected = before + qint64(size) * requests;
        QVERIFY2(TestStation::waitUntil([&] { return s->bytesReceived() >= expected; }, 60000),
                 qPrintable(QString::number(s->bytesReceived() - before)));
        QCOMPARE(s->bytesReceived(), expected);
        QTRY_COMPARE(m_f.server->queuedBytes(0), 0);
    }
    QVERIFY2(most <= SessionConnection::MaxQueuedBytes, qPrintable(QString::number(most)));
}

void tst_SessionServer::stationVanishingWithDataInFlightIsClosed_data()
{
    QTest::addColumn<bool>("transfer");
    QTest::newRow("lines sent after the station vanished") << false;
    QTest::newRow("a transfer under way when the station vanished") << true;
}

void tst_SessionServer::stationVanishingWithDataInFlightIsClosed()
{
    QFETCH(bool, transfer);
    StationNetwork network;
    QString why;
    if (!network.create(&why))
        QSKIP(qPrintable(u"no network namespace for a station of the test's own: "_s + why));
    writePaper(u"2701"_s, {{u"abcdefg\\big.doc"_s, testfiles::pattern(4 * 1024 * 1024, 3)}});
    // Idle 1 s, then 2 probes 1 s apart: data unacknowledged for 3 s ends the connection too.
    m_f.server->setKeepAlive({1, 1, 2});
    QVERIFY(network.connect(m_f.server->localPort()));
    QCOMPARE(network.nextLine(), u"欢迎您连接服务器！"_s);
    QVERIFY(network.send(u"ZHUNKAOID|2701\r\nNAME|远方\r\n"_s));
    QCOMPARE(network.nextLine(), u"LOGINOK|0"_s);
    QVERIFY(m_f.server->AnnounceFile(0, appDir() + u"DATALIST\\2701.txt"_s));
    QCOMPARE(network.nextLine(), u"FILENAME|2701.txt"_s);
    if (transfer) {
        // The station asks for a large document and reads none of it.
        QVERIFY(network.send(u"ASKLIST|abcdefg\\big.doc\r\nOPENPLAY|big.doc\r\n"_s));
        QTRY_VERIFY(m_f.server->queuedBytes(0) > 0);
    }
    QVERIFY(network.cut());
    if (!transfer)
        QVERIFY(m_f.server->sendLine(0, u"KSTIME"_s, u"90"_s));
    QTRY_COMPARE_WITH_TIMEOUT(m_f.server->onlineCount(), 0, 20000);
    QCOMPARE(m_f.onlineCount(), 0);
    QVERIFY(!m_f.server->isSlotOpen(0));
    QCOMPARE(logLinesContaining(u"已断开连接"_s), QStringList{u"考生远方已断开连接。"_s});
}

void tst_SessionServer::refusedLoginsAreLogged_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("line");
    QTest::newRow("invalid") << int(Nobody) << u"a/b"_s
                             << u"连接（0号）以准考证号 a/b 登录被拒绝：准考证号无效"_s;
    QTest::newRow("online on another connection")
        << int(OnlineElsewhere) << u"2501"_s
        << u"连接（1号）以准考证号 2501 登录被拒绝：考生已在连接（0号）登录，连接已关闭"_s;
    QTest::newRow("online") << int(OnlineHere) << u"2501"_s
                            << u"连接（0号）以准考证号 2501 登录被拒绝：考生已登录"_s;
    QTest::newRow("handed in") << int(HandedIn) << u"2501"_s
                               << u"连接（0号）以准考证号 2501 登录被拒绝：考生已交卷"_s;
    QTest::newRow("second number on one connection")
        << int(OnlineHere) << u"2502"_s
        << u"连接（0号）以准考证号 2502 登录被拒绝：该连接已属考生甲（准考证号 2501），连接已关闭"_s;
}

void tst_SessionServer::refusedLoginsAreLogged()
{
    QFETCH(int, scene);
    QFETCH(QString, ticket);
    QFETCH(QString, line);
    TestStation *first = station();
    QVERIFY(first);
    TestStation *asker = first;
    if (scene != Nobody)
        QCOMPARE(login(*first, u"2501"_s, u"A01"_s, u"甲"_s), 0);
    if (scene == OnlineElsewhere) {
        asker = station();
        QVERIFY(asker);
    } else if (scene == HandedIn) {
        first->upFenshu(u"70"_s, QString());
        QTRY_COMPARE(m_f.scoreCount(), 1);
        first->disconnectFromServer();
        QTRY_COMPARE(m_f.server->onlineCount(), 0);
        asker = station();
        QVERIFY(asker);
    }
    m_f.log.clear();
    QVERIFY(asker->sendLine(protocol::ZhunkaoId, ticket));
    QTRY_VERIFY(!logLinesContaining(u"登录被拒绝"_s).isEmpty());
    QCOMPARE(logLinesContaining(u"登录被拒绝"_s), QStringList{line});
}

void tst_SessionServer::droppedLineNamesTheExaminee_data()
{
    // Whether an examinee logged in through the slot before and left.
    QTest::addColumn<bool>("slotUsedBefore");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::newRow("no number yet")
        << false << QString() << u"连接（0号）发来的一行超过4096字节，已丢弃！"_s;
    QTest::newRow("number accepted") << false << u"ZHUNKAOID|2601\r\n"_s
                                     << u"考生（准考证号 2601）发来的一行超过4096字节，已丢弃！"_s;
    // The name the slot still remembers is the previous examinee's, not this one's.
    QTest::newRow("number accepted on a slot used before")
        << true << u"ZHUNKAOID|2601\r\n"_s
        << u"考生（准考证号 2601）发来的一行超过4096字节，已丢弃！"_s;
    QTest::newRow("logged in") << false << u"ZHUNKAOID|2601\r\nNAME|李四\r\n"_s
                               << u"考生李四（准考证号 2601）发来的一行超过4096字节，已丢弃！"_s;
}

void tst_SessionServer::droppedLineNamesTheExaminee()
{
    QFETCH(bool, slotUsedBefore);
    QFETCH(QString, before);
    QFETCH(QString, line);
    if (slotUsedBefore) {
        TestStation *earlier = station();
        QVERIFY(earlier);
        QCOMPARE(login(*earlier, u"2600"_s, u"A01"_s, u"王五"_s), 0);
        earlier->disconnectFromServer();
        QTRY_COMPARE(m_f.server->onlineCount(), 0);
    }
    TestStation *s = station();
    QVERIFY(s);
    QCOMPARE(s->nextLine(), u"欢迎您连接服务器！"_s);
    if (!before.isEmpty()) {
        QVERIFY(s->sendText(before));
        QTRY_COMPARE(m_f.onlineCount(), 1);
        QTRY_VERIFY(!before.contains(u"NAME"_s) || m_f.log.contains(u"考生李四已经连接服务器."_s));
    }
    QVERIFY(s->sendText(u"NAME|"_s + QString(5000, u'x') + u"\r\n"_s));
    QTRY_VERIFY(!logLinesContaining(u"已丢弃"_s).isEmpty());
    QCOMPARE(logLinesContaining(u"已丢弃"_s), QStringList{line});
}

QTEST_GUILESS_MAIN(tst_SessionServer)
#include "tst_sessionserver.moc"
