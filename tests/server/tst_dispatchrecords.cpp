// The dispatch's walk over the online records of a real session server, without any window: which
// records are served, what they are sent and how they are marked.

#include "server/paperdispatch.h"

#include "common/protocol.h"
#include "server/sessionserver.h"
#include "tools/teststation/testfiles.h"
#include "tools/teststation/teststation.h"

#include "sessionfixture.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const PaperValues Values{45, u"期中考试"_s, 12, u"中等"_s, 3, 1};
const QStringList DataLines{u"KSTIME|45"_s,
                            u"KSNAME|期中考试"_s,
                            u"COUNTFENG|12"_s,
                            u"STND|中等"_s,
                            u"COUNTSTNUMBER|3"_s,
                            u"SHOWFEN|1"_s};
// A line the test sends itself once the dispatch is done: whatever the dispatch sent to that
// station (announcing no file) comes before it.
const QString Probe = u"PROBE|1"_s;

} // namespace

class tst_DispatchRecords : public QObject
{
    Q_OBJECT

    SessionFixture m_f;
    std::vector<std::unique_ptr<TestStation>> m_stations;

    TestStation *loggedIn(const QString &ticket, const QString &name)
    {
        auto s = std::make_unique<TestStation>();
        s->logIn(ticket, u"PC"_s, name);
        s->connectToServer(u"127.0.0.1"_s, m_f.port());
        if (s->waitForLoginOk() < 0)
            return nullptr;
        m_stations.push_back(std::move(s));
        return m_stations.back().get();
    }

    // The lines a station got up to the probe, the probe left out.
    QStringList linesUpToProbe(TestStation &s, int slot)
    {
        if (!m_f.server->sendLine(slot, u"PROBE"_s, u"1"_s))
            return {u"<probe not sent>"_s};
        QStringList got;
        for (QString line = s.nextLine(); line != Probe; line = s.nextLine()) {
            if (line.isNull())
                return got << u"<no probe>"_s;
            got.append(line);
        }
        return got;
    }

    QList<bool> servedMarks() const
    {
        QList<bool> marks;
        for (const OnlineRecord &record : m_f.server->records().online())
            marks.append(record.served);
        return marks;
    }

private slots:
    void init()
    {
        QVERIFY(m_f.start());
        m_stations.clear();
    }
    void cleanup()
    {
        m_stations.clear();
        m_f.stop();
    }

    // The first record already served, a record whose connection is gone: only the second
    // examinee gets the data lines and the announcement of its own transfer list.
    void servesOnlyUnservedOpenRecords()
    {
        TestStation *first = loggedIn(u"1001"_s, u"张三"_s);
        TestStation *second = loggedIn(u"1002"_s, u"李四"_s);
        QVERIFY(first && second);
        // The announcement is not answered: the list's bytes are not taken for lines.
        second->setOpenPlayOnAnnouncement(false);
        SessionRecords &records = m_f.server->records();
        QVERIFY(records.markServed(0, u"1001"_s));
        records.addOnline(7, u"1009"_s);

        QList<int> madeFor;
        qint32 curSlot = -1;
        const auto makePaper = [&] {
            madeFor.append(curSlot);
            const QString ticket = m_f.server->slotTicket(curSlot);
            testfiles::writeFile(m_f.app->filePath(u"DATALIST/"_s + ticket + u".txt"_s),
                                 "\\DATALIST\\x_ask.txt\r\n");
            return PaperOutcome::made();
        };
        QStringList log;
        paperdispatch::sendPaper(*m_f.server, Values, curSlot, makePaper, [&](const QString &l) {
            log.append(l);
        });

        QCOMPARE(madeFor, QList<int>{1});
        QStringList got;
        for (int i = 0; i < 8; ++i)
            got.append(second->nextLine());
        QCOMPARE(got, (DataLines + QStringList{u"FILENAME|1002.txt"_s, u"FILESIZE|21"_s}));
        QCOMPARE(linesUpToProbe(*first, 0), QStringList());
        QCOMPARE(servedMarks(), (QList<bool>{true, true, false}));
        QCOMPARE(log, QStringList{u"正在向用户李四发送试卷！"_s});
    }

    // Files that were not made: no announcement, no mark, so that the next dispatch tries again.
    void unmadePaperLeavesTheRecordUnserved_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("logged");
        QTest::newRow("not made") << false << u"没有为考生张三（准考证号 1001）生成试卷！"_s;
        QTest::newRow("failed") << true
                                << u"考生张三（准考证号 1001）的试卷文件x.txt无法写入：满了"_s;
    }
    void unmadePaperLeavesTheRecordUnserved()
    {
        QFETCH(bool, failed);
        QFETCH(QString, logged);
        TestStation *s = loggedIn(u"1001"_s, u"张三"_s);
        QVERIFY(s);
        qint32 curSlot = -1;
        QStringList log;
        paperdispatch::sendPaper(
            *m_f.server,
            Values,
            curSlot,
            [&] {
                return failed ? PaperOutcome::failed(u"x.txt"_s, u"满了"_s)
                              : PaperOutcome::notMade();
            },
            [&](const QString &l) { log.append(l); });
        QCOMPARE(curSlot, 0);
        QCOMPARE(linesUpToProbe(*s, 0), DataLines);
        QCOMPARE(servedMarks(), QList<bool>{false});
        QCOMPARE(log, (QStringList{u"正在向用户张三发送试卷！"_s, logged}));
    }
};

QTEST_GUILESS_MAIN(tst_DispatchRecords)
#include "tst_dispatchrecords.moc"
