/*
 * Checks how moves between questions change the current row and the list of visited rows, and how
 * the progress text is put together. walk() replays the steps of a data row on a fresh History and
 * feeds each returned row into the next move, so the order of the steps matters. progressText()
 * keeps no state between calls.
 */
#include "client/questionhistory.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace questionhistory;

class tst_QuestionHistory : public QObject
{
    Q_OBJECT

private slots:
    // Each step is a move (P previous, N next, a number: a grid click on that row); after it
    // CurRow, the history and its selected entry are as stated.
    void walk_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("history");
        QTest::addColumn<int>("selected");

        QTest::newRow("first question")
            << QStringList{u"1"_s} << QList<int>{1} << QList<int>{1} << 0;
        // Three visits leave the selection at index 2; two steps back bring it to 0 and one
        // forward to 1. The rows are read from the history, and nothing is appended.
        QTest::newRow("1, 2, 3, back twice, forward")
            << QStringList{u"1"_s, u"N"_s, u"N"_s, u"P"_s, u"P"_s, u"N"_s}
            << QList<int>{1, 2, 3, 2, 1, 2} << QList<int>{1, 2, 3} << 1;
        QTest::newRow("forward at the end appends CurRow + 1")
            << QStringList{u"1"_s, u"N"_s, u"N"_s, u"P"_s, u"N"_s, u"N"_s}
            << QList<int>{1, 2, 3, 2, 3, 4} << QList<int>{1, 2, 3, 4} << 3;
        QTest::newRow("grid click at the end appends the clicked row")
            << QStringList{u"1"_s, u"7"_s, u"N"_s} << QList<int>{1, 7, 8} << QList<int>{1, 7, 8}
            << 2;
        // The click shows row 5 but the selection stays at index 1, so Next goes to index 2, which
        // is row 3, and not to row 6.
        QTest::newRow("grid click inside the history leaves it alone")
            << QStringList{u"1"_s, u"N"_s, u"N"_s, u"P"_s, u"5"_s, u"N"_s}
            << QList<int>{1, 2, 3, 2, 5, 3} << QList<int>{1, 2, 3} << 2;
        QTest::newRow("back at the first entry stays")
            << QStringList{u"1"_s, u"N"_s, u"P"_s, u"P"_s} << QList<int>{1, 2, 1, 1}
            << QList<int>{1, 2} << 0;
        QTest::newRow("back at the end goes to the previous entry, not CurRow - 1")
            << QStringList{u"1"_s, u"9"_s, u"P"_s} << QList<int>{1, 9, 1} << QList<int>{1, 9} << 0;
    }
    void walk()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, history);
        QFETCH(int, selected);

        History visits;
        int curRow = 1; // as the paper load sets it before the first question
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            if (step == u"P"_s) {
                curRow = move(visits, curRow, Previous);
            } else if (step == u"N"_s) {
                curRow = move(visits, curRow, Next);
            } else {
                // The clicked row is already the current one when move() is called with Here; what
                // is left for move() is to record it, which it does at the end of the history.
                curRow = step.toInt();
                curRow = move(visits, curRow, Here);
            }
            QCOMPARE(curRow, rows.at(i));
        }
        QCOMPARE(visits.rows, history);
        QCOMPARE(visits.selected, selected);
    }

    void progressText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("notLeft");
        QTest::addColumn<QString>("text");
        // The index counts from 0 but is shown from 1. The last number is notLeft less one, 20
        // giving 19, and stops at 0.
        QTest::newRow("first of 20") << 0 << u"20"_s << 20 << u"1/20  19"_s;
        QTest::newRow("third of 20") << 2 << u"20"_s << 16 << u"3/20  15"_s;
        QTest::newRow("none left") << 4 << u"5"_s << 0 << u"5/5  0"_s;
    }
    void progressText()
    {
        QFETCH(int, index);
        QFETCH(QString, total);
        QFETCH(int, notLeft);
        QFETCH(QString, text);
        QCOMPARE(questionhistory::progressText(index, total, notLeft), text);
    }
};

QTEST_GUILESS_MAIN(tst_QuestionHistory)
#include "tst_questionhistory.moc"
