/*
 * Checks the wording of the hand-in question and the minute count that leads to it, as plain
 * functions called without a GUI.
 */
#include "client/handin.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_HandIn : public QObject
{
    Q_OBJECT

private slots:
    void question_data()
    {
        QTest::addColumn<int>("notLeft");
        QTest::addColumn<QString>("text");
        // The text names one question less than notLeft, so 5 gives 4. For 1 that would be 0, and
        // the question without a number is used.
        QTest::newRow("two never shown name one")
            << 2 << u"还有 1 道试题没有作答，是否确认交卷？"_s;
        QTest::newRow("five never shown name four")
            << 5 << u"还有 4 道试题没有作答，是否确认交卷？"_s;
        QTest::newRow("one never shown") << 1 << u"是否确认交卷？"_s;
        QTest::newRow("all left") << 0 << u"是否确认交卷？"_s;
    }
    void question()
    {
        QFETCH(int, notLeft);
        QFETCH(QString, text);
        QCOMPARE(handin::question(notLeft), text);
    }

    void countDown_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("ask");
        QTest::newRow("90 minutes") << 90 << 89 << false;
        QTest::newRow("2 minutes") << 2 << 1 << false;
        QTest::newRow("last minute") << 1 << 0 << true;
        // Zero is the floor: a count at or below it comes back as 0 and asks again on each call.
        QTest::newRow("run out, asked again") << 0 << 0 << true;
        QTest::newRow("below zero") << -5 << 0 << true;
    }
    void countDown()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, ask);
        const handin::Tick tick = handin::countDown(before);
        QCOMPARE(tick.minutes, after);
        QCOMPARE(tick.askHandIn, ask);
    }
};

QTEST_GUILESS_MAIN(tst_HandIn)
#include "tst_handin.moc"
