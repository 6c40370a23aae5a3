/*
 * Checks the plain functions behind the answer panels: question type to panel, ticked boxes to
 * answer letters, and letters back to ticks. A slot ending in _data fills a table, and the slot of
 * the same name runs once for each of its rows. No window or shared state is involved.
 */
#include "client/answerpanel.h"

#include <QTest>

using namespace Qt::StringLiterals;
using answerpanel::Panel;
using answerpanel::Ticks;

// Lets the tick array travel through the test tables, which hold their values as QVariant.
Q_DECLARE_METATYPE(Ticks)

class tst_AnswerPanel : public QObject
{
    Q_OBJECT

private slots:
    void panelFor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("panel");
        QTest::newRow("单选题") << u"单选题"_s << int(Panel::Choice);
        QTest::newRow("多选题") << u"多选题"_s << int(Panel::Choice);
        QTest::newRow("判断题") << u"判断题"_s << int(Panel::TrueFalse);
        QTest::newRow("是非题") << u"是非题"_s << int(Panel::TrueFalse);
        // This type contains both 判断 and 选, so the row fixes which of them decides.
        QTest::newRow("选 before 判断") << u"判断选择"_s << int(Panel::Choice);
        QTest::newRow("填空题") << u"填空题"_s << int(Panel::SelfEvaluation);
        // A type that names neither kind, even an empty one, falls back to self-evaluation.
        QTest::newRow("empty") << QString() << int(Panel::SelfEvaluation);
    }
    void panelFor()
    {
        QFETCH(QString, type);
        QFETCH(int, panel);
        QCOMPARE(int(answerpanel::panelFor(type)), panel);
    }

    void choiceAnswer_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QString>("answer");
        QTest::newRow("A and C") << Ticks{true, false, true, false, false} << u"AC"_s;
        QTest::newRow("none") << Ticks{} << QString();
        QTest::newRow("all") << Ticks{true, true, true, true, true} << u"ABCDE"_s;
        QTest::newRow("E only") << Ticks{false, false, false, false, true} << u"E"_s;
    }
    void choiceAnswer()
    {
        QFETCH(Ticks, ticks);
        QFETCH(QString, answer);
        QCOMPARE(answerpanel::choiceAnswer(ticks), answer);
        // Revisiting the question ticks the same boxes again.
        QCOMPARE(answerpanel::ticksFor(answer), ticks);
    }

    void ticksForOtherTexts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Ticks>("ticks");
        QTest::newRow("blank of a question never left") << u" "_s << Ticks{};
        QTest::newRow("mark of keypad +") << u"※"_s << Ticks{};
        QTest::newRow("lower case ticks nothing") << u"ac"_s << Ticks{};
        // Letters count by presence, not order: D sets index 3 and B index 1.
        QTest::newRow("unordered") << u"DB"_s << Ticks{false, true, false, true, false};
    }
    void ticksForOtherTexts()
    {
        QFETCH(QString, answer);
        QFETCH(Ticks, ticks);
        QCOMPARE(answerpanel::ticksFor(answer), ticks);
    }

    void trueFalseAnswer()
    {
        QCOMPARE(answerpanel::trueFalseAnswer(true), u"对"_s);
        QCOMPARE(answerpanel::trueFalseAnswer(false), u"错"_s);
    }
};

// No QGuiApplication is created, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_AnswerPanel)
#include "tst_answerpanel.moc"
