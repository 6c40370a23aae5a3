/*
 * Drives a real station window against a scripted server in the same process and checks what the
 * examinee sees, what lies on disk and which lines the server got. init() makes the folder, then
 * the listening server; connectStation() then logs a station in, and each test goes on from there
 * by sending text or announcing files. A paper runs as a chain: its lines, the transfer list, one
 * request for each listed file not yet present, and a final FULFILLINCEPT. All of it moves in the
 * event loop, so results are awaited with the QTRY macros or a round trip.
 */
#include "client/stationlink.h"
#include "common/gbk.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "platform/tcpconnection.h"
#include "roundtrip.h"
#include "stationfixture.h"
#include "stationtestserver.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The ticket is part of the file names the station uses: 1001.txt, 1001_ask.txt, 1001_key.txt and
// the folder 1001_TKDATA. The names written out in the tests have to change along with it.
const QString kTicket = u"1001"_s;
// A line of the transfer list as the station gets it and sends it back after ASKLIST: a path from
// the program folder, with backslashes.
const QString kIndexLine = u"\\DATALIST\\1001_ask.txt"_s;

// The pattern repeats every 251 bytes, which does not divide the piece size of 8192: the second
// piece starts with 116 where the first starts with 0. A piece lost, doubled or out of place
// therefore changes the content, not just the length.
QByteArray filled(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

// Builds a transfer list in the form the station reads: GBK text with CR LF after each line, the
// last one included.
QByteArray listOf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += gbk::encode(line) + "\r\n";
    return bytes;
}

// Every file below `root` with its size, by path relative to it.
QMap<QString, qint64> filesBelow(const QString &root)
{
    QMap<QString, qint64> files;
    // Folders are not entered themselves, so one that is created or left empty does not show when
    // two of these maps are compared. Hidden files do show.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(QDir(root).relativeFilePath(it.filePath()), it.fileInfo().size());
    }
    return files;
}

} // namespace

class tst_StationLink : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    QString m_program;
    std::unique_ptr<StationTestServer> m_server;
    // Null until connectStation() has run, so window() must not be used before that.
    std::unique_ptr<StationWindow> m_station;

    QString path(const QString &relative) const { return m_program + u'/' + relative; }
    Ceping &window() { return *m_station->window; }

    // A loaded station connected to the test server, its login lines received.
    void connectStation(const QString &name = u"张三"_s)
    {
        m_station = std::make_unique<StationWindow>(m_program, m_server->port());
        QVERIFY(m_station->load());
        window().Text2->setText(u"127.0.0.1"_s);
        window().Text3->setText(name);
        window().Text4->setText(kTicket);
        QTest::mouseClick(window().XPButton1, Qt::LeftButton);
        QVERIFY(m_server->waitForStation());
        // One line each for the ticket, the computer and the name. A test that compares everything
        // sent later skips them with mid(3).
        QTRY_COMPARE(m_server->lines().size(), 3);
    }

    // The paper counts as received once the list has been walked to its end, with unusable lines
    // skipped. By then the files are on disk and can be compared without another wait.
    void waitForPaper() { QTRY_VERIFY(window().link().paperReceived()); }

