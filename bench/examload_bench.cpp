// The same exam for many stations at once: the real server window with its paper settings in
// this process, on a port of its own and a bank of its own (150 questions of three types with
// their documents); a paper of 100 questions composed in the paper settings window; one process
// per station, each the real station window on a program folder of its own with its own office
// (headless), driven as an examinee drives it. Dispatch waits until every station is logged in.
//
// Prints: the time from dispatch to the last "FULFILLINCEPT|", the time from the last hand-in to
// the last score row, the server's longest event-loop stall, its peak memory, the raw loopback
// transfer of the same bytes (plain sockets in one child process) and the ratio, and the score
// rows lost or doubled. Asserts nothing; a station that gets stuck is named once its phase's
// time limit has passed, the run goes on without it, and it is killed at the end.
//   bench_examload [stations (default 30)]

#include "bench/examloadstation.h"
#include "bench/stallmeter.h"
#include "bench/typing.h"
#include "platform/dbconnection.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/office/wordapplication.h"
#include "platform/settingsstore.h"
#include "platform/treeview.h"
#include "platform/twips.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/composition/droplist.h"
#include "server/composition/form2.h"
#include "server/composition/papersettingshost.h"
#include "server/composition/selectiongrid.h"
#include "server/form1.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/sessiongrids.h"
#include "server/sessionserver.h"
#include "tools/samplebankwriter.h"
#include "tools/samplequestiondocuments.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int DefaultStations = 30;
constexpr int PerType = 50;
const QString Chapter = u"01-基础知识"_s;
const QStringList Types{u"单选题"_s, u"多选题"_s, u"判断题"_s};
// Questions drawn per type: 100 in all, one point each.
constexpr int Draw[] = {40, 30, 30};
const QString Title = u"期末考试"_s;

constexpr auto LoginLimit = 120s;
constexpr auto DispatchLimit = 300s;
constexpr auto AnswerLimit = 900s;
constexpr auto HandInLimit = 180s;
constexpr auto QuitLimit = 60s;

void print(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Runs the event loop until done() holds or the limit passes; false on the limit.
bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(5);
    if (!done())
        loop.exec();
    return done();
}

// The bank

SampleBank benchBank(const QDate &today)
{
    SampleBank bank;
    bank.levels = {u"不限"_s};
    bank.types = Types;
    bank.chapters = {Chapter};
    const QStringList single{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    const QStringList multiple{u"AC"_s, u"AB"_s, u"ACD"_s, u"BCE"_s};
    int n = 0;
    for (int t = 0; t < Types.size(); ++t) {
        for (int i = 0; i < PerType; ++i) {
            // The sample documents leave out every 23rd objective question: not in this bank.
            if (++n % 23 == 0)
                ++n;
            SampleQuestion q;
            q.id = n;
            q.chapter = Chapter;
            q.type = Types.at(t);
            q.difficulty = 1 + n % 5;
            q.level = bank.levels.first();
            q.paperName = u"2024年期末考试"_s;
            q.title = u"第%1题"_s.arg(n);
            q.preview = u"这是第%1题的内容预览。"_s.arg(n);
            q.fileName = n % 4 ? u"#q%1"_s.arg(n, 5, 10, QChar(u'0'))
                               : u"#tk00001\\q%1"_s.arg(n, 5, 10, QChar(u'0'));
            q.added = today.addDays(-n);
            q.author = u"张老师"_s;
            q.answer = t == 0   ? single.at(n % 4)
                       : t == 1 ? multiple.at(n % 4)
                                : (n % 2 ? u"对"_s : u"错"_s);
            bank.questions.append(q);
        }
    }
    return bank;
}

// The bank file and its documents; every question marked usable, as the bank check would.
bool writeBank(const QString &folder, QString *error)
{
    const SampleBank bank = benchBank(QDate::currentDate());
    const QString file = folder + u'/' + bankschema::fileName();
    if (!writeSampleDatabase(bank, file, defaultBankPassword(), error))
        return false;
    DbConnection db;
    if (!db.open(file, defaultBankPassword()) || !db.execute(u"UPDATE 数据表 SET 选取标志 = 1"_s)) {
        *error = u"cannot mark the questions usable"_s;
        return false;
    }
    office::WordApplication word;
    int written = 0;
    return writeSampleDocuments(word, bank, folder, &written, error);
}

// The paper settings, as the examiner makes them

void pick(DropList &list, int index)
{
    list.setCurrentIndex(index);
    emit list.activated(index);
}

void clickCell(Grid &grid, int row, int col)
{
    const QPoint topLeft(twips::toPixels(grid.colPos(col)), twips::toPixels(grid.rowPos(row)));
    const QPoint centre = topLeft
                          + QPoint(twips::toPixels(grid.colWidth(col)) / 2,
                                   twips::toPixels(grid.rowHeight(row)) / 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, centre));
}

