#include "controls/olecolor.h"
#include "controls/xp_progressbar.h"
#include "platform/propertystore.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kRed = 0x0000FF; // 0x00BBGGRR
constexpr QRgb kMarker = 0xFFFF00FF;

QRgb rgbOf(quint32 color)
{
    return bgrcolor::toColor(color).rgb();
}

} // namespace

class tst_XP_ProgressBar : public QObject
{
    Q_OBJECT

private:
    // A shown bar of the given size, in a red fill.
    struct Fixture
    {
        QWidget host;
        XP_ProgressBar *bar;

        explicit Fixture(QSize size)
            : bar(new XP_ProgressBar(&host))
        {
            host.resize(size + QSize(20, 20));
            bar->setGeometry(QRect(QPoint(10, 10), size));
            bar->setColor(kRed);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
        // The bar as it reaches the screen: outside its region the marker colour stays.
        QImage picture() const
        {
            QImage image(bar->size(), QImage::Format_RGB32);
            image.fill(kMarker);
            bar->render(&image);
            return image;
        }
    };

private slots:
    void halfFilledBarEndsAtSeventy()
    {
        Fixture f({155, 20});
        f.bar->setValue(50);
        const QImage image = f.picture();
        const QRgb red = rgbOf(kRed);
        // Blocks of 8 at columns 2-9, 12-19, ... 62-69; white gaps between; nothing from 70 on.
        QCOMPARE(image.pixel(5, 10), red);
        QCOMPARE(image.pixel(9, 10), red);
        QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(11, 10), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(12, 10), red);
        QCOMPARE(image.pixel(69, 10), red);
        QCOMPARE(image.pixel(70, 10), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(100, 10), qRgb(255, 255, 255));
        // The edge bands run from the light colour (top) to the fill colour.
        QCOMPARE(image.pixel(5, 3), rgbOf(olecolor::LightenColor(kRed, 150)));
        QCOMPARE(image.pixel(5, 8), red);
        QCOMPARE(image.pixel(5, 12), red); // the lower band runs from the fill colour down
        QVERIFY(image.pixel(5, 16) != red);
    }

    void continuousFillHasNoGaps()
    {
        Fixture f({155, 20});
        f.bar->setScrolling(1);
        f.bar->setValue(50);
        const QImage image = f.picture();
        for (int x = 2; x < 70; ++x)
            QCOMPARE(image.pixel(x, 10), rgbOf(kRed));
        QCOMPARE(image.pixel(70, 10), qRgb(255, 255, 255));
    }

    void searchingChaser()
    {
        Fixture f({155, 20});
        f.bar->setScrolling(2);
        f.bar->setValue(50);
        QCOMPARE(f.bar->lastPlan().text, u"正在查找.."_s);
        const QImage image = f.picture();
        // No normal fill; three blocks just beyond the position, lightest first.
        QCOMPARE(image.pixel(40, 9), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(71, 9), rgbOf(olecolor::LightenColor(kRed, 200)));
        QCOMPARE(image.pixel(83, 9), rgbOf(olecolor::LightenColor(kRed, 160)));
        QCOMPARE(image.pixel(103, 9), rgbOf(olecolor::LightenColor(kRed, 120)));
        QCOMPARE(image.pixel(81, 9), qRgb(255, 255, 255));
    }

    void verticalBarAtMinShowsOneBlock()
    {
        Fixture f({40, 500});
        f.bar->setOrientation(1);
        f.bar->setValue(0);
        const QImage image = f.picture();
        const QRgb red = rgbOf(kRed);
        QCOMPARE(image.pixel(20, 489), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(20, 490), red);
        QCOMPARE(image.pixel(20, 497), red);
        QCOMPARE(image.pixel(20, 250), qRgb(255, 255, 255));
        // Left edge band: light to fill colour, left to right.
        QCOMPARE(image.pixel(2, 493), rgbOf(olecolor::LightenColor(kRed, 150)));
    }

