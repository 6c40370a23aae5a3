#include "platform/twips.h"
#include "platform/twipsgeometry.h"

#include <QTest>

class tst_Twips : public QObject
{
    Q_OBJECT

private slots:
    void toPixels_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");

        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("row height") << 300.0 << 20;
        QTest::newRow("header threshold") << 270.0 << 18;
        // Around the halves: 7 / 15 is 0.47 and gives 0, 7.5 / 15 is exactly 0.5 and gives 1, 22 /
        // 15 is 1.47 and gives 1, 23 / 15 is 1.53 and gives 2.
        QTest::newRow("below half a pixel") << 7.0 << 0;
        QTest::newRow("half a pixel rounds away from zero") << 7.5 << 1;
        QTest::newRow("above half a pixel") << 8.0 << 1;
        QTest::newRow("just below one and a half") << 22.0 << 1;
        QTest::newRow("just above one and a half") << 23.0 << 2;
        // -7.5 / 15 is -0.5 and must give -1; adding a half and taking the floor would give 0.
        QTest::newRow("negative half") << -7.5 << -1;
        QTest::newRow("negative") << -8.0 << -1;
        QTest::newRow("negative small") << -7.0 << 0;
        QTest::newRow("window width") << 14415.0 << 961;
    }

    void toPixels()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        // The local variable hides nothing here: a name before :: is looked up among namespaces
        // and types only.
        QCOMPARE(twips::toPixels(twips), pixels);
    }

    void fromPixels_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("twips");

        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one") << 1 << 15;
        QTest::newRow("row height") << 20 << 300;
        QTest::newRow("negative") << -3 << -45;
    }

    void fromPixels()
    {
        QFETCH(int, pixels);
        QFETCH(int, twips);
        QCOMPARE(twips::fromPixels(pixels), twips);
        // Whole pixels survive the way there and back.
        QCOMPARE(twips::toPixels(twips::fromPixels(pixels)), pixels);
    }

    // A design place in twips as the pixel rectangle a widget gets: each value rounded on its own.
    void rectOfPlace_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("pixels");

        QTest::newRow("whole pixels") << 10710 << 15 << 885 << 405 << QRect(714, 1, 59, 27);
        QTest::newRow("each value rounded") << 7 << 8 << 22 << 23 << QRect(0, 1, 1, 2);
        QTest::newRow("left of the container") << -8 << 0 << 30 << 15 << QRect(-1, 0, 2, 1);
    }

    void rectOfPlace()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, pixels);
        QCOMPARE(twipsgeometry::rect(twipsgeometry::Place{left, top, width, height}), pixels);
        QCOMPARE(twipsgeometry::rect(left, top, width, height), pixels);
    }

    void conversionIsUsableAtCompileTime()
    {
        static_assert(twips::kPerPixel == 15);
        static_assert(twips::toPixels(300) == 20);
        static_assert(twips::fromPixels(2) == 30);
    }
};

QTEST_GUILESS_MAIN(tst_Twips)
#include "tst_twips.moc"
