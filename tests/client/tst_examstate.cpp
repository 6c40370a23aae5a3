#include "client/examstate.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace stationgrid;

namespace {

// A paper index of `count` lines: ID, number, score, then the type in column 9.
QString indexOf(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += u"%1\t%2\t5\t \t \t \t1\t1\t单选题\t中等\t书\t \t#q%2\r\n"_s.arg(100 + i).arg(i);
    return text;
}

} // namespace

class tst_ExamState : public QObject
{
    Q_OBJECT

private slots:
    // Each line of the index is a row of the grid's 14 columns, column 0 one blank; a piece
    // after the last CR LF is no line.
    void rowsFromIndex_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QList<QStringList>>("rows");

        const QStringList full{u" "_s,
                               u"101"_s,
                               u"1"_s,
                               u"5"_s,
                               u" "_s,
                               u" "_s,
                               u" "_s,
                               u"1"_s,
                               u"1"_s,
                               u"单选题"_s,
                               u"中等"_s,
                               u"书"_s,
                               u" "_s,
                               u"#q1"_s};
        QTest::newRow("one line") << indexOf(1) << QList<QStringList>{full};
        QTest::newRow("unfinished last piece")
            << indexOf(1) + u"102\t2"_s << QList<QStringList>{full};
        QTest::newRow("empty") << QString() << QList<QStringList>{};
        QStringList shortRow(ColumnCount);
        shortRow[Mark] = u" "_s;
        shortRow[QuestionId] = u"7"_s;
        QTest::newRow("short line filled with empty cells")
            << u"7\r\n"_s << QList<QStringList>{shortRow};
        QTest::newRow("fields beyond the last column dropped")
            << indexOf(1).replace(u"\r\n"_s, u"\textra\r\n"_s) << QList<QStringList>{full};
    }
    void rowsFromIndex()
    {
        QFETCH(QString, index);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(examstate::rowsFromIndex(index), rows);
    }

    // A paper: every question not yet left, the first to show; answers stored when a question
    // is left make it left once, and the progress counts the others.
    void answersAndProgress()
    {
        ExamState state;
        examstate::loadPaper(state, indexOf(4));
        QCOMPARE(state.questionCount(), 4);
        QCOMPARE(state.curRow, 1);
        QCOMPARE(state.notLeft, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(state.cell(2, QuestionId), u"102"_s);
        QCOMPARE(state.cell(0, QuestionId), QString());
        QCOMPARE(state.cell(5, QuestionId), QString());

        state.curRow = questionhistory::move(state.history, state.curRow, questionhistory::Here);
        QCOMPARE(examstate::progressText(state), u"1/4  3"_s);
        examstate::recordAnswer(state, 1, u"AC"_s);
        state.curRow = questionhistory::move(state.history, state.curRow, questionhistory::Next);
        examstate::recordAnswer(state, 3, u"B"_s);
        examstate::recordAnswer(state, 3, u"D"_s);
        QCOMPARE(state.cell(1, Answer), u"AC"_s);
        QCOMPARE(state.cell(3, Answer), u"D"_s);
        QCOMPARE(state.notLeft, (QList<int>{2, 4}));
        QCOMPARE(examstate::progressText(state), u"2/4  1"_s);

        // Outside the rows nothing is stored.
        examstate::recordAnswer(state, 9, u"A"_s);
        QCOMPARE(state.rows.size(), 4);
        QCOMPARE(state.notLeft, (QList<int>{2, 4}));

        // A later paper starts all over but goes on with the history.
        examstate::loadPaper(state, indexOf(2));
        QCOMPARE(state.notLeft, (QList<int>{1, 2}));
        QCOMPARE(state.cell(1, Answer), u" "_s);
        QCOMPARE(state.history.rows, (QList<int>{1, 2}));
    }

    void countDown_data()
    {
        QTest::addColumn<std::optional<int>>("before");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("running") << std::optional<int>(30) << u"30"_s << u"29"_s << false;
        QTest::newRow("last minute") << std::optional<int>(1) << u"1"_s << u"0"_s << true;
        QTest::newRow("before the start") << std::optional<int>() << u"-"_s << u"0"_s << true;
    }
    void countDown()
    {
        QFETCH(std::optional<int>, before);
        QFETCH(QString, shownBefore);
        QFETCH(QString, shownAfter);
        QFETCH(bool, timeUp);
        ExamState state;
        state.minutesLeft = before;
        QCOMPARE(examstate::minutesText(state), shownBefore);
        QCOMPARE(examstate::countDown(state), timeUp);
        QCOMPARE(examstate::minutesText(state), shownAfter);
    }
};

QTEST_GUILESS_MAIN(tst_ExamState)
#include "tst_examstate.moc"