    void equalRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("full");
        QTest::newRow("above") << 8 << true;
        QTest::newRow("at") << 7 << false;
        QTest::newRow("below") << 6 << false;
    }

    void equalRange()
    {
        QFETCH(int, value);
        QFETCH(bool, full);
        Fixture f({155, 20});
        f.bar->setMin(7);
        f.bar->setMax(7);
        f.bar->setValue(value);
        const QImage image = f.picture();
        QCOMPARE(image.pixel(5, 10), full ? rgbOf(kRed) : qRgb(255, 255, 255));
        QCOMPARE(image.pixel(145, 10), full ? rgbOf(kRed) : qRgb(255, 255, 255));
    }

    void percentText()
    {
        Fixture f({155, 20});
        f.bar->setMax(200);
        f.bar->setValue(50);
        QCOMPARE(f.bar->lastPlan().text, u"25 %"_s);
        const auto darkPixels = [&f] {
            const QImage image = f.picture();
            int count = 0;
            for (int y = 3; y < 17; ++y)
                for (int x = 60; x < 95; ++x)
                    count += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
            return count;
        };
        QCOMPARE(darkPixels(), 0);
        f.bar->setShowText(true);
        QVERIFY(darkPixels() > 10);
    }

    void textIsDrawnCentredInBlack_data()
    {
        QTest::addColumn<int>("scrolling");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("50 of 0..200") << 0 << 200 << 50 << u"25 %"_s;
        QTest::newRow("default range") << 1 << 100 << 10 << u"10 %"_s;
        QTest::newRow("searching") << 2 << 100 << 0 << u"正在查找.."_s;
    }

    void textIsDrawnCentredInBlack()
    {
        QFETCH(int, scrolling);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(QString, text);
        const QSize size(155, 24);
        Fixture f(size);
        f.bar->setScrolling(scrolling);
        f.bar->setMax(max);
        f.bar->setShowText(true);
        f.bar->setValue(value);
        // The same text, centred on one line in black on the white trough.
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(f.bar->textFont());
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(), size), Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        const QImage image = f.picture();
        // Right of the fill (or chaser) and inside the frame only the text is drawn.
        int inked = 0;
        for (int y = 3; y < size.height() - 3; ++y) {
            for (int x = 40; x < size.width() - 3; ++x) {
                QCOMPARE(image.pixel(x, y), expected.pixel(x, y));
                inked += expected.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QVERIFY(inked > 10);
    }

    void frameAndRoundedCorners()
    {
        Fixture f({155, 20});
        const QImage image = f.picture();
        const int r = 155;
        const int b = 20;
        const QRgb dark = qRgb(0x68, 0x68, 0x68);
        // Outside the region: the three pixels at each corner are not painted.
        for (const QPoint p : {QPoint(0, 0),
                               QPoint(1, 0),
                               QPoint(0, 1),
                               QPoint(r - 1, 0),
                               QPoint(r - 1, b - 1),
                               QPoint(0, b - 2)})
            QCOMPARE(image.pixel(p), kMarker);
        for (const QPoint p : {QPoint(1, 1),
                               QPoint(r - 2, 1),
                               QPoint(1, b - 2),
                               QPoint(r - 2, b - 2),
                               QPoint(2, 0),
                               QPoint(50, 0),
                               QPoint(50, b - 1),
                               QPoint(0, 10),
                               QPoint(r - 1, 10)})
            QCOMPARE(image.pixel(p), dark);
        QCOMPARE(image.pixel(50, 1), qRgb(0xBE, 0xBE, 0xBE));
        QCOMPARE(image.pixel(50, 2), qRgb(0xEF, 0xEF, 0xEF));
        QCOMPARE(image.pixel(1, 10), qRgb(0xEF, 0xEF, 0xEF));
        QCOMPARE(image.pixel(r - 2, 10), qRgb(0xEF, 0xEF, 0xEF));
        QCOMPARE(image.pixel(50, b - 2), qRgb(0xEF, 0xEF, 0xEF));
    }

    void bufferOnlyGrows()
    {
        Fixture f({300, 40});
        QVERIFY(f.bar->hasBackBuffer());
        QCOMPARE(f.bar->backBufferSize(), QSize(300, 40));
        f.bar->resize(100, 20);
        QCOMPARE(f.bar->backBufferSize(), QSize(300, 40));
        // The surface stays the buffer.
        QVERIFY(f.bar->hdc() != static_cast<QPaintDevice *>(f.bar));
        // The smaller window still shows correctly from the larger buffer.
        f.bar->setValue(100);
        QCOMPARE(f.picture().pixel(45, 10), rgbOf(kRed));
        QCOMPARE(f.picture().pixel(98, 10), qRgb(0xEF, 0xEF, 0xEF));
        // Growing in one direction keeps the other direction's size.
        f.bar->resize(400, 20);
        QCOMPARE(f.bar->backBufferSize(), QSize(400, 40));
        f.bar->resize(100, 60);
        QCOMPARE(f.bar->backBufferSize(), QSize(400, 60));
    }

    void persistence()
    {
        XP_ProgressBar bar;
        PropertyStore store;
        bar.writeProperties(store);
        // The colour is stored translated, so it is always written.
        QCOMPARE(store.values().keys(), QStringList{u"Color"_s});
        QCOMPARE(store.readProperty(u"Color"_s, 0u).toUInt(),
                 olecolor::TranslateColor(bgrcolor::kHighlight));

        bar.setColor(0x00FF00);
        bar.setMax(500);
        bar.setMin(10);
        bar.setOrientation(1);
        bar.setScrolling(2);
        bar.setShowText(true);
        bar.setValue(40);
        bar.writeProperties(store);
        XP_ProgressBar copy;
        copy.readProperties(PropertyStore(store.values()));
        QCOMPARE(copy.color(), 0x00FF00u);
        QCOMPARE(copy.max(), 500);
        QCOMPARE(copy.min(), 10);
        QCOMPARE(copy.orientation(), 1);
        QCOMPARE(copy.scrolling(), 2);
        QVERIFY(copy.showText());
        QCOMPARE(copy.value(), 40);
        // Reading redraws: the plan shows the stored state.
        QCOMPARE(copy.lastPlan().text, u"正在查找.."_s);
    }
};

QTEST_MAIN(tst_XP_ProgressBar)
#include "tst_xp_progressbar.moc"
