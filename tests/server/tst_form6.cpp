/*
 * Checks a progress window by building a new Form6 in each test and reading geometry, colours and
 * text straight from its public controls, without calling show. Most checks look at the form as
 * its constructor leaves it. The last test then calls setTotal before setProgress and reads the
 * counter label and the bar together.
 */
#include "server/form6.h"

#include "controls/xp_progressbar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Form6 : public QObject
{
    Q_OBJECT

private slots:
    // A borderless grey window on top of all others, in the middle of the screen.
    void windowIsBorderlessTopmostAndCentred()
    {
        Form6 form;
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form.autoFillBackground());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint offset = form.geometry().center() - screen.center();
        // QRect::center() rounds to whole pixels, so a centred window may be off by one on each
        // axis. manhattanLength adds both distances: an offset of 1,1 passes, 2,1 fails.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("textColor");
        // Colours are &HBBGGRR values: &HC0FFC0 light green, &HC0FFFF light yellow.
        QTest::newRow("Label1 title")
            << u"Label1"_s << u"正在进行题库检测与转化..."_s << QColor(0xC0, 0xFF, 0xC0);
        // In &HC0FFFF the lowest byte is red: red FF, green FF, blue C0, which is QColor(0xFF,
        // 0xFF, 0xC0).
        QTest::newRow("Label2 counter, empty at load")
            << u"Label2"_s << QString() << QColor(0xFF, 0xFF, 0xC0);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QColor, textColor);
        Form6 form;
        // Any name other than Label1 selects Label2, so a row for a third label needs a change
        // here too.
        const QLabel *label = name == u"Label1"_s ? form.Label1 : form.Label2;
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), textColor);
        QVERIFY(form.rect().contains(label->geometry()));
    }

    void counterIsRightAlignedAndStripLiesAcrossTheTop()
    {
        Form6 form;
        QVERIFY(form.Label2->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(form.Label3->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(form.Label3->width(), form.width());
        QVERIFY(form.Label3->height() <= 6);
        QVERIFY(form.Label3->autoFillBackground());
        QCOMPARE(form.Label3->palette().color(QPalette::Window), QColor(0x88, 0x88, 0x88));
        QVERIFY(!form.Label3->geometry().intersects(form.xpBar->geometry()));
    }

    void progressShowsRecordAndTotal()
    {
        Form6 form;
        form.setTotal(7);
        // The range starts at 1, so the first record sits at the bar's minimum and the last one, 7
        // of 7, at its maximum.
        QCOMPARE(form.xpBar->min(), 1);
        QCOMPARE(form.xpBar->max(), 7);
        form.setProgress(3, 7);
        QCOMPARE(form.Label2->text(), u"3 / 7"_s);
        QCOMPARE(form.xpBar->value(), 3);
        form.setProgress(7, 7);
        QCOMPARE(form.Label2->text(), u"7 / 7"_s);
        QCOMPARE(form.xpBar->value(), 7);
    }
};

QTEST_MAIN(tst_Form6)
#include "tst_form6.moc"