// The chapter clicked in the tree, one row per type, one point per question, title, minutes,
// finished. Empty on success, else what went wrong.
QString composePaper(Form1 &main, Form2 &form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return u"the paper settings window is not shown"_s;
    TreeView::Node *node = form.Tree1->findNode(Chapter);
    if (!node)
        return u"the chapter is not in the tree"_s;
    form.Tree1->scrollToItem(node);
    QTest::mouseClick(form.Tree1->viewport(),
                      Qt::LeftButton,
                      {},
                      form.Tree1->visualItemRect(node).center());
    if (form.chapterText() != Chapter)
        return u"the tree click chose "_s + form.chapterText();
    for (int t = 0; t < Types.size(); ++t) {
        pick(*form.CTTX, form.CTTX->findText(Types.at(t)));
        if (form.CTTS->count() < Draw[t])
            return u"only %1 questions of %2"_s.arg(form.CTTS->count()).arg(Types.at(t));
        pick(*form.CTTS, Draw[t] - 1);
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    }
    for (int row = 1; row < form.Flex->rows(); ++row) {
        if (selectiongrid::isHeaderRow(*form.Flex, row))
            continue;
        clickCell(*form.Flex, row, selectiongrid::ColScore);
        if (!form.Combo2->isVisible())
            return u"no score editor on row %1"_s.arg(row);
        pick(*form.Combo2, form.Combo2->findText(u"1"_s));
    }
    typeInto(form.Text2, Title);
    typeInto(form.Text1, u"90"_s);
    QTest::mouseClick(form.command8, Qt::LeftButton);
    if (!main.paper())
        return u"the settings were not finished: 题数 "_s + form.lblTishu->text() + u", 总分 "_s
               + form.lblZongFen->text();
    return {};
}

// The stations

struct Station
{
    int number = 0;
    QString ticket;
    QString folder;
    QProcess process;
    QByteArray out;
    bool login = false;
    bool paper = false;
    bool started = false;
    bool answered = false;
    int shown = 0; // questions seen in the office's exam document
    QString score;
    QString failure;
    bool closed = false;
    QByteArray received; // the paper files as they arrived on the station

    QString state() const
    {
        if (!failure.isEmpty())
            return failure;
        if (process.state() == QProcess::NotRunning)
            return u"its process ended (exit code %1)"_s.arg(process.exitCode());
        if (closed)
            return u"closed by the server"_s;
        if (!score.isEmpty())
            return u"graded"_s;
        if (answered)
            return u"answered, not graded"_s;
        if (started)
            return u"answering"_s;
        if (paper)
            return u"paper complete, exam not started"_s;
        if (login)
            return u"logged in, paper incomplete"_s;
        return u"not logged in"_s;
    }
};

void readReports(Station &s)
{
    s.out += s.process.readAllStandardOutput();
    qsizetype end;
    while ((end = s.out.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(s.out.left(end));
        s.out.remove(0, end + 1);
        if (line == u"login"_s)
            s.login = true;
        else if (line == u"paper"_s)
            s.paper = true;
        else if (line == u"started"_s)
            s.started = true;
        else if (line.startsWith(u"answered "_s)) {
            s.answered = true;
            s.shown = line.section(u' ', 3, 3).toInt();
        } else if (line.startsWith(u"score "_s))
            s.score = line.mid(6);
        else if (line.startsWith(u"fail "_s))
            s.failure = line.mid(5);
        else if (line == u"closed"_s)
            s.closed = true;
    }
}

int countOf(const std::vector<std::unique_ptr<Station>> &stations,
            const std::function<bool(const Station &)> &holds)
{
    int n = 0;
    for (const auto &s : stations)
        n += holds(*s) ? 1 : 0;
    return n;
}

// Waits until every station that has not failed holds; names the stations that do not.
bool phase(const QString &name,
           std::vector<std::unique_ptr<Station>> &stations,
           const std::function<bool(const Station &)> &holds,
           std::chrono::milliseconds limit)
{
    const auto settled = [&](const Station &s) {
        return holds(s) || !s.failure.isEmpty() || s.process.state() == QProcess::NotRunning;
    };
    waitFor([&] { return countOf(stations, settled) == int(stations.size()); }, limit);
    bool all = true;
    for (const auto &s : stations) {
        if (holds(*s))
            continue;
        all = false;
        print(u"  station %1 (%2) did not get past \"%3\": %4"_s.arg(s->number).arg(s->ticket,
                                                                                    name,
                                                                                    s->state()));
        // The last words of its standard error.
        QFile log(s->folder + u".log"_s);
        if (log.open(QIODevice::ReadOnly)) {
            const QStringList lines
                = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
            for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - 3)))
                print(u"    "_s + line);
        }
    }
    return all;
}

