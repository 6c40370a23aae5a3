/*
 * Fixes how toLong reads a 32-bit number from text. White space around it is dropped; what remains
 * may have one sign, ASCII digits and one decimal point, and any other text gives 0. A caller
 * therefore cannot tell unreadable text from a real zero. Fractions are rounded first, with halves
 * going to the even neighbour, and the range is checked on the rounded value.
 */
#include "common/tolong.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ToLong : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("expected");

        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("blanks only") << u"   "_s << 0;
        QTest::newRow("blanks around") << u" 42 "_s << 42;
        QTest::newRow("tab and line break around") << u"\t7\r\n"_s << 7;
        QTest::newRow("plus sign") << u"+15"_s << 15;
        QTest::newRow("minus sign") << u"-15"_s << -15;
        QTest::newRow("leading zeros") << u"0000000000000042"_s << 42;

        QTest::newRow("2.5 to even below") << u"2.5"_s << 2;
        QTest::newRow("3.5 to even above") << u"3.5"_s << 4;
        QTest::newRow("-2.5 to even") << u"-2.5"_s << -2;
        QTest::newRow("-3.5 to even") << u"-3.5"_s << -4;
        QTest::newRow("0.5 to zero") << u"0.5"_s << 0;
        QTest::newRow("just above half") << u"2.5000001"_s << 3;
        // A double would read this text as 2.5, which also ends at the even 2.
        QTest::newRow("just below half") << u"2.4999999999999999999"_s << 2;
        QTest::newRow("fraction rounds up") << u"7.6"_s << 8;
        // The missing integer part counts as 0, and 0.7 rounds to 1.
        QTest::newRow("no integer digits") << u".7"_s << 1;
        QTest::newRow("no fraction digits") << u"12."_s << 12;

        QTest::newRow("largest") << u"2147483647"_s << 2147483647;
        QTest::newRow("one past largest") << u"2147483648"_s << 0;
        // 2147483648 does not fit an int, so its literal has a wider type; the value streamed into
        // a row must have exactly the column's type, qint32.
        QTest::newRow("smallest") << u"-2147483648"_s << qint32(-2147483647 - 1);
        QTest::newRow("one past smallest") << u"-2147483649"_s << 0;
        // The half goes to the even 2147483648, which is one past the range, so the result is 0.
        QTest::newRow("rounds past largest") << u"2147483647.5"_s << 0;
        // Here the even neighbour is -2147483648, which is still in range.
        QTest::newRow("half stays at smallest") << u"-2147483648.5"_s << qint32(-2147483647 - 1);
        QTest::newRow("far too long") << u"99999999999999999999999999"_s << 0;

        QTest::newRow("letters") << u"abc"_s << 0;
        QTest::newRow("digits then letters") << u"12abc"_s << 0;
        QTest::newRow("blank inside") << u"1 2"_s << 0;
        QTest::newRow("sign alone") << u"-"_s << 0;
        QTest::newRow("point alone") << u"."_s << 0;
        QTest::newRow("two points") << u"1.2.3"_s << 0;
        QTest::newRow("two signs") << u"--1"_s << 0;
        QTest::newRow("exponent") << u"1e3"_s << 0;
        QTest::newRow("thousands separator") << u"1,000"_s << 0;
        QTest::newRow("hexadecimal") << u"0x10"_s << 0;
        QTest::newRow("decimal comma") << u"2,5"_s << 0;
        QTest::newRow("full-width digits") << u"４２"_s << 0;
        QTest::newRow("infinity") << u"inf"_s << 0;
        // A tab is dropped only at the ends, so the score must be cut out of such a report before
        // it is converted.
        QTest::newRow("score with tab") << u"85\t3,"_s << 0;
    }
    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(qint32, expected);
        QCOMPARE(toLong(text), expected);
    }
};

QTEST_GUILESS_MAIN(tst_ToLong)
#include "tst_tolong.moc"
