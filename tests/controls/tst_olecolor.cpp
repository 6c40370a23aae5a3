#include "controls/olecolor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

class tst_OleColor : public QObject
{
    Q_OBJECT

private slots:
    void lightenColor_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<int>("amount");
        QTest::addColumn<quint32>("lightened");
        QTest::newRow("amount 0 keeps") << 0x123456u << 0 << 0x123456u;
        QTest::newRow("amount 255 is white") << 0x123456u << 255 << 0xFFFFFFu;
        QTest::newRow("red by 150") << 0x0000FFu << 150 << 0x9696FFu;
        // 150 + (105 * 0x80) / 255 = 150 + 52 with integer division.
        QTest::newRow("integer division") << 0x800000u << 150 << 0xCA9696u;
    }

    void lightenColor()
    {
        QFETCH(quint32, color);
        QFETCH(int, amount);
        QFETCH(quint32, lightened);
        QCOMPARE(olecolor::LightenColor(color, amount), lightened);
    }

    void translateColor()
    {
        QCOMPARE(olecolor::TranslateColor(0x00FF8040u), 0x00FF8040u);
        const QColor highlight
            = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(olecolor::TranslateColor(bgrcolor::kHighlight), bgrcolor::fromColor(highlight));
        // The result is a plain colour value, never a system colour number.
        QVERIFY(!olecolor::isSystemColor(olecolor::TranslateColor(bgrcolor::kButtonFace)));
        QCOMPARE(olecolor::TranslateColor(olecolor::kGrayText),
                 bgrcolor::fromColor(
                     QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text)));
    }
};

QTEST_MAIN(tst_OleColor)
#include "tst_olecolor.moc"
