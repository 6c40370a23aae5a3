/*
 * Drives an XpCheckBox in a small host window with simulated mouse, keyboard and focus input, and
 * checks its value, picture cell, layout, raised events and stored properties. Most tests build a
 * Fixture, which shows the box in an active window and logs event names in order, then act on the
 * box or on its child labels, found by object name. The picture can be checked in two ways: by
 * cell number, and by comparing grabbed pixels with cellImage(). Whatever depends on the box's
 * poll timer or on a focus change is awaited with the QTRY macros.
 */
#include "controls/checkboxskin.h"
#include "controls/controlerror.h"
#include "controls/olecolor.h"
#include "controls/xpcheckbox.h"
#include "platform/propertystore.h"
#include "platform/twips.h"

#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// In host coordinates the box covers x 20 to 139 and y 20 to 39, which leaves (5, 5) and (190, 90)
// in the 200 x 100 host as points outside it.
constexpr QSize kBoxSize{120, 20};
constexpr QPoint kBoxPos{20, 20};

} // namespace

class tst_XpCheckBox : public QObject
{
    Q_OBJECT

private:
    // A test that uses this builds a fresh one, so no value or event carries over. The member
    // order counts: members are built top down and destroyed bottom up, so the host exists before
    // the box is made in it.
    struct Fixture
    {
        // Every event the check box raises, by name, in order (it outlives the host, which
        // raises events while it closes).
        QStringList events;
        QWidget host;
        // Owned by the host through the parent link, so it is not deleted here.
        XpCheckBox *box;

        Fixture()
            : box(new XpCheckBox(&host))
        {
            host.resize(200, 100);
            box->setGeometry(QRect(kBoxPos, kBoxSize));
            box->setCaption(u"显示分数"_s);
            // Makes one slot per event: the returned lambda keeps its own copy of the name and
            // ignores the signal's arguments, so it fits a signal whatever its parameters are.
            const auto record
                = [this](const QString &name) { return [this, name] { events << name; }; };
            QObject::connect(box, &XpCheckBox::Click, box, record(u"Click"_s));
            QObject::connect(box, &XpCheckBox::KeyDown, box, record(u"KeyDown"_s));
            QObject::connect(box, &XpCheckBox::KeyPress, box, record(u"KeyPress"_s));
            QObject::connect(box, &XpCheckBox::KeyUp, box, record(u"KeyUp"_s));
            QObject::connect(box, &XpCheckBox::MouseOut, box, record(u"MouseOut"_s));
            QObject::connect(box, &XpCheckBox::MouseDown, box, record(u"MouseDown"_s));
            QObject::connect(box, &XpCheckBox::MouseMove, box, record(u"MouseMove"_s));
            QObject::connect(box, &XpCheckBox::MouseUp, box, record(u"MouseUp"_s));
            // The host holds the focus unless a test gives it to the box.
            host.setFocusPolicy(Qt::StrongFocus);
            host.setFocus();
            host.show();
            host.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&host));
            // Gaining the focus turns the picture to the hover cell (see focusKeepsTheHoverCell),
            // so tests that expect the normal cell need a start without it.
            QVERIFY(!box->hasFocus());
            // Showing and activating the window may already have raised events; a test counts from
            // an empty log.
            events.clear();
        }
        QLabel *p() const { return box->findChild<QLabel *>(u"p"_s); }
        QLabel *lbl() const { return box->findChild<QLabel *>(u"lbl"_s); }
        // The point counts from the host's corner, while pointerInside() counts from the box's:
        // (5, 5) there is (25, 25) in the host. The cast is needed because host is const inside a
        // const method and QTest takes a plain QWidget pointer.
        void pointerOutside() const { QTest::mouseMove(const_cast<QWidget *>(&host), {5, 5}); }
        void pointerInside(QPoint at = {5, 5}) const { QTest::mouseMove(box, at); }
        // The cell the box's picture shows, read back from its pixels.
        QImage boxPicture() const
        {
            // QImage equality also compares the pixel format, so the grab is brought to a fixed
            // one before it meets cellImage().
            return p()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
    };

    // Cuts the expected picture out of a look's strip, in which the cells lie side by side: with
    // cells as wide as the 13 pixel picture label, cell 2 starts at x = 26.
    static QImage cellImage(int look, int cell)
    {
        const QSize size = checkboxskin::kCellSize;
        return checkboxskin::strip(look).copy(QRect(QPoint(cell * size.width(), 0), size));
    }