// Everything the station's folder holds under DATALIST, in one piece; files counts them.
QByteArray receivedBytes(const QString &folder, int *files)
{
    QByteArray bytes;
    QDirIterator it(folder + u"/DATALIST"_s, QDir::Files, QDirIterator::Subdirectories);
    *files = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            bytes += file.readAll();
            ++*files;
        }
    }
    return bytes;
}

// The plain transfer of the same bytes

// Child role: `count` sockets, each reads an 8-byte length, then that many bytes, and answers
// with one byte.
int runPlainReceivers(quint16 port, int count)
{
    struct Receiver
    {
        QTcpSocket socket;
        qint64 expected = -1;
        qint64 got = 0;
    };
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<Receiver>();
        Receiver *p = r.get();
        QObject::connect(&p->socket, &QTcpSocket::readyRead, &p->socket, [p] {
            if (p->expected < 0) {
                if (p->socket.bytesAvailable() < 8)
                    return;
                p->expected = qFromBigEndian<qint64>(p->socket.read(8).constData());
            }
            p->got += p->socket.read(p->socket.bytesAvailable()).size();
            if (p->got == p->expected) {
                p->socket.write("k");
                p->expected = -2;
            }
        });
        QObject::connect(&p->socket, &QTcpSocket::disconnected, qApp, [&receivers] {
            for (const auto &r : receivers)
                if (r->socket.state() != QAbstractSocket::UnconnectedState)
                    return;
            QCoreApplication::quit();
        });
        p->socket.connectToHost(u"127.0.0.1"_s, port);
        receivers.push_back(std::move(r));
    }
    return QCoreApplication::exec();
}

// Sends each piece to one plain receiver in a child process; the time from the first byte sent
// to the last receipt, in ms, or -1.
double plainTransfer(const QList<QByteArray> &pieces)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return -1;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            sockets.emplace_back(socket);
    });
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--plain"_s,
                 QString::number(server.serverPort()),
                 QString::number(pieces.size())});
    if (!waitFor([&] { return sockets.size() == size_t(pieces.size()); }, 30s)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    int acknowledged = 0;
    for (const auto &socket : sockets)
        QObject::connect(socket.get(), &QTcpSocket::readyRead, socket.get(), [&, s = socket.get()] {
            acknowledged += int(s->readAll().size());
        });
    QElapsedTimer clock;
    clock.start();
    for (size_t i = 0; i < sockets.size(); ++i) {
        char length[8];
        qToBigEndian<qint64>(pieces.at(qsizetype(i)).size(), length);
        sockets[i]->write(length, 8);
        sockets[i]->write(pieces.at(qsizetype(i)));
    }
    const bool done = waitFor([&] { return acknowledged == pieces.size(); }, 60s);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    for (const auto &socket : sockets)
        socket->disconnectFromHost();
    if (!child.waitForFinished(10000))
        child.kill();
    return done ? ms : -1;
}

// Memory and processor

