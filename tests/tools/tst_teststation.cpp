#include "tools/teststation/teststation.h"

#include "common/gbk.h"
#include "common/protocol.h"
#include "platform/dialogs.h"
#include "server/sessionserver.h"
#include "server/slotlimitbox.h"
#include "tools/teststation/testfiles.h"

#include "tests/server/sessionfixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

using testfiles::pattern;
using testfiles::writeFile;

// The test station against the real session server on a port of its own.
class tst_TestStation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_f.start());
        // The box the main window shows at a refusal.
        m_slotLimitBox = std::make_unique<SlotLimitBox>();
        connect(m_f.server.get(),
                &SessionServer::slotLimitRefused,
                m_slotLimitBox.get(),
                &SlotLimitBox::refused);
    }

    void cleanup()
    {
        m_f.stop();
        m_slotLimitBox.reset();
    }

    // The list is walked in order, each file arrives whole, then "FULFILLINCEPT|".
    void paperPullFollowsTheList()
    {
        const QByteArray index = "1\t1\t5\t \t \t \t\r\n";
        const QByteArray q1 = pattern(20000, 1);
        const QByteArray q2 = pattern(8193, 2);
        const QStringList list{u"\\DATALIST\\1001_ask.txt"_s, u"abcdefg\\Q1.doc"_s, u"Q2.doc"_s};
        const QByteArray listBytes = gbk::encode(list.join(u"\r\n"_s) + u"\r\n"_s);
        QVERIFY(writeFile(m_f.app->filePath(u"DATALIST/1001.txt"_s), listBytes));
        QVERIFY(writeFile(m_f.app->filePath(u"DATALIST/1001_ASK.txt"_s), index));
        QVERIFY(writeFile(m_f.bank->filePath(u"tkdata/abcdefg/Q1.doc"_s), q1));
        QVERIFY(writeFile(m_f.bank->filePath(u"tkdata/Q2.doc"_s), q2));

        TestStation station;
        station.logIn(u"1001"_s, u"A01"_s, u"张三"_s);
        station.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        QCOMPARE(station.waitForLoginOk(), 0);
        station.pullPaper();
        QVERIFY(m_f.server->AnnounceFile(0, m_f.app->path() + u"/DATALIST/1001.txt"_s));
        QVERIFY(station.waitForPaper());

        QCOMPARE(station.transferList(), list);
        const QList<std::pair<QString, QByteArray>> expected{{u"1001.txt"_s, listBytes},
                                                             {u"1001_ask.txt"_s, index},
                                                             {u"Q1.doc"_s, q1},
                                                             {u"Q2.doc"_s, q2}};
        QCOMPARE(station.files().size(), expected.size());
        for (const auto &[name, bytes] : expected) {
            const TestStation::File file = station.nextFile();
            QCOMPARE(file.name, name);
            QCOMPARE(file.size, bytes.size());
            QCOMPARE(file.bytes, bytes);
        }
        QTRY_VERIFY(m_f.log.contains(u"==> 考生张三已经成功接收试卷！"_s));
        // Taking the files took their announcements: nothing else came.
        QVERIFY(station.lines().isEmpty());
    }

    void fileEndsAtTheAnnouncedSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty: complete at once") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("a few thousand") << 5000;
        QTest::newRow("one full piece") << 8192;
    }

    // A line sent right after the file's bytes is a line, not part of the file.
    void fileEndsAtTheAnnouncedSize()
    {
        QFETCH(int, size);
        const QByteArray body = pattern(size, size);
        QVERIFY(writeFile(m_f.app->filePath(u"DATALIST/2001.txt"_s), body));
        TestStation station;
        station.setOpenPlayOnAnnouncement(false);
        station.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        station.logIn(u"2001"_s, u"A01"_s, u"李四"_s);
        QCOMPARE(station.waitForLoginOk(), 0);

        QVERIFY(m_f.server->AnnounceFile(0, m_f.app->path() + u"/DATALIST/2001.txt"_s));
        QVERIFY(TestStation::waitUntil(
            [&] { return station.isReceivingFile() || !station.files().isEmpty(); }));
        QCOMPARE(station.currentFile(), u"2001.txt"_s);
        // The file and the next line go out in the same turn of the server.
        m_f.server->SendFile(0);
        m_f.server->sendLine(0, protocol::KsTime, u"90"_s);

        const TestStation::File file = station.nextFile();
        QCOMPARE(file.name, u"2001.txt"_s);
        QCOMPARE(file.bytes, body);
        QCOMPARE(station.nextLine(), u"KSTIME|90"_s);
        QVERIFY(!station.isReceivingFile());
        QCOMPARE(station.bytesReceived(),
                 qint64(gbk::encode(protocol::Greeting).size() + 2 + 11 + 19
                        + QByteArray::number(size).size() + 11 + size + 11));
    }

    // "GETANS|000" and the "UPFENSHU|" line go without CR LF and are read as whole lines.
    void handInGetsTheKeyAndReportsTheScore()
    {
        QVERIFY(writeFile(m_f.app->filePath(u"DATALIST/3001_key.txt"_s), "A\r\nBC\r\n"));
        TestStation station;
        station.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        QVERIFY(station.waitForConnected());
        station.logIn(u"3001"_s, u"C07"_s, u"王五"_s);
        QCOMPARE(station.waitForLoginOk(), 0);
        station.getAns();
        const TestStation::File key = station.nextFile();
        QCOMPARE(key.name, u"3001_key.txt"_s);
        QCOMPARE(key.bytes, "A\r\nBC\r\n"_ba);
        station.upFenshu(u"86"_s, u"12,40,"_s);
        QTRY_COMPARE(m_f.scoreCount(), 1);
        const QStringList row{u"C07"_s, u"3001"_s, u"王五"_s, u"0"_s, u"86"_s, u"12,40,"_s};
        for (int col = 0; col < row.size(); ++col)
            QCOMPARE(m_f.score(0, col), row.at(col));
    }

    // A refused login answers -1 with the reason; a station the server closes sees the close.
    void refusedLogin()
    {
        TestStation first;
        first.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        first.logIn(u"4001"_s, u"A01"_s, u"赵六"_s);
        QCOMPARE(first.waitForLoginOk(), 0);
        first.upFenshu(u"90"_s, QString());
        QTRY_COMPARE(m_f.scoreCount(), 1);
        first.disconnectFromServer();
        QTRY_COMPARE(m_f.onlineCount(), 0);
        QVERIFY(!first.closedByServer());

        TestStation again;
        again.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        again.logIn(u"4001"_s, u"A01"_s, u"赵六"_s);
        QCOMPARE(again.waitForLoginOk(), -1);
        QCOMPARE(again.loginError(), u"考生已交卷"_s);

        TestStation holder;
        holder.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        holder.logIn(u"4002"_s, u"A02"_s, u"钱七"_s);
        QCOMPARE(holder.waitForLoginOk(), 1); // slot 0 holds the refused station
        TestStation duplicate;
        duplicate.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        duplicate.logIn(u"4002"_s, u"A03"_s, u"钱七"_s);
        QVERIFY(duplicate.waitForClosedByServer());
        QCOMPARE(duplicate.waitForLoginOk(100), -1);
        QVERIFY(duplicate.loginError().isEmpty());
    }

    // A station the full server turns away at once was still connected: the wait says so,
    // however soon the close followed.
    void stationTurnedAwayWasConnected()
    {
        dialogs::ScriptedResponder boxes;
        std::vector<std::unique_ptr<TestStation>> stations;
        for (int i = 0; i < SessionServer::SlotCount; ++i) {
            stations.push_back(std::make_unique<TestStation>());
            stations.back()->connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
            QVERIFY(stations.back()->waitForConnected());
        }
        QTRY_COMPARE(m_f.server->onlineCount(), 30);
        TestStation extra;
        extra.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        QVERIFY(extra.waitForConnected());
        QVERIFY(extra.waitForClosedByServer());
        QCOMPARE(extra.bytesReceived(), 0);
        QTRY_COMPARE(boxes.records().size(), 1);
    }

private:
    SessionFixture m_f;
    std::unique_ptr<SlotLimitBox> m_slotLimitBox;
};

QTEST_MAIN(tst_TestStation)
#include "tst_teststation.moc"
