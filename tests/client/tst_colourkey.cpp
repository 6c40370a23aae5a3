/*
 * Checks that pixels of exactly the key colour are left out of a region, first on a small image
 * and then through the mask of a live window. The window case relies on a child widget painted in
 * the key colour, and on the mask being rebuilt after a resize or an explicit apply.
 */
#include "client/colourkey.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

void fill(QWidget *widget, QColor colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // A child widget does not paint its palette's Window colour unless this is set.
    widget->setAutoFillBackground(true);
}

} // namespace

class tst_ColourKey : public QObject
{
    Q_OBJECT

private slots:
    void regionWithout()
    {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(qRgb(0x40, 0x40, 0x40));
        image.setPixel(1, 0, qRgb(0xC7, 0xC7, 0xC7));
        image.setPixel(3, 1, qRgb(0xC7, 0xC7, 0xC7));
        // One step off in blue only: the match must be exact, so this pixel stays.
        image.setPixel(2, 1, qRgb(0xC7, 0xC7, 0xC8));
        const QRegion shown = ColourKey::regionWithout(image, qRgb(0xC7, 0xC7, 0xC7));
        QVERIFY(!shown.contains(QPoint(1, 0)));
        QVERIFY(!shown.contains(QPoint(3, 1)));
        for (const QPoint p : {QPoint(0, 0), QPoint(2, 0), QPoint(3, 0), QPoint(0, 1), QPoint(2, 1)})
            QVERIFY(shown.contains(p));
    }

    // The key colour &HC7C7C7 inside a window lets the screen through there, and only there;
    // the mask follows the window's size.
    void windowMask()
    {
        QWidget window;
        window.resize(100, 60);
        fill(&window, QColor(0x40, 0x40, 0x40));
        auto *hole = new QWidget(&window);
        hole->setGeometry(10, 10, 20, 20);
        fill(hole, QColor(0xC7, 0xC7, 0xC7));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ColourKey key(&window, 0xC7C7C7);
        key.apply();
        QVERIFY(!window.mask().contains(QPoint(15, 15)));
        QVERIFY(window.mask().contains(QPoint(5, 5)));
        QVERIFY(window.mask().contains(QPoint(50, 50)));

        window.resize(100, 120);
        // Row 100 lies below the old height of 60, so only a rebuilt mask can contain it.
        QTRY_VERIFY(window.mask().contains(QPoint(50, 100)));
        QVERIFY(!window.mask().contains(QPoint(15, 15)));

        hole->hide();
        key.apply();
        // With no key pixel left the mask is removed, which Qt reports as an empty region.
        QVERIFY(window.mask().isEmpty());
    }
};

QTEST_MAIN(tst_ColourKey)
#include "tst_colourkey.moc"
