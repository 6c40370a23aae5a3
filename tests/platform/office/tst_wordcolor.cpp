/*
 * Checks the two-way conversion between a colour int with red in its low byte and one with blue
 * there. One data table drives both directions, so its rows must survive a round trip. The
 * automatic colour stands apart because it becomes -1 but comes back as Black.
 */
#include "platform/office/wordcolor.h"

#include <QTest>

using namespace office;

class tst_WordColor : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("office");
        QTest::newRow("blue") << int(wordcolor::Blue) << 0x0000FF;
        QTest::newRow("green") << int(wordcolor::Green) << 0x008000;
        QTest::newRow("white") << int(wordcolor::White) << 0xFFFFFF;
        QTest::newRow("black") << int(wordcolor::Black) << 0x000000;
        QTest::newRow("red") << 0x0000FF << 0xFF0000;
        // The outer bytes swap and the middle one stays: 12 34 56 becomes 56 34 12.
        QTest::newRow("mixed") << 0x123456 << 0x563412;
    }

    void conversion()
    {
        QFETCH(int, word);
        QFETCH(int, office);
        QCOMPARE(wordcolor::toOffice(word), office);
        QCOMPARE(wordcolor::fromOffice(office), word);
    }

    void automatic()
    {
        QCOMPARE(wordcolor::toOffice(wordcolor::Automatic), -1);
        // Automatic text shows black.
        QCOMPARE(wordcolor::fromOffice(-1), wordcolor::Black);
    }
};

QTEST_GUILESS_MAIN(tst_WordColor)
#include "tst_wordcolor.moc"