private slots:
    void init()
    {
        m_dir.emplace();
        // Set before a station is made, so that the settings it reads and writes are those of this
        // test's folder.
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
        m_program = m_dir->filePath(u"station"_s);
        QVERIFY(QDir().mkpath(m_program));
        m_server = std::make_unique<StationTestServer>();
        // Listening comes before connectStation(), which hands the port of this server to the
        // station.
        QVERIFY(m_server->listen());
    }
    void cleanup()
    {
        // The station goes first, while its server is still there: a connection closed from the
        // other side makes it show a box and end, as serverClosingEndsTheProgram() checks. The
        // folder goes last, after the objects that work in it.
        m_station.reset();
        m_server.reset();
        m_dir.reset();
    }

    void loginLines()
    {
        connectStation();
        QCOMPARE(m_server->lines(),
                 QStringList({u"ZHUNKAOID|1001"_s, u"COMPUTERID|A01"_s, u"NAME|张三"_s}));
        QCOMPARE(window().LabelID->text(), u"张三"_s);
        // The login stops pending when its three lines are out. The panel stays until the server's
        // LOGINOK.
        QVERIFY(!window().link().loginPending());
        QVERIFY(window().loginFRM->isVisible());
    }

    // The server's text in one write, and cut in two writes at every byte (the station reads the
    // first part before the second is sent): the station shows the same. The last row is one
    // write of more than the station reads at once, with a paper line across that boundary.
    void serverText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("loginPanel");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("paper");
        QTest::addColumn<QString>("request");

        const QByteArray greeting = gbk::encode(u"欢迎您连接服务器！\r\n"_s);
        const QByteArray paperLines = gbk::encode(u"KSTIME|60\r\nKSNAME|期末测验\r\n"
                                                  "COUNTFENG|100\r\nSTND|中等\r\n"
                                                  "COUNTSTNUMBER|2\r\nSHOWFEN|1\r\n"_s);
        // The five labels in the order in which serverText() reads them: minutes, title, total,
        // difficulty, count. Before a paper the title label alone has a text.
        const QStringList noPaper{QString(), u"等待发卷..."_s, QString(), QString(), QString()};
        const QStringList paper{u"60"_s, u"期末测验"_s, u"100"_s, u"中等"_s, u"2"_s};
        const QString loggedIn = u"已经成功连接服务器！正在等服务器分发试卷！"_s;
        struct Case
        {
            const char *name;
            QByteArray text;
            QString status;
            bool loginPanel;
            QString box;
            QStringList paper;
            QString request;
        };
        const QList<Case> cases{
            {"greeting + LOGINOK", greeting + "LOGINOK|0\r\n", loggedIn, false, {}, noPaper, {}},
            {"greeting + LOGINERROR",
             greeting + gbk::encode(u"LOGINERROR|考生已交卷\r\n"_s),
             u"当前考生已经交卷，不能再考试！"_s,
             true,
             u"考生已交卷,登陆失败！"_s,
             noPaper,
             {}},
            {"greeting + LOGINOK + paper + announcement",
             greeting + "LOGINOK|0\r\n" + paperLines + "FILENAME|1001.txt\r\nFILESIZE|5\r\n",
             u"进入接收文件状态"_s,
             false,
             {},
             paper,
             u"OPENPLAY|1001.txt"_s},
        };
        for (const Case &c : cases) {
            // Cut 0 stands for one write, and every other value below the size for two. The first
            // case has 20 bytes of greeting and 11 of LOGINOK, so it gives 31 rows, with cuts
            // inside a two-byte character and between CR and LF among them.
            for (int cut = 0; cut < c.text.size(); ++cut) {
                const QByteArray name
                    = cut == 0 ? QByteArray(c.name) + ", one write"
                               : QByteArray(c.name) + ", cut at " + QByteArray::number(cut);
                QTest::newRow(name.constData())
                    << c.text << cut << c.status << c.loginPanel << c.box << c.paper << c.request;
            }
        }

        // 51 bytes before the title, 2 per character of it: "COUNTFENG|100" starts 5 bytes
        // before the end of the first read.
        const QString title(4068, u'题');
        const QByteArray long_ = greeting + "LOGINOK|0\r\nKSTIME|60\r\n"
                                 + gbk::encode(u"KSNAME|"_s + title + u"\r\n"_s)
                                 + "COUNTFENG|100\r\nSTND|x\r\n";
        // Guards the sum the row rests on: 20 bytes of greeting, two lines of 11, 7 for "KSNAME|",
        // 8136 for the title and 2 for its line end make 8187, five short of 8192. If the greeting
        // or the piece size changes, the title length has to follow, or the boundary no longer
        // falls inside the word.
        QCOMPARE(long_.indexOf("COUNTFENG"), protocol::MaxPiece - 5);
        QTest::newRow("word in lower case, one write")
            << greeting + "loginok|0\r\n"
            << 0 << loggedIn << false << QString() << noPaper << QString();
        // A refusal is final for its connection: the LOGINOK that came in the same read must
        // neither hide the login panel nor replace the status.
        QTest::newRow("LOGINERROR before a LOGINOK, one write")
            << greeting + gbk::encode(u"LOGINERROR|考生已登录\r\nLOGINOK|0\r\n"_s) << 0
            << u"当前考生已经交卷，不能再考试！"_s << true << u"考生已登录,登陆失败！"_s << noPaper
            << QString();
        // The count label stays empty here, as the text has no COUNTSTNUMBER line.
        QTest::newRow("paper line across the read limit")
            << long_ << 0 << loggedIn << false << QString()
            << QStringList{u"60"_s, title, u"100"_s, u"x"_s, QString()} << QString();
    }
    void serverText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, cut);
        QFETCH(QString, status);
        QFETCH(bool, loginPanel);
        QFETCH(QString, box);
        QFETCH(QStringList, paper);
        QFETCH(QString, request);

        dialogs::ScriptedResponder boxes;
        // The greeting is already part of each row's text, and no file may follow the start
        // request by itself: the station is to see the bytes of the row and nothing else.
        m_server->setGreeting(false);
        m_server->setAutoServe(false);
        connectStation();
        if (cut > 0) {
            const QByteArray first = text.left(cut);
            // What follows the last complete line is what the station must hold back. Cut at 25,
            // the 20 bytes of the greeting are a finished line and "LOGIN" is left; cut at 5,
            // there is no line end yet and all 5 bytes are left. A CR without its LF belongs to
            // the rest too.
            const qsizetype lastEnd = first.lastIndexOf("\r\n");
            const QByteArray unfinished = lastEnd < 0 ? first : first.mid(lastEnd + 2);
            m_server->sendBytes(first);
            QTRY_COMPARE(window().link().unfinishedLine(), unfinished);
            m_server->sendBytes(text.mid(cut));
        } else {
            m_server->sendBytes(text);
        }

        // The start request comes last in its row, from a timer after the size line, so it is
        // awaited before the labels are compared.
        if (!request.isEmpty())
            QTRY_VERIFY(m_server->lines().contains(request));
        if (!box.isEmpty()) {
            // A box comes with a refused login only, and the station then closes the connection
            // itself.
            QTRY_COMPARE(boxes.records().size(), 1);
            QCOMPARE(boxes.records()[0].text, box);
            QTRY_VERIFY(m_server->stationDisconnected());
        }
        QTRY_COMPARE(window().LabelCZ->text(), status);
        QTRY_COMPARE(window().loginFRM->isVisible(), loginPanel);
        // The extra parentheses keep the macro from taking the commas between the braces for
        // separators of its own arguments.
        QTRY_COMPARE((QStringList{window().lblKStime->text(),
                                  window().lblSJtitle->text(),
                                  window().lblSJzongfen->text(),
                                  window().lblSTND->text(),
                                  window().lblSTnums->text()}),
                     paper);
        // Checked after all the waits, so that a box opened while the text was being worked
        // through is caught as well.
        if (box.isEmpty())
            QVERIFY(boxes.records().isEmpty());
    }

    void loginRefused()
    {
        dialogs::ScriptedResponder boxes;
        connectStation();
        // The box repeats the reason from the server with ",登陆失败！" after it, while the status line
        // shows a fixed text. The refusal ends the connection but not the program.
        m_server->sendLine(u"LOGINERROR"_s, u"考生已登录"_s);
        QTRY_COMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"考生已登录,登陆失败！"_s);
        QCOMPARE(boxes.records()[0].title, u"Ombreltestee 2.0"_s);
        QCOMPARE(boxes.records()[0].icon(), int(dialogs::Information));
        QVERIFY(boxes.records()[0].systemModal());
        QCOMPARE(window().LabelCZ->text(), u"当前考生已经交卷，不能再考试！"_s);
        QTRY_VERIFY(m_server->stationDisconnected());
        QVERIFY(window().loginFRM->isVisible());
        QVERIFY(!m_station->ended);

        // The examinee can connect again.
        QTest::mouseClick(window().XPButton1, Qt::LeftButton);
        QTRY_COMPARE(m_server->lines().size(), 3);
        QCOMPARE(m_server->lines().first(), u"ZHUNKAOID|1001"_s);
    }

    void paperLinesFillThePanel()
    {
        connectStation();
        StationTestServer::Paper paper;
        paper.minutes = u"45"_s;
        paper.title = u"计算机基础"_s;
        paper.total = u"120"_s;
        paper.difficulty = u"较难"_s;
        paper.count = u"30"_s;
        paper.showFen = u"1"_s;
        m_server->addFile(kIndexLine, "index");
        m_server->dispatch(paper, u"1001.txt"_s, listOf({kIndexLine}));
        waitForPaper();
        QCOMPARE(window().lblKStime->text(), u"45"_s);
        QCOMPARE(window().lblSJtitle->text(), u"计算机基础"_s);
        QCOMPARE(window().lblSJzongfen->text(), u"120"_s);
        QCOMPARE(window().lblSTND->text(), u"较难"_s);
        QCOMPARE(window().lblSTnums->text(), u"30"_s);
        // SHOWFEN has no label in the panel, so its value is read from the link.
        QCOMPARE(window().link().showFenFlag(), 1);
        // A paper title that looks like markup is shown as it is.
        m_server->sendLine(u"KSNAME"_s, u"<b>期中</b>"_s);
        QTRY_COMPARE(window().lblSJtitle->text(), u"<b>期中</b>"_s);
        // text() returns the source string even when a label renders it as rich text, so the
        // comparison above would pass either way. The default format of a QLabel guesses from the
        // content and would take this title for markup.
        QCOMPARE(window().lblSJtitle->textFormat(), Qt::PlainText);
    }

    // The whole exchange for a paper whose list names only the paper index.
    void listWithTheIndexOnly()
    {
        connectStation();
        const QByteArray list = listOf({kIndexLine});
        // The third argument is the name the server announces. The station asks for 1001_ask.txt
        // as the list has it, but starts and saves the file under the announced spelling,
        // 1001_ASK.txt.
        m_server->addFile(kIndexLine, "1\tindex line\r\n", u"1001_ASK.txt"_s);
        m_server->dispatch({}, u"1001.txt"_s, list);
        waitForPaper();
        QCOMPARE(m_server->lines().mid(3),
                 QStringList({u"OPENPLAY|1001.txt"_s,
                              u"ASKLIST|\\DATALIST\\1001_ask.txt"_s,
                              u"OPENPLAY|1001_ASK.txt"_s,
                              u"FULFILLINCEPT|1001"_s}));
        QCOMPARE(readBytes(path(u"DATALIST/1001.txt"_s)), list);
        QCOMPARE(readBytes(path(u"DATALIST/1001_ASK.txt"_s)), QByteArray("1\tindex line\r\n"));
        QCOMPARE(window().LabelCZ->text(),
                 u"已经完成试题的接收,可以点击 开始考试 按钮开始考试了！"_s);
        QVERIFY(window().Command8->isEnabled());
        QCOMPARE(window().Command8->caption(), u"开始考试"_s);
        QCOMPARE(window().link().listPath(), u"\\DATALIST\\1001.txt"_s);
    }

    void threeDocumentsArePulledWhole()
    {
        connectStation();
        // The folder in front of a document goes into the request but not into the saved name: the
        // part after the last backslash lands in 1001_TKDATA. The sizes cover a piece and a
        // remainder (10000 is 8192 and 1808), less than a piece, and exactly one.
        const QStringList lines{kIndexLine,
                                u"abc1234\\Q0001.doc"_s,
                                u"Q0002.doc"_s,
                                u"xyz7654\\Q0003.doc"_s};
        m_server->addFile(lines[0], "index");
        m_server->addFile(lines[1], filled(10000));
        m_server->addFile(lines[2], filled(300));
        m_server->addFile(lines[3], filled(8192));
        QStringList statusAtRequest;
        // The status is noted at the moment each request arrives, because the next document
        // overwrites it. Entry 0 belongs to the index; the documents are counted from 0, so entry
        // 1 shows number 0.
        connect(m_server.get(), &StationTestServer::lineReceived, this, [&](const QString &line) {
            if (line.startsWith(u"ASKLIST|"_s))
                statusAtRequest.append(window().LabelCZ->text());
        });
        m_server->dispatch({}, u"1001.txt"_s, listOf(lines));
        waitForPaper();

        QCOMPARE(m_server->arguments(u"ASKLIST"_s), lines);
        QCOMPARE(statusAtRequest.size(), 4);
        QCOMPARE(statusAtRequest[1], u"正在接收第 0 个文件"_s);
        QCOMPARE(statusAtRequest[2], u"正在接收第 1 个文件"_s);
        QCOMPARE(statusAtRequest[3], u"正在接收第 2 个文件"_s);
        QCOMPARE(readBytes(path(u"DATALIST/1001_TKDATA/Q0001.doc"_s)), filled(10000));
        QCOMPARE(readBytes(path(u"DATALIST/1001_TKDATA/Q0002.doc"_s)), filled(300));
        QCOMPARE(readBytes(path(u"DATALIST/1001_TKDATA/Q0003.doc"_s)), filled(8192));
        QCOMPARE(m_server->arguments(u"FULFILLINCEPT"_s), QStringList{kTicket});
        // Nothing but the list and the index lies in DATALIST itself.
        QCOMPARE(QDir(path(u"DATALIST"_s)).entryList(QDir::Files),
                 QStringList({u"1001.txt"_s, u"1001_ask.txt"_s}));
    }

    void presentDocumentIsNeverRequested()
    {
        connectStation();
        // Partly there is there: a document is not checked for completeness.
        QVERIFY(writeBytes(path(u"DATALIST/1001_tkdata/q0002.DOC"_s), "part"));
        // Present in another spelling than the list has: names are matched without regard to
        // letter case, so neither the index nor Q0002.doc is asked for.
        QVERIFY(writeBytes(path(u"DATALIST/1001_ASK.txt"_s), "index"));
        const QStringList lines{kIndexLine, u"Q0001.doc"_s, u"Q0002.doc"_s};
        m_server->addFile(lines[1], "one");
        // Offered although it must not be fetched: a needless request would be answered, and would
        // then show in the list of requests and in the content of the old file.
        m_server->addFile(lines[2], "two");
        // The list alone, without the paper lines that would clear the folder.
        m_server->announce(u"1001.txt"_s, listOf(lines));
        waitForPaper();
        QCOMPARE(m_server->arguments(u"ASKLIST"_s), QStringList{u"Q0001.doc"_s});
        QCOMPARE(readBytes(path(u"DATALIST/1001_tkdata/q0002.DOC"_s)), QByteArray("part"));
    }

    void newPaperClearsOldFiles()
    {
        connectStation();
        QVERIFY(writeBytes(path(u"DATALIST/1001.txt"_s), "old list"));
        QVERIFY(writeBytes(path(u"DATALIST/1001_ask.TXT"_s), "old index"));
        QVERIFY(writeBytes(path(u"DATALIST/1001_TKDATA/old.doc"_s), "old"));
        QVERIFY(writeBytes(path(u"DATALIST/1002.txt"_s), "other examinee"));
        m_server->sendLine(u"KSNAME"_s, u"新试卷"_s);
        QTRY_COMPARE(window().lblSJtitle->text(), u"新试卷"_s);
        // Not awaited: once the title is on the label, the files must already be gone. Those of
        // ticket 1002 in the same folder are left alone.
        QCOMPARE(QDir(path(u"DATALIST"_s)).entryList(QDir::Files), QStringList{u"1002.txt"_s});
        QVERIFY(QDir(path(u"DATALIST/1001_TKDATA"_s)).exists());
        // The document folder is emptied but kept, ready for the new documents.
        QVERIFY(QDir(path(u"DATALIST/1001_TKDATA"_s)).isEmpty());
    }

    // Old paper files in two letter-case spellings: a new paper removes both, so that the list
    // walk fetches the new one instead of finding an old spelling present.
    void newPaperClearsEverySpelling_data()
    {
        QTest::addColumn<QStringList>("old");
        QTest::addColumn<QString>("documents"); // where the new document lands
        QTest::newRow("paper index")
            << QStringList{u"1001_ASK.txt"_s, u"1001_ask.txt"_s} << u"1001_TKDATA"_s;
        QTest::newRow("transfer list")
            << QStringList{u"1001.txt"_s, u"1001.TXT"_s} << u"1001_TKDATA"_s;
        QTest::newRow("key") << QStringList{u"1001_key.txt"_s, u"1001_KEY.TXT"_s}
                             << u"1001_TKDATA"_s;
        // With both spellings of the folder there, the new document is expected in the lower-case
        // one. The other may stay behind empty, which filesBelow() does not report.
        QTest::newRow("documents in two folders")
            << QStringList{u"1001_TKDATA/Q0001.doc"_s, u"1001_tkdata/q0001.DOC"_s}
            << u"1001_tkdata"_s;
    }
    void newPaperClearsEverySpelling()
    {
        QFETCH(QStringList, old);
        QFETCH(QString, documents);
        connectStation();
        for (const QString &file : old)
            QVERIFY(writeBytes(path(u"DATALIST/"_s + file), "old"));
        QVERIFY(writeBytes(path(u"DATALIST/1002_ask.txt"_s), "other examinee"));
        const QStringList lines{kIndexLine, u"Q0001.doc"_s};
        const QByteArray list = listOf(lines);
        m_server->addFile(lines[0], "new index", u"1001_ASK.txt"_s);
        m_server->addFile(lines[1], "new document");
        m_server->dispatch({}, u"1001.txt"_s, list);
        waitForPaper();
        QCOMPARE(m_server->arguments(u"ASKLIST"_s), lines);
        // The sizes tell new from old: each old file has the 3 bytes of "old", while "new index"
        // has 9 and "new document" 12. Another leftover spelling would be an extra entry and fail
        // the comparison too.
        const QMap<QString, qint64> expected{{u"1001.txt"_s, list.size()},
                                             {u"1001_ASK.txt"_s, 9},
                                             {u"1002_ask.txt"_s, 14},
                                             {documents + u"/Q0001.doc"_s, 12}};
        QCOMPARE(filesBelow(path(u"DATALIST"_s)), expected);
    }

    void newPaperCreatesTheDocumentFolder()
    {
        connectStation();
        // The title line is enough to create the folder; no list or document has been announced
        // yet.
        m_server->sendLine(u"KSNAME"_s, u"T"_s);
        QTRY_VERIFY(QFileInfo(path(u"DATALIST/1001_TKDATA"_s)).isDir());
    }

    void fileSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        // The sizes around 8192 show whether the end of a file is found when it falls just before,
        // on or just after the end of a piece. 40000 takes four full pieces and 7232 bytes more.
        QTest::newRow("one piece less one") << 8191;
        QTest::newRow("one piece") << 8192;
        QTest::newRow("one piece and one") << 8193;
        QTest::newRow("several pieces") << 40000;
    }
    void fileSizes()
    {
        QFETCH(int, size);
        connectStation();
        // For the sizes 0 and 1 the old text is the longer one, so any of it left behind would
        // show in the final comparison.
        QVERIFY(writeBytes(path(u"DATALIST/1001_ASK.txt"_s), "older and longer than the new one"));
        m_server->addFile(kIndexLine, filled(size), u"1001_ASK.txt"_s);
        m_server->dispatch({}, u"1001.txt"_s, listOf({kIndexLine}));
        waitForPaper();
        QCOMPARE(readBytes(path(u"DATALIST/1001_ASK.txt"_s)), filled(size));
        // An empty file is complete when announced: no start request for it.
        QCOMPARE(m_server->arguments(u"OPENPLAY"_s).size(), size == 0 ? 1 : 2);
        QVERIFY(!window().link().fileMode());
    }

    void bytesPastTheAnnouncedSizeAreReadAsLines()
    {
        connectStation();
        m_server->setAutoServe(false);
        m_server->announce(u"notes.txt"_s, "0123456789");
        QTRY_COMPARE(m_server->arguments(u"OPENPLAY"_s), QStringList{u"notes.txt"_s});
        // The first ten bytes complete the file, and the rest of the same write has to be read as
        // a line again.
        m_server->sendBytes("0123456789KSTIME|9\r\n");
        QTRY_COMPARE(window().lblKStime->text(), u"9"_s);
        QCOMPARE(readBytes(path(u"DATALIST/notes.txt"_s)), QByteArray("0123456789"));
    }

    // The rest of the read that brought "FILESIZE|" is neither text nor the file's; the file is
    // what comes after the start request.
    void nothingOfTheTextGoesIntoTheFile()
    {
        connectStation();
        m_server->setAutoServe(false);
        m_server->sendBytes("FILENAME|notes.txt\r\nFILESIZE|4\r\nKSTIME|9\r\nKSNA");
        QTRY_COMPARE(m_server->arguments(u"OPENPLAY"_s), QStringList{u"notes.txt"_s});
        // Had the rest of that read been kept, "KSNA" would be waiting here and the minutes would
        // show 9.
        QCOMPARE(window().link().unfinishedLine(), QByteArray());
        QCOMPARE(window().lblKStime->text(), QString());
        // The announced four bytes go to the file, and the line right behind them is text again.
        m_server->sendBytes("abcdKSTIME|7\r\n");
        QTRY_COMPARE(window().lblKStime->text(), u"7"_s);
        QCOMPARE(readBytes(path(u"DATALIST/notes.txt"_s)), QByteArray("abcd"));
    }

    void startRequestWaitsForTheTimer()
    {
        connectStation();
        m_server->setAutoServe(false);
        m_server->announce(u"1001.txt"_s, "x");
        QTRY_VERIFY(window().link().fileMode());
        // These two checks hold in the gap between entering file mode and sending the request. The
        // timer ends that gap, so nothing that takes time may be put before them.
        QVERIFY(window().Timer1->isActive());
        QVERIFY(m_server->arguments(u"OPENPLAY"_s).isEmpty());
        QTRY_COMPARE(m_server->arguments(u"OPENPLAY"_s), QStringList{u"1001.txt"_s});
        QVERIFY(!window().Timer1->isActive());
    }

    void listPathIsKeptFromTheFirstAnnouncement()
    {
        connectStation();
        m_server->addFile(kIndexLine, "index");
        m_server->dispatch({}, u"1001.txt"_s, listOf({kIndexLine}));
        waitForPaper();
        m_server->announce(u"second.txt"_s, "later file");
        QTRY_COMPARE(readBytes(path(u"DATALIST/second.txt"_s)), QByteArray("later file"));
        // The first walk sent one FULFILLINCEPT. After second.txt the station walks 1001.txt
        // again, finds the index present and reports a second time without another ASKLIST.
        QTRY_COMPARE(m_server->arguments(u"FULFILLINCEPT"_s).size(), 2);
        // A new paper removes the list the walk goes by; the walk keeps that path and so finds
        // nothing to do after the new list.
        m_server->dispatch({}, u"third.txt"_s, listOf({kIndexLine}));
        QTRY_COMPARE(readBytes(path(u"DATALIST/third.txt"_s)), listOf({kIndexLine}));
        // The counts below must not have grown. The round trip gives the station time to work
        // through everything sent before it, so that a wrong extra request would have arrived by
        // now.
        QVERIFY(!roundTrip(*m_server, window()).isEmpty());
        QCOMPARE(window().link().listPath(), u"\\DATALIST\\1001.txt"_s);
        QCOMPARE(m_server->arguments(u"FULFILLINCEPT"_s).size(), 2);
        QCOMPARE(m_server->arguments(u"ASKLIST"_s).size(), 1);
    }

    void keyFileStartsGrading()
    {
        connectStation();
        int graded = 0;
        window().setGradePaperHook([&] { ++graded; });
        // The name makes the difference: the ticket followed by "_key.txt" is taken as the key and
        // handed to grading, here the hook that counts the calls, while other files lead to a walk
        // of the list.
        m_server->announce(u"1001_key.txt"_s, "A\r\nB\r\n");
        QTRY_COMPARE(graded, 1);
        QCOMPARE(window().LabelCZ->text(), u"已接收标准答案,正在分析答案!"_s);
        QCOMPARE(readBytes(path(u"DATALIST/1001_key.txt"_s)), QByteArray("A\r\nB\r\n"));
        // No list walk after the key.
        QVERIFY(m_server->arguments(u"FULFILLINCEPT"_s).isEmpty());
        QVERIFY(m_server->arguments(u"ASKLIST"_s).isEmpty());
    }

    void connectionRefused()
    {
        const quint16 port = unusedPort();
        QVERIFY(port != 0);
        // A station of its own instead of connectStation(), which would wait for login lines that
        // cannot come. The port is one on which nothing is expected to listen.
        StationWindow station(m_program, port);
        QVERIFY(station.load());
        station.window->Text2->setText(u"127.0.0.1"_s);
        station.window->Text3->setText(u"王五"_s);
        QTest::mouseClick(station.window->XPButton1, Qt::LeftButton);
        QTRY_COMPARE(station.window->LabelCZ->text(),
                     u"未连接服务器，或服务器未启动，请稍候再试！"_s);
        QVERIFY(station.window->link().connection().isClosed());
        QVERIFY(station.window->loginFRM->isVisible());
    }

    void serverClosingEndsTheProgram()
    {
        dialogs::ScriptedResponder boxes;
        connectStation();
        // Put there after the login, to see whether closing the window removes it.
        QVERIFY(writeBytes(path(u"DATALIST/1001_ASK.txt"_s), "kept"));
        m_server->closeStation();
        QTRY_VERIFY(m_station->ended);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"服务器已关闭,请退出并重新连接。"_s);
        QCOMPARE(boxes.records()[0].title, u"Ombreltestee 2.0"_s);
        QVERIFY(boxes.records()[0].systemModal());
        // The shut-down steps do not run, also when the window goes away afterwards.
        window().close();
        // The surviving index and the missing TestLeft entry are the signs that those steps were
        // left out.
        QCOMPARE(readBytes(path(u"DATALIST/1001_ASK.txt"_s)), QByteArray("kept"));
        QVERIFY(SettingsStore().getSetting(u"setting"_s, u"TestLeft"_s).isEmpty());
    }

    void hostileFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::newRow("parent") << u"../x"_s << u"4"_s;
        QTest::newRow("parent alone") << u".."_s << u"4"_s;
        QTest::newRow("backslash") << u"a\\b"_s << u"4"_s;
        QTest::newRow("slash") << u"sub/x"_s << u"4"_s;
        // A placeholder for a path in the temporary folder. Qt Test calls this function before
        // init(), when m_dir holds no folder, so the test itself fills in the path.
        QTest::newRow("absolute") << u"<victim>"_s << u"4"_s;
        QTest::newRow("empty") << QString() << u"4"_s;
        // The literal operator passes on the length, so the zero character is inside the name and
        // does not end it.
        QTest::newRow("nul") << u"a\u0000b"_s << u"4"_s;
        QTest::newRow("too long") << QString(256, u'n') << u"4"_s;
        // Longer than two full reads of 8192 bytes, so the line has to be put together from at
        // least three before the name can be refused.
        QTest::newRow("far too long") << QString(20000, u'n') << u"4"_s;
        QTest::newRow("negative size") << u"fine.txt"_s << u"-1"_s;
        QTest::newRow("size not a number") << u"fine.txt"_s << u"4x"_s;
    }
    void hostileFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        if (name == u"<victim>"_s)
            name = m_dir->filePath(u"victim"_s);
        connectStation();
        QVERIFY(writeBytes(m_dir->filePath(u"victim"_s), "victim"));
        QVERIFY(writeBytes(m_dir->filePath(u"x"_s), "x"));
        QVERIFY(writeBytes(path(u"DATALIST/fine.txt"_s), "old"));
        // Taken after the login and after the test's own files are written, so that whatever
        // differs later comes from the announcement. It covers the whole temporary folder, not
        // just the station's part, to catch a file written outside.
        const QMap<QString, qint64> before = filesBelow(m_dir->path());

        m_server->setAutoServe(false);
        m_server->sendText(u"FILENAME|"_s + name + u"\r\nFILESIZE|"_s + size + u"\r\n"_s);
        const QString refused = u"服务器发来的文件名或文件大小不可用，已拒绝接收："_s;
        QTRY_VERIFY(window().LabelCZ->text().startsWith(refused));
        // A name is shown only as long as the status line can hold it.
        QVERIFY(window().LabelCZ->text().size() <= refused.size() + 32);
        // Lets the station finish with the announcement before the checks that nothing has
        // started: no file mode, no running timer, no start request.
        QVERIFY(!roundTrip(*m_server, window()).isEmpty());
        QVERIFY(!window().link().fileMode());
        QVERIFY(!window().Timer1->isActive());
        QVERIFY(m_server->arguments(u"OPENPLAY"_s).isEmpty());
        // Stray bytes are no file: they end as a line without "|".
        m_server->sendBytes("abcd\r\n");
        QVERIFY(!roundTrip(*m_server, window()).isEmpty());
        // Apart from a refused size of a plain name (whose old file the announced name removed),
        // nothing changed anywhere.
        QMap<QString, qint64> after = filesBelow(m_dir->path());
        // The entry put back has the 3 bytes of "old". In the rows with another name fine.txt must
        // still be there, and nothing is added.
        if (name == u"fine.txt"_s)
            after.insert(u"station/DATALIST/fine.txt"_s, 3);
        QCOMPARE(after, before);

        // The station still takes a proper file afterwards.
        m_server->setAutoServe(true);
        m_server->announce(u"good.txt"_s, "good");
        QTRY_COMPARE(readBytes(path(u"DATALIST/good.txt"_s)), QByteArray("good"));
    }

    void hostileListLinesAreSkipped()
    {
        connectStation();
        // The second line has no backslash, so all of it is the name, and its slashes make that
        // unusable. The third is reduced to evil.doc, although the request repeats the whole line.
        const QStringList lines{kIndexLine, u"abc/../../x.doc"_s, u"..\\..\\evil.doc"_s};
        m_server->addFile(lines[0], "index");
        m_server->addFile(lines[2], "doc");
        m_server->dispatch({}, u"1001.txt"_s, listOf(lines));
        waitForPaper();
        // The line with a separator after its last "\" is skipped; the other is a plain name
        // after its last "\" and lands in the document folder.
        QCOMPARE(m_server->arguments(u"ASKLIST"_s), QStringList({lines[0], lines[2]}));
        QCOMPARE(readBytes(path(u"DATALIST/1001_TKDATA/evil.doc"_s)), QByteArray("doc"));
        QVERIFY(!QFile::exists(m_dir->filePath(u"evil.doc"_s)));
        QVERIFY(!QFile::exists(m_dir->filePath(u"x.doc"_s)));
        // The reception is over, but not complete: the examinee is told how many are missing.
        QCOMPARE(m_server->arguments(u"FULFILLINCEPT"_s), QStringList{kTicket});
        // The skipped line is the one file counted here, out of three on the list. FULFILLINCEPT
        // is sent all the same, so the status line is where the gap shows.
        QCOMPARE(window().LabelCZ->text(),
                 u"试题接收结束，但有 1 个文件因名称不可用未能接收，请联系监考老师！"_s);
    }
};

QTEST_MAIN(tst_StationLink)
#include "tst_stationlink.moc"
