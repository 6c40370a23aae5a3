/*
 * Checks the functions that work on the flat list of selection rows, in which a type's header row
 * is followed by its detail rows and a group is known by the index of its header. The cases use
 * the rows of twoGroups(), so the expected numbers are indices into that list. Searching and
 * counting leave the list alone, while toZongfen() and setScore() change it, so their tests work
 * on a local copy.
 */
#include "server/composition/selectionrows.h"

#include "selectiontestrows.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two groups, the types in code point order: 单选题 with chapters 01 and 03, 判断题 with 02.
SelectionRows twoGroups()
{
    // Rows 0 and 2 are the headers, row 1 is the detail row of the first group, rows 3 and 4 those
    // of the second. In a detail row the number before the count is the size of its pool: 5 ids,
    // of which 2 are to be drawn.
    return selectionRows({
        u"\t 判断题\t\t\t\t\t\t1"_s,
        u"\t\t02-光学\t<不限>\t3\t<不限>\t4\t1\t\t 7 8 9 10 \t2"_s,
        u"\t 单选题\t\t\t\t\t\t5"_s,
        u"\t\t01-力学\t01-运动\t2\t高一\t5\t2\t\t 1 2 3 4 5 \t5"_s,
        u"\t\t03-电学\t<不限>\t<不限>\t<不限>\t9\t3\t\t 11 12 \t1"_s,
    });
}

} // namespace

class tst_SelectionRows : public QObject
{
    Q_OBJECT

private slots:
    void findsThePlaceOfANewRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("insert");
        QTest::newRow("own group, chapter before the others")
            << u"单选题"_s << u"00-总论"_s << 2 << 3;
        // Chapter 02 belongs after 01 in row 3 and before 03 in row 4, so the new row takes index
        // 4.
        QTest::newRow("own group, chapter between") << u"单选题"_s << u"02-热学"_s << 2 << 4;
        QTest::newRow("own group, last chapter") << u"单选题"_s << u"09-末章"_s << 2 << 5;
        // The end of the first group is the index of the next header, 2.
        QTest::newRow("own group, first of two") << u"判断题"_s << u"09-末章"_s << 0 << 2;
        QTest::newRow("new type sorting first") << u"a题"_s << u"01-力学"_s << -1 << 0;
        // A type without a group gives header -1 and the index where its group should start. 化
        // (U+5316) lies between 判 (U+5224) and 单 (U+5355), hence the place of the second header.
        QTest::newRow("new type sorting between") << u"化学题"_s << u"01-力学"_s << -1 << 2;
        QTest::newRow("new type sorting last") << u"填空题"_s << u"01-力学"_s << -1 << 5;
    }
    void findsThePlaceOfANewRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, chapter);
        QFETCH(int, header);
        QFETCH(int, insert);
        const selectionrows::RowPlace place = selectionrows::findPlace(twoGroups(), type, chapter);
        QCOMPARE(place.headerRow, header);
        QCOMPARE(place.insertRow, insert);
    }

    void findsAnOverlap_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("overlap");
        const QString any = selectionrows::Any;
        QTest::newRow("same texts") << u"01-运动"_s << u"2"_s << u"高一"_s << 3;
        QTest::newRow("any section covers") << any << u"2"_s << u"高一"_s << 3;
        QTest::newRow("any of all covers") << any << any << any << 3;
        // One field with two different fixed texts rules an overlap out, even when the other
        // fields are open.
        QTest::newRow("other section") << u"02-牛顿"_s << u"2"_s << u"高一"_s << -1;
        QTest::newRow("other difficulty") << u"01-运动"_s << u"3"_s << any << -1;
        QTest::newRow("other level") << any << any << u"高二"_s << -1;
    }
    void findsAnOverlap()
    {
        QFETCH(QString, section);
        QFETCH(QString, difficulty);
        QFETCH(QString, level);
        QFETCH(int, overlap);
        selectionrows::DetailRow row;
        // Within the group only row 3 has this chapter, so the result is either 3 or -1.
        row.chapter = u"01-力学"_s;
        row.section = section;
        row.difficulty = difficulty;
        row.level = level;
        QCOMPARE(selectionrows::overlappingRow(twoGroups(), 2, row), overlap);
        // Another group's rows are no overlap, and without a group there is none.
        QCOMPARE(selectionrows::overlappingRow(twoGroups(), 0, row), -1);
        QCOMPARE(selectionrows::overlappingRow(twoGroups(), -1, row), -1);
    }

    void countsTheDetailRowsOfAGroup()
    {
        const SelectionRows rows = twoGroups();
        QCOMPARE(selectionrows::detailRowsOfGroup(rows, 0), 1);
        QCOMPARE(selectionrows::detailRowsOfGroup(rows, 2), 2);
        QCOMPARE(selectionrows::detailRowsOfGroup(selectionRows({u"\t 判断题"_s}), 0), 0);
    }

    // Counts 1 x 2 + 2 x 5 + 3 x 1 points; the difficulty is "-" as soon as one row has none.
    void totalsAndGroupCounts()
    {
        SelectionRows rows = twoGroups();
        const selectionrows::Totals totals = selectionrows::toZongfen(rows);
        QCOMPARE(totals.count, 6);
        QCOMPARE(totals.score, 15);
        QCOMPARE(totals.difficulty, u"-"_s);
        QCOMPARE(rows.at(0).count, u"1"_s);
        QCOMPARE(rows.at(2).count, u"5"_s);

        // Without the row of open difficulty every row is rated, and the score is 1 x 2 + 2 x 5 =
        // 12.
        rows.removeLast();
        const selectionrows::Totals rated = selectionrows::toZongfen(rows);
        QCOMPARE(rated.count, 3);
        QCOMPARE(rated.score, 12);
        // (1 x 3 + 2 x 2) / 3
        QCOMPARE(rated.difficulty, u"2.3"_s);
        // The header's count is written anew from its detail rows: it was 5 and is now the 2 of
        // the one row left.
        QCOMPARE(rows.at(2).count, u"2"_s);
        // An empty list has no rated question and gives "-" as well.
        QCOMPARE(selectionrows::toZongfen(rows = {}).difficulty, u"-"_s);
    }

    // A header's score goes to every row of its group; a detail row's is its own.
    void scoresOfAGroup()
    {
        SelectionRows rows = twoGroups();
        selectionrows::setScore(rows, 2, u"7"_s);
        QCOMPARE(rows.at(2).score, u"7"_s);
        QCOMPARE(rows.at(3).score, u"7"_s);
        QCOMPARE(rows.at(4).score, u"7"_s);
        QCOMPARE(rows.at(1).score, u"2"_s);
        // Setting a detail row does not reach up: the header keeps its 7 although row 3 now has 9.
        selectionrows::setScore(rows, 3, u"9"_s);
        QCOMPARE(rows.at(3).score, u"9"_s);
        QCOMPARE(rows.at(4).score, u"7"_s);
        QCOMPARE(rows.at(2).score, u"7"_s);
    }
};

QTEST_GUILESS_MAIN(tst_SelectionRows)
#include "tst_selectionrows.moc"
