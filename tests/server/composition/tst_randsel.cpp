#include "server/composition/randsel.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A clock that moves on by one nanosecond at every reading.
DrawGenerator::Clock counting(qint64 start)
{
    return [t = start]() mutable { return t++; };
}

QStringList ids(const QString &result)
{
    return result.split(u',', Qt::SkipEmptyParts);
}

} // namespace

class tst_Randsel : public QObject
{
    Q_OBJECT

private slots:
    void draws_data();
    void draws();
    void noIdTwice();
    void firstIdIsWeighted();
    void stuckClockStillGivesDifferentPicks();
    void dispatchLoopGivesDifferentPapers();
    void poolWithoutClosingBlankEnds();
};

void tst_Randsel::draws_data()
{
    QTest::addColumn<QString>("pool");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected"); // sorted

    QTest::newRow("one id") << u" 42 "_s << 1 << QStringList{u"42"_s};
    QTest::newRow("three ids, count 5")
        << u" 12 57 301 "_s << 5 << QStringList{u"12"_s, u"301"_s, u"57"_s};
    QTest::newRow("count 0") << u" 12 57 301 "_s << 0 << QStringList{};
    QTest::newRow("negative count") << u" 12 57 "_s << -3 << QStringList{};
    QTest::newRow("blank pool") << u"    "_s << 3 << QStringList{};
    QTest::newRow("empty pool") << QString() << 2 << QStringList{};
}

void tst_Randsel::draws()
{
    QFETCH(QString, pool);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    for (qint64 start : {0LL, 1000LL, 86'399'999'999'000LL}) {
        DrawGenerator generator(counting(start));
        const QString result = randsel(pool, count, generator);
        QVERIFY(result.isEmpty() || result.endsWith(u','));
        QStringList got = ids(result);
        got.sort();
        QCOMPARE(got, expected);
    }
    // The shared generator on the real clock behaves the same.
    QStringList got = ids(randsel(pool, count));
    got.sort();
    QCOMPARE(got, expected);
}

void tst_Randsel::noIdTwice()
{
    QString pool = u" "_s;
    for (int id = 1; id <= 40; ++id)
        pool += QString::number(id * 7) + u' ';
    DrawGenerator generator(counting(5));
    for (int round = 0; round < 200; ++round) {
        const QStringList got = ids(randsel(pool, 25, generator));
        QCOMPARE(got.size(), 25);
        QCOMPARE(QSet<QString>(got.cbegin(), got.cend()).size(), 25);
    }
}

// Four Ids of length 2: the first is taken with weight 2 + 3 = 5, every other with 2 + 1 = 3.
void tst_Randsel::firstIdIsWeighted()
{
    DrawGenerator generator(counting(123456789));
    QHash<QString, int> counts;
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i)
        ++counts[randsel(u" 11 22 33 44 "_s, 1, generator)];
    QCOMPARE(counts.size(), 4);
    const double others = (counts[u"22,"_s] + counts[u"33,"_s] + counts[u"44,"_s]) / 3.0;
    const double ratio = counts[u"11,"_s] / others;
    QVERIFY2(ratio > 5.0 / 3.0 * 0.95 && ratio < 5.0 / 3.0 * 1.05,
             qPrintable(QString::number(ratio)));
    // The other three are equally likely (weight 3 of 14 each).
    for (const QString &id : {u"22,"_s, u"33,"_s, u"44,"_s}) {
        const double share = counts[id] / double(Draws);
        QVERIFY2(share > 3.0 / 14 * 0.95 && share < 3.0 / 14 * 1.05, qPrintable(id));
    }
}

// Readings in one clock tick are moved on, so no two picks share a seed.
void tst_Randsel::stuckClockStillGivesDifferentPicks()
{
    DrawGenerator generator([] { return qint64(36'000'000'000'000); });
    QString pool = u" "_s;
    for (int id = 1000; id < 1300; ++id)
        pool += QString::number(id) + u' ';
    QSet<QString> papers;
    for (int examinee = 0; examinee < 30; ++examinee)
        papers.insert(randsel(pool, 20, generator));
    QCOMPARE(papers.size(), 30);
}

// As the dispatch does it: thirty examinees served in one loop, on the real clock.
void tst_Randsel::dispatchLoopGivesDifferentPapers()
{
    QString pool = u" "_s;
    for (int id = 1; id <= 300; ++id)
        pool += QString::number(id) + u' ';
    QSet<QString> papers;
    for (int examinee = 0; examinee < 30; ++examinee) {
        const QString paper = randsel(pool, 20);
        QCOMPARE(ids(paper).size(), 20);
        papers.insert(paper);
    }
    QCOMPARE(papers.size(), 30);
}

// A pool text that lacks its closing blank must not hold the server: its last Id can be drawn
// only from a start the scan examines.
void tst_Randsel::poolWithoutClosingBlankEnds()
{
    DrawGenerator generator(counting(77));
    QCOMPARE(randsel(u" 5"_s, 2, generator), QString());
    QStringList got = ids(randsel(u" 12 345"_s, 3, generator));
    got.sort();
    QCOMPARE(got, (QStringList{u"12"_s, u"345"_s}));
}

QTEST_GUILESS_MAIN(tst_Randsel)
#include "tst_randsel.moc"