private slots:
    // Runs after every test and every data row, and parks the real cursor in the screen's corner
    // so that the next box does not start with the pointer over it.
    void cleanup() { QCursor::setPos(0, 0); }

    void newCheckBox()
    {
        Fixture f;
        QCOMPARE(f.box->checkBoxLook(), 0);
        QCOMPARE(f.box->value(), 0);
        QCOMPARE(f.box->backColor(), bgrcolor::kButtonFace);
        QCOMPARE(f.box->shownCell(), 0);
        QCOMPARE(f.boxPicture(), cellImage(0, 0));
        // The box stands at the left, centred in height; the caption 240 twips in.
        QCOMPARE(f.p()->geometry(), QRect(0, 3, 13, 13));
        QCOMPARE(f.lbl()->x(), 16);
        // At 15 twips to the pixel the free height is halved in twips and then taken back to
        // pixels. The label's own height is read, not assumed.
        QCOMPARE(f.lbl()->y(), (15 * kBoxSize.height() - 15 * f.lbl()->height()) / 2 / 15);
    }

    // Each row gives a control height and the top expected for the 13 pixel (195 twip) picture,
    // both in pixels.
    void layoutInTwips_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("boxTop");
        // (height in twips - 195) \ 2 truncates toward zero, then goes to the nearest pixel.
        QTest::newRow("box height") << 13 << 0;
        QTest::newRow("20: 52 twips") << 20 << 3;
        // 330 - 195 = 135, halved to 67; 67 / 15 = 4.47 gives 4, whereas 67.5 would be exactly 4.5
        // and could round to 5.
        QTest::newRow("22: 67.5 truncated to 67") << 22 << 4;
        QTest::newRow("23: 75 twips") << 23 << 5;
        // The direction of truncation shows here: -7 / 15 = -0.47 gives 0, but rounding down to -8
        // would give -0.53 and so -1.
        QTest::newRow("12: -7.5 truncated to -7") << 12 << 0;
        // -22 / 15 = -1.47 gives -1; -23 would give -1.53 and so -2.
        QTest::newRow("10: -22.5 truncated to -22") << 10 << -1;
    }

    // Builds its own window because the control's height changes by row. Waiting for exposure is
    // enough, as neither focus nor input matters here.
    void layoutInTwips()
    {
        QFETCH(int, height);
        QFETCH(int, boxTop);
        QWidget host;
        host.resize(200, 60);
        auto *box = new XpCheckBox(&host);
        box->setGeometry(10, 10, 120, height);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *p = box->findChild<QLabel *>(u"p"_s);
        auto *lbl = box->findChild<QLabel *>(u"lbl"_s);
        QCOMPARE(p->geometry(), QRect(0, boxTop, 13, 13));
        QCOMPARE(lbl->x(), 16);
        // The caption is centred the same way, after a change of caption too.
        box->setCaption(u"显示分数"_s);
        const int captionTwips = (15 * height - 15 * lbl->height()) / 2;
        QCOMPARE(lbl->y(), twips::toPixels(captionTwips));
        QCOMPARE(p->geometry(), QRect(0, boxTop, 13, 13));
    }

    // Press and release are sent apart so that the pressed state between them can be seen. The
    // keys go to the picture label, the part that takes the focus.
    void spaceKeyClicksOnce()
    {
        Fixture f;
        f.p()->setFocus();
        QTRY_VERIFY(f.p()->hasFocus());
        f.events.clear();
        QTest::keyPress(f.p(), Qt::Key_Space);
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(0, checkboxskin::Pressed));
        QVERIFY(f.box->isPressed());
        QTest::keyRelease(f.p(), Qt::Key_Space);
        // The space key raises MouseDown as a mouse press would, but no MouseUp, and a single
        // Click.
        QCOMPARE(f.events,
                 (QStringList{u"KeyDown"_s, u"KeyPress"_s, u"MouseDown"_s, u"KeyUp"_s, u"Click"_s}));
        QCOMPARE(f.box->value(), 1);
        QVERIFY(!f.box->isPressed());
        QCOMPARE(f.boxPicture(), cellImage(0, checkboxskin::cellOf(1, checkboxskin::Normal)));

        // Other keys raise only KeyDown.
        f.events.clear();
        // keyClick sends a press and a release, yet no KeyUp is expected for this key.
        QTest::keyClick(f.p(), Qt::Key_A);
        QCOMPARE(f.events, QStringList{u"KeyDown"_s});
        QCOMPARE(f.box->value(), 1);
    }

    // The column "part" names the child label that gets the click; an empty name means the control
    // itself.
    void clickCyclesTheValue_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("part");
        QTest::newRow("unchecked") << 0 << 1 << u"p"_s;
        QTest::newRow("checked") << 1 << 0 << u"p"_s;
        QTest::newRow("third state never becomes checked") << 2 << 0 << u"p"_s;
        QTest::newRow("3 stays") << 3 << 3 << u"p"_s;
        QTest::newRow("on the caption") << 0 << 1 << u"lbl"_s;
        QTest::newRow("on the control") << 1 << 0 << QString();
    }

    void clickCyclesTheValue()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, part);
        Fixture f;
        f.box->setValue(before);
        // Read after setValue(), so the row with 3 compares against the picture that stood just
        // before the click.
        const int cellBefore = f.box->shownCell();
        QWidget *target
            = part.isEmpty() ? static_cast<QWidget *>(f.box) : f.box->findChild<QWidget *>(part);
        QList<int> seenInClick;
        // Connected after setValue(), so the list holds what the click alone caused: one entry
        // proves both a single Click and the value at that moment.
        connect(f.box, &XpCheckBox::Click, this, [&] { seenInClick << f.box->value(); });
        QTest::mouseClick(target, Qt::LeftButton, {}, {3, 3});
        // The host's Click handler sees the value from before the click.
        QCOMPARE(seenInClick, QList<int>{before});
        QCOMPARE(f.box->value(), after);
        if (after > 2) {
            QCOMPARE(f.box->shownCell(), cellBefore); // no cell for the value: picture unchanged
        } else {
            QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(after, checkboxskin::Normal));
            QCOMPARE(f.boxPicture(),
                     cellImage(0, checkboxskin::cellOf(after, checkboxskin::Normal)));
        }
    }

    void hoverAndPoll()
    {
        Fixture f;
        // A value other than 0 shows that the hover cell follows the current value.
        f.box->setValue(2);
        f.pointerInside();
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(2, checkboxskin::Hover));
        QCOMPARE(f.boxPicture(), cellImage(0, checkboxskin::cellOf(2, checkboxskin::Hover)));
        QVERIFY(f.box->isPolling());
        f.pointerInside({40, 8});
        // Two moves have been made inside by now, but only one MouseMove is expected.
        QCOMPARE(f.events.count(u"MouseMove"_s), 1);
        f.pointerOutside();
        // Leaving is noticed by the poll, not at once, hence the wait; the same step restores the
        // normal cell and stops the poll.
        QTRY_COMPARE(f.events.count(u"MouseOut"_s), 1);
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(2, checkboxskin::Normal));
        QVERIFY(!f.box->isPolling());
    }

    void disablingStopsThePoll()
    {
        Fixture f;
        f.pointerInside();
        QVERIFY(f.box->isPolling());
        f.box->setEnabled(false);
        QVERIFY(!f.box->isPolling());
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(0, checkboxskin::Disabled));
        QCOMPARE(f.lbl()->palette().color(QPalette::WindowText),
                 bgrcolor::toColor(olecolor::kGrayText));
        f.pointerOutside();
        // Five intervals would give a poll that was still running ample time to raise MouseOut.
        QTest::qWait(5 * XpCheckBox::kPollInterval);
        QCOMPARE(f.events.count(u"MouseOut"_s), 0);
        // Disabled, clicks and moves change nothing.
        f.pointerInside();
        QTest::mouseClick(f.p(), Qt::LeftButton);
        QCOMPARE(f.box->value(), 0);
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(0, checkboxskin::Disabled));

        f.box->setEnabled(true);
        // The pointer still stands over the box, but enabling it shows the normal cell, not the
        // hover one.
        QCOMPARE(f.box->shownCell(), 0);
        // Going out and back in makes a fresh entry, which starts the poll again.
        f.pointerOutside();
        f.pointerInside();
        QVERIFY(f.box->isPolling());
    }

    void pressDragOutRelease()
    {
        Fixture f;
        f.pointerInside();
        QTest::mousePress(f.p(), Qt::LeftButton, {}, {5, 5});
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(0, checkboxskin::Pressed));
        // The press gave the focus, and the poll goes on.
        QVERIFY(f.p()->hasFocus());
        QVERIFY(f.box->isPolling());
        // The picture's corner is at (20, 23) in the host, so the host point (190, 90) becomes
        // (170, 67) in the picture's own coordinates, which the mouse calls below take.
        const QPoint outside = f.p()->mapFrom(&f.host, QPoint(190, 90));
        QCursor::setPos(f.p()->mapToGlobal(outside));
        QTest::mouseMove(f.p(), outside);
        // Held down outside: the poll waits for the release.
        QTest::qWait(5 * XpCheckBox::kPollInterval);
        QCOMPARE(f.events.count(u"MouseOut"_s), 0);
        // The release goes to the picture, which took the press. Outside it raises MouseUp, but
        // neither Click nor a change of value.
        QTest::mouseRelease(f.p(), Qt::LeftButton, {}, outside);
        QCOMPARE(f.events.count(u"MouseUp"_s), 1);
        QCOMPARE(f.events.count(u"Click"_s), 0);
        QCOMPARE(f.box->value(), 0);
        QTRY_COMPARE(f.events.count(u"MouseOut"_s), 1);
        QCOMPARE(f.box->shownCell(), 0);
    }

    void focusKeepsTheHoverCell()
    {
        Fixture f;
        f.p()->setFocus();
        QTRY_VERIFY(f.p()->hasFocus());
        // Focus gained: hover without a poll.
        QCOMPARE(f.box->shownCell(), checkboxskin::cellOf(0, checkboxskin::Hover));
        QVERIFY(!f.box->isPolling());
        f.host.setFocus();
        QTRY_VERIFY(!f.p()->hasFocus());
        // Focus lost: a fresh hover with a running poll, which ends it (the pointer is away).
        QCOMPARE(f.box->hoverCell(), checkboxskin::cellOf(0, checkboxskin::Hover));
        QTRY_COMPARE(f.box->shownCell(), 0);
        QCOMPARE(f.events.count(u"MouseOut"_s), 1);
    }

    // The rows take both ends of the accepted range, 0 to 13, and the first number beyond each.
    void looks_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("13") << 13 << false;
        QTest::newRow("14") << 14 << true;
        QTest::newRow("-1") << -1 << true;
    }

    void looks()
    {
        QFETCH(int, look);
        QFETCH(bool, refused);
        Fixture f;
        // Starting from 5 lets a refused call be seen to keep the old look, not fall back to 0.
        f.box->setCheckBoxLook(5);
        f.box->setValue(1);
        int error = 0;
        try {
            f.box->setCheckBoxLook(look);
        } catch (const ControlError &e) {
            error = e.number();
        }
        QCOMPARE(error, refused ? 340 : 0);
        const int shown = refused ? 5 : look;
        QCOMPARE(f.box->checkBoxLook(), shown);
        QCOMPARE(f.boxPicture(), cellImage(shown, checkboxskin::cellOf(1, checkboxskin::Normal)));
    }

    void persistence()
    {
        QWidget host;
        // Declared after the host and therefore destroyed before it, which takes the box out of
        // the host's children; otherwise the host would delete an object on the stack.
        XpCheckBox box(&host);
        PropertyStore store;
        box.writeProperties(store);
        // A new box differs from the defaults only in its caption, the host's name for it.
        QCOMPARE(store.values().keys(), QStringList{u"Caption"_s});
        QCOMPARE(box.caption(), u"XpCheckBox1"_s);

        box.setValue(2);
        box.setCheckBoxLook(9);
        // Colours are written blue, green, red: 0x00FFFF has no blue and full green and red, the
        // yellow checked below.
        box.setBackColor(0x00FFFF);
        box.setForeColor(0x800000);
        box.setEnabled(false);
        box.writeProperties(store);
        XpCheckBox copy(&host);
        // The copy reads from a new store built from the values alone, so nothing but the written
        // values can reach it.
        copy.readProperties(PropertyStore(store.values()));
        QCOMPARE(copy.value(), 2);
        QCOMPARE(copy.checkBoxLook(), 9);
        QCOMPARE(copy.backColor(), 0x00FFFFu);
        QCOMPARE(copy.palette().color(QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(copy.foreColor(), 0x800000u);
        QVERIFY(!copy.isEnabled());
        QCOMPARE(copy.shownCell(), checkboxskin::cellOf(2, checkboxskin::Disabled));

        // With nothing stored the caption falls back to "CheckBox1", which differs from a new
        // box's "XpCheckBox1"; that is why an untouched box still writes its caption.
        XpCheckBox fromEmpty(&host);
        fromEmpty.readProperties(PropertyStore());
        QCOMPARE(fromEmpty.caption(), u"CheckBox1"_s);
    }
};

QTEST_MAIN(tst_XpCheckBox)
#include "tst_xpcheckbox.moc"
