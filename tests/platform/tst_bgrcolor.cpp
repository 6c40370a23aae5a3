/*
 * Checks the conversion between QColor and 32-bit values with red in the low byte, in both
 * directions from one table. Values that stand for system colours must instead resolve through the
 * application palette.
 */
#include "platform/bgrcolor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

class tst_BgrColor : public QObject
{
    Q_OBJECT

private slots:
    void channels_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("color");

        QTest::newRow("red in the low byte") << quint32(0x0000ff) << QColor(255, 0, 0);
        QTest::newRow("blue in the third byte") << quint32(0xff0000) << QColor(0, 0, 255);
        // Read from the low byte up: red 0x00, green 0x33, blue 0x99.
        QTest::newRow("header brown") << quint32(0x993300) << QColor(0, 0x33, 0x99);
        QTest::newRow("bar grey") << quint32(0x404040) << QColor(0x40, 0x40, 0x40);
        QTest::newRow("log blue") << quint32(0xffd18a) << QColor(0x8a, 0xd1, 0xff);
        QTest::newRow("black") << quint32(0) << QColor(0, 0, 0);
    }

    void channels()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, color);
        QCOMPARE(bgrcolor::toColor(value), color);
        QCOMPARE(bgrcolor::fromColor(color), value);
    }

    void rgbBuildsTheSameValue()
    {
        // 51 is 0x33 and 153 is 0x99, which gives the value of the "header brown" row.
        QCOMPARE(bgrcolor::rgb(0, 51, 153), quint32(0x993300));
        QCOMPARE(bgrcolor::rgb(77, 77, 77), quint32(0x4d4d4d));
    }

    void systemColoursComeFromThePalette()
    {
        // Expected colours are read from the running palette, because they differ between
        // platforms and themes.
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(bgrcolor::toColor(bgrcolor::kButtonFace), palette.color(QPalette::Button));
        QCOMPARE(bgrcolor::toColor(bgrcolor::kWindow), palette.color(QPalette::Base));
        QCOMPARE(bgrcolor::toColor(bgrcolor::kWindowText), palette.color(QPalette::Text));
    }
};

QTEST_MAIN(tst_BgrColor)
#include "tst_bgrcolor.moc"