// Processor time this process used so far (user and system), in ms.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A "Vm..." value of this process in KiB, or -1.
qint64 statusKiB(const QByteArray &key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak over again from what the process holds now; false where the system cannot.
bool resetPeakMemory()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QString mib(qint64 kib)
{
    return kib < 0 ? u"n/a"_s : QString::number(double(kib) / 1024, 'f', 1) + u" MiB"_s;
}

QString ms(double value)
{
    return QString::number(value, 'f', 1) + u" ms"_s;
}

// The run

int runBench(int stationCount)
{
    QTemporaryDir dir;
    SettingsStore::setRootFolder(dir.filePath(u"settings"_s));
    dialogs::ScriptedResponder boxes;
    const QString bankFolder = dir.filePath(u"bank"_s);
    const QString program = dir.filePath(u"server"_s);
    QDir().mkpath(bankFolder);
    QDir().mkpath(program);

    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!writeBank(bankFolder, &error)) {
        print(u"cannot build the bank: "_s + error);
        return 1;
    }
    print(u"bank of %1 questions with their documents built in %2 s"_s.arg(PerType * Types.size())
              .arg(double(clock.elapsed()) / 1000, 0, 'f', 1));

    auto bank = std::make_unique<QuestionBank>();
    if (!bank->open(bankFolder + u'/' + bankschema::fileName())) {
        print(u"cannot open the bank: "_s + bank->lastError().text);
        return 1;
    }
    Form1::Options options;
    options.programFolder = program;
    options.port = 0;
    auto main = std::make_unique<Form1>(std::move(bank), bankFolder + u'\\', options);
    PaperSettingsHost host(*main);
    host.install();
    if (!main->Form_Load()) {
        print(u"the server window did not load"_s);
        return 1;
    }
    const QString composed = composePaper(*main, host.load());
    if (!composed.isEmpty()) {
        print(u"cannot compose the paper: "_s + composed);
        return 1;
    }
    const PaperValues &paper = *main->paper();
    print(u"paper \"%1\": %2 questions, %3 points, %4 minutes"_s.arg(paper.STtitle)
              .arg(paper.STnums)
              .arg(paper.STzongfen)
              .arg(paper.STtime));

    // The server's timeline, from its log and its score grid.
    QElapsedTimer timeline;
    timeline.start();
    int fulfilled = 0, handIns = 0, scoreLines = 0, refusedScores = 0, scoreRows = 0;
    qint64 lastFulfilled = 0, lastHandIn = 0, lastScoreRow = 0;
    QObject::connect(&main->sessionServer(),
                     &SessionServer::logLine,
                     main.get(),
                     [&](const QString &l) {
                         if (l.startsWith(u"==> 考生"_s) && l.endsWith(u"已经成功接收试卷！"_s)) {
                             ++fulfilled;
                             lastFulfilled = timeline.nsecsElapsed();
                         } else if (l.startsWith(u"正在向考生"_s)
                                    && l.endsWith(u"发送答案文件！"_s)) {
                             ++handIns;
                             lastHandIn = timeline.nsecsElapsed();
                         } else if (l.contains(u"此次考试成绩为"_s)) {
                             ++scoreLines;
                         } else if (l.contains(u"再次上报的成绩"_s)) {
                             ++refusedScores;
                         }
                     });
    const SessionRecords &records = main->sessionServer().records();
    QObject::connect(&records, &SessionRecords::scoresChanged, main.get(), [&] {
        scoreRows = int(records.scores().size());
        lastScoreRow = timeline.nsecsElapsed();
    });

    // The stations, each in a process of its own.
    std::vector<std::unique_ptr<Station>> stations;
    const quint16 port = main->sessionServer().localPort();
    const bool peakReset = resetPeakMemory();
    clock.restart();
    for (int i = 1; i <= stationCount; ++i) {
        auto s = std::make_unique<Station>();
        s->number = i;
        s->ticket = QString::number(20240000 + i);
        s->folder = dir.filePath(u"stations/%1"_s.arg(i, 2, 10, QChar(u'0')));
        QDir().mkpath(s->folder);
        Station *p = s.get();
        QObject::connect(&p->process, &QProcess::readyReadStandardOutput, &p->process, [p] {
            readReports(*p);
        });
        p->process.setStandardErrorFile(s->folder + u".log"_s);
        p->process.start(QCoreApplication::applicationFilePath(),
                         {u"--station"_s,
                          s->folder,
                          QString::number(port),
                          s->ticket,
                          u"考生%1"_s.arg(i)});
        stations.push_back(std::move(s));
    }
    // The stall is measured per phase: from the last process started (starting them is the
    // bench's own work) to the dispatch, and so on; reading what arrived on the stations between
    // the phases is left out.
    StallMeter loginStall;
    loginStall.start();
    // Every station closes its window (and with it its office); one that has not ended when
    // the time is up is killed.
    const auto stop = [&] {
        for (const auto &s : stations)
            s->process.write("quit\n");
        waitFor(
            [&] {
                return countOf(stations,
                               [](const Station &s) {
                                   return s.process.state() == QProcess::NotRunning;
                               })
                       == int(stations.size());
            },
            QuitLimit);
        for (const auto &s : stations) {
            if (s->process.state() != QProcess::NotRunning) {
                print(u"  station %1 did not end: killed"_s.arg(s->number));
                s->process.kill();
                s->process.waitForFinished();
            }
        }
    };

    // Dispatch only once every station is logged in: a login still under way would get its
    // "LOGINOK|" after the first announcement.
    phase(
        u"login"_s, stations, [](const Station &s) { return s.login; }, LoginLimit);
    waitFor(
        [&] {
            return main->Flex->rows() - 1
                   == countOf(stations, [](const Station &s) { return s.login; });
        },
        10s);
    const int loggedIn = main->Flex->rows() - 1;
    print(u"%1 of %2 stations logged in after %3 s"_s.arg(loggedIn)
              .arg(stationCount)
              .arg(double(clock.elapsed()) / 1000, 0, 'f', 1));
    if (loggedIn == 0) {
        stop();
        return 1;
    }
    const qint64 rssBeforeDispatch = statusKiB("VmRSS");

    loginStall.stop();
    StallMeter dispatchStall;
    dispatchStall.start();
    const double cpuBeforeDispatch = cpuMs();
    const qint64 dispatchAt = timeline.nsecsElapsed();
    main->QozRibbon1_ButtonClick(u"2"_s, QString());
    const qint64 dispatchReturned = timeline.nsecsElapsed();
    phase(
        u"paper"_s, stations, [](const Station &s) { return s.paper; }, DispatchLimit);
    waitFor([&] { return fulfilled >= loggedIn; }, 10s);
    dispatchStall.stop();
    const double dispatchCpu = cpuMs() - cpuBeforeDispatch;
    const double dispatchMs = double(lastFulfilled - dispatchAt) / 1e6;

    QList<QByteArray> pieces;
    qint64 paperBytes = 0;
    int paperFiles = 0;
    for (const auto &s : stations) {
        if (!s->paper)
            continue;
        s->received = receivedBytes(s->folder, &paperFiles);
        paperBytes += s->received.size();
        pieces.append(s->received);
    }

    // The examinees start when the examiner says so: every station has its paper.
    StallMeter answerStall;
    answerStall.start();
    for (const auto &s : stations) {
        if (s->paper)
            s->process.write("start\n");
    }
    phase(
        u"answered"_s, stations, [](const Station &s) { return s.answered; }, AnswerLimit);
    const int answered = countOf(stations, [](const Station &s) { return s.answered; });
    int fewestShown = paper.STnums;
    for (const auto &s : stations) {
        if (s->answered)
            fewestShown = std::min(fewestShown, s->shown);
    }
    print(u"%1 stations started and answered every question, %2 s after their processes started"_s
              .arg(answered)
              .arg(double(clock.elapsed()) / 1000, 0, 'f', 1));
    print(u"questions shown in the office, on the station that showed fewest: %1 of %2"_s
              .arg(fewestShown)
              .arg(paper.STnums));

    answerStall.stop();
    StallMeter handInStall;
    handInStall.start();
    const double cpuBeforeHandIn = cpuMs();
    for (const auto &s : stations) {
        if (s->answered)
            s->process.write("handin\n");
    }
    phase(
        u"graded"_s, stations, [](const Station &s) { return !s.score.isEmpty(); }, HandInLimit);
    waitFor([&] { return scoreRows >= answered; }, 10s);
    // Anything doubled would come right behind.
    waitFor([] { return false; }, 500ms);
    handInStall.stop();
    const double handInCpu = cpuMs() - cpuBeforeHandIn;
    const double handInMs = double(lastScoreRow - lastHandIn) / 1e6;
    const qint64 peak = statusKiB("VmHWM");

    // Score rows: one per station that handed in, its shown score.
    QHash<QString, int> rowsOfTicket;
    QHash<QString, QString> scoreOfTicket;
    for (int row = 1; row < main->Flex2->rows(); ++row) {
        const QString ticket = main->Flex2->textMatrix(row, sessiongrids::TicketCol);
        ++rowsOfTicket[ticket];
        scoreOfTicket.insert(ticket, main->Flex2->textMatrix(row, sessiongrids::ScoreCol));
    }
    int lost = 0, doubled = 0, mismatched = 0, moreBoxes = 0;
    for (const auto &s : stations) {
        if (!s->answered)
            continue;
        const int rows = rowsOfTicket.value(s->ticket);
        lost += rows == 0 ? 1 : 0;
        doubled += rows > 1 ? rows - 1 : 0;
        if (!s->score.isEmpty()) {
            const QString shown = s->score.section(u' ', 0, 0);
            // The hand-in question is the one box a station shows.
            if (s->score.section(u' ', 2, 2) != u"1"_s) {
                ++moreBoxes;
                print(u"  station %1: %2 boxes"_s.arg(s->number).arg(s->score.section(u' ', 2, 2)));
            }
            if (rows > 0 && shown != scoreOfTicket.value(s->ticket) + u"分"_s) {
                ++mismatched;
                print(u"  station %1: shows %2, score row %3"_s.arg(s->number)
                          .arg(shown, scoreOfTicket.value(s->ticket)));
            }
        }
    }
    stop();

    const double plainMs = plainTransfer(pieces);

    print(QString());
    print(u"stations %1, paper of %2 questions; %3 of paper files per station (%4 MB in all)"_s
              .arg(stationCount)
              .arg(paper.STnums)
              .arg(pieces.isEmpty()
                       ? u"-"_s
                       : QString::number(double(pieces.first().size()) / 1e3, 'f', 1) + u" kB"_s)
              .arg(double(paperBytes) / 1e6, 0, 'f', 1));
    print(
        u"dispatch to the last FULFILLINCEPT|:     %1 (%2 of %3 stations; the dispatch call itself %4)"_s
            .arg(ms(dispatchMs))
            .arg(fulfilled)
            .arg(loggedIn)
            .arg(ms(double(dispatchReturned - dispatchAt) / 1e6)));
    print(u"  of which the station's 50 ms pause before each start request: %1 files, %2"_s
              .arg(paperFiles)
              .arg(ms(paperFiles * 50.0)));
    print(u"raw loopback transfer of the same bytes: %1"_s.arg(plainMs < 0 ? u"failed"_s
                                                                           : ms(plainMs)));
    if (plainMs > 0) {
        const double beyondPauses = dispatchMs - paperFiles * 50.0;
        print(u"ratio dispatch / raw transfer: %1; without the stations' pauses (%2) %3"_s
                  .arg(dispatchMs / plainMs, 0, 'f', 1)
                  .arg(ms(beyondPauses))
                  .arg(beyondPauses / plainMs, 0, 'f', 1));
    }
    print(u"last hand-in to the last score row:      %1 (%2 hand-ins, %3 score rows)"_s
              .arg(ms(handInMs))
              .arg(handIns)
              .arg(scoreRows));
    const double longestStall = std::max({loginStall.longestMs(),
                                          dispatchStall.longestMs(),
                                          answerStall.longestMs(),
                                          handInStall.longestMs()});
    print(u"longest event-loop stall of the server:  %1; logins %2, dispatch %3, "
          "stations answering %4, hand-in %5"_s.arg(ms(longestStall),
                                                    ms(loginStall.longestMs()),
                                                    ms(dispatchStall.longestMs()),
                                                    ms(answerStall.longestMs()),
                                                    ms(handInStall.longestMs())));
    print(u"processor time of the server process:    dispatch phase %1, hand-in phase %2"_s
              .arg(ms(dispatchCpu), ms(handInCpu)));
    print(
        u"peak memory of the server (VmHWM):       %1 %2 (%3 before the dispatch)"_s.arg(mib(peak))
            .arg(peakReset ? u"from the first login on"_s : u"over the whole run"_s)
            .arg(mib(rssBeforeDispatch)));
    print(
        u"score rows: %1 for %2 stations that handed in; lost %3, doubled %4, refused repeats %5, "
        "not matching the station's own score %6"_s.arg(main->Flex2->rows() - 1)
            .arg(answered)
            .arg(lost)
            .arg(doubled)
            .arg(refusedScores)
            .arg(mismatched));
    print(u"score lines logged %1; boxes on the server %2; stations with boxes beyond the hand-in "
          "question %3"_s.arg(scoreLines)
              .arg(boxes.records().size())
              .arg(moreBoxes));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--plain") {
        QCoreApplication app(argc, argv);
        return runPlainReceivers(quint16(QByteArray(argv[2]).toUInt()), QByteArray(argv[3]).toInt());
    }
    QApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--station") {
        examload::StationRole role;
        role.programFolder = QString::fromLocal8Bit(argv[2]);
        role.port = quint16(QByteArray(argv[3]).toUInt());
        role.ticket = QString::fromLocal8Bit(argv[4]);
        role.name = QString::fromLocal8Bit(argv[5]);
        SettingsStore::setRootFolder(role.programFolder + u"/settings"_s);
        return examload::runStation(role);
    }
    const int stations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : DefaultStations;
    if (stations < 1 || stations > SessionServer::SlotCount) {
        std::fprintf(stderr, "stations: 1 to %d\n", SessionServer::SlotCount);
        return 2;
    }
    return runBench(stations);
}
