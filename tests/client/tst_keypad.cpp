/*
 * Checks the key mapping as plain functions through data tables, then checks the key preview with
 * real windows and simulated key releases. Each _data slot fills the columns that the slot of the
 * same name fetches by column name, so names and types must agree on both sides. In the window
 * test the preview's handler and the focused check box append to one string list; the order and
 * number of its entries show who received the key, and in which order.
 */
#include "client/keypad.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;
using answerpanel::Ticks;
using keypad::Action;

// QTest::addColumn accepts only types known to Qt's meta-type system, so the Ticks columns of
// choiceTicks_data depend on this. It has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(Ticks)

namespace {

// A control that notes the keys it receives in a log shared with the window's handler.
class LoggingBox : public QCheckBox
{
public:
    LoggingBox(QStringList *log, QWidget *parent)
        : QCheckBox(parent)
        , m_log(log)
    {}

protected:
    // Logs first and then lets the check box handle the key as usual, so the control behaves as an
    // ordinary one would under the preview.
    void keyReleaseEvent(QKeyEvent *event) override
    {
        m_log->append(u"control"_s);
        QCheckBox::keyReleaseEvent(event);
    }

private:
    // Not owned. It points at a local of the test that is declared before the windows and so
    // outlives every box writing to it.
    QStringList *m_log;
};

} // namespace

class tst_Keypad : public QObject
{
    Q_OBJECT

private slots:
    void keyFor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        // Actions travel through the table as int, which needs no meta-type declaration for the
        // enum.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("index");

        QTest::newRow("0 next") << int(Qt::Key_0) << true << int(Action::Next) << -1;
        // Answer keys map to a zero-based index, key minus one: 1 gives 0 and 5 gives 4. Rows for
        // other actions carry -1, which is not compared.
        QTest::newRow("1 answer A") << int(Qt::Key_1) << true << int(Action::Answer) << 0;
        QTest::newRow("2 answer B") << int(Qt::Key_2) << true << int(Action::Answer) << 1;
        QTest::newRow("3 answer C") << int(Qt::Key_3) << true << int(Action::Answer) << 2;
        QTest::newRow("4 answer D") << int(Qt::Key_4) << true << int(Action::Answer) << 3;
        QTest::newRow("5 answer E") << int(Qt::Key_5) << true << int(Action::Answer) << 4;
        QTest::newRow("6 previous") << int(Qt::Key_6) << true << int(Action::Previous) << -1;
        QTest::newRow("7 nothing") << int(Qt::Key_7) << true << int(Action::None) << -1;
        QTest::newRow("8 nothing") << int(Qt::Key_8) << true << int(Action::None) << -1;
        QTest::newRow("9 hand in") << int(Qt::Key_9) << true << int(Action::HandIn) << -1;
        QTest::newRow("+ mark") << int(Qt::Key_Plus) << true << int(Action::Mark) << -1;
        QTest::newRow("- nothing") << int(Qt::Key_Minus) << true << int(Action::None) << -1;
        QTest::newRow("Enter nothing") << int(Qt::Key_Enter) << true << int(Action::None) << -1;
        // The same key codes as in earlier rows, now without the keypad modifier: Key_1 answers A
        // on the keypad and does nothing on the main keyboard.
        QTest::newRow("main 1 nothing") << int(Qt::Key_1) << false << int(Action::None) << -1;
        QTest::newRow("main + nothing") << int(Qt::Key_Plus) << false << int(Action::None) << -1;
        QTest::newRow("letter nothing") << int(Qt::Key_A) << false << int(Action::None) << -1;
    }
    void keyFor()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, action);
        QFETCH(int, index);
        const keypad::Key k = keypad::keyFor(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(int(k.action), action);
        // The index is compared only for an answer. The action has already matched the row by now,
        // because a failed QCOMPARE leaves the slot.
        if (k.action == Action::Answer)
            QCOMPARE(k.index, index);
    }

    void choiceTicks_data()
    {
        QTest::addColumn<Ticks>("before");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("single");
        QTest::addColumn<Ticks>("after");

        // Without single, the tick at the index is flipped and the rest stay: index 2 turns A into
        // A and C, while index 0 in the next row takes A away and leaves C.
        QTest::newRow("ticks C") << Ticks{true, false, false, false, false} << 2 << false
                                 << Ticks{true, false, true, false, false};
        QTest::newRow("unticks A") << Ticks{true, false, true, false, false} << 0 << false
                                   << Ticks{false, false, true, false, false};
        // With single set, the chosen tick replaces the others: A, C and E with index 1 become B
        // alone.
        QTest::newRow("单 ticks only its own") << Ticks{true, false, true, false, true} << 1 << true
                                               << Ticks{false, true, false, false, false};
        // A single choice is not a toggle: B chosen again stays B, so a question answered this way
        // does not fall back to no answer.
        QTest::newRow("单 again keeps it ticked")
            << Ticks{false, true, false, false, false} << 1 << true
            << Ticks{false, true, false, false, false};
    }
    void choiceTicks()
    {
        QFETCH(Ticks, before);
        QFETCH(int, index);
        QFETCH(bool, single);
        QFETCH(Ticks, after);
        QCOMPARE(keypad::choiceTicks(before, index, single), after);
    }

    void trueFalseChoice()
    {
        QCOMPARE(keypad::trueFalseChoice(0), keypad::TrueFalse::Right);
        QCOMPARE(keypad::trueFalseChoice(1), keypad::TrueFalse::Wrong);
        // Just indexes 0 and 1 mean something here; 2 and 4, which are valid answer indexes for
        // keyFor, give Neither.
        QCOMPARE(keypad::trueFalseChoice(2), keypad::TrueFalse::Neither);
        QCOMPARE(keypad::trueFalseChoice(4), keypad::TrueFalse::Neither);
    }

    // The window's handler sees a key released in its focused control before the control does,
    // once; keys released in another window are not its.
    void previewReachesTheWindowFirst()
    {
        QStringList log;
        QWidget window;
        window.resize(200, 100);
        auto *box = new LoggingBox(&log, &window);
        // The handler logs only for the hand-in key, so a missing "window" entry after another key
        // means the mapping said no, not that the preview was silent.
        keypad::KeyPreview preview(&window, [&](const QKeyEvent &event) {
            if (keypad::keyFor(event).action == Action::HandIn)
                log.append(u"window"_s);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());

        // The release goes to the native window, not straight to the box, so it takes the route of
        // a real key through the window to the focused widget. The exact list also rules out a
        // second handler call, which would add a third entry.
        QTest::keyRelease(window.windowHandle(), Qt::Key_9, Qt::KeypadModifier);
        QCOMPARE(log, (QStringList{u"window"_s, u"control"_s}));
        log.clear();
        // Key 5 maps to an answer, so the handler adds nothing, yet the control still gets the
        // key.
        QTest::keyRelease(window.windowHandle(), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(log, QStringList{u"control"_s});
        log.clear();

        // Shown again with new window flags: a new native window, still watched.
        window.setWindowFlags(window.windowFlags() | Qt::WindowStaysOnTopHint);
        // Changing the window flags hides a widget, hence the second show. The handle is asked for
        // again below, since the earlier one belonged to the old native window.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyRelease(window.windowHandle(), Qt::Key_9, Qt::KeypadModifier);
        // Only the first entry matters here, as focus is not set again after the second show.
        // value(0) yields an empty string on an empty list, so a miss fails the comparison instead
        // of asserting.
        QCOMPARE(log.value(0), u"window"_s);
        log.clear();

        QWidget other;
        auto *otherBox = new LoggingBox(&log, &other);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        otherBox->setFocus();
        QTRY_VERIFY(otherBox->hasFocus());
        // The preview is still alive and still bound to the first window, so the hand-in key
        // released here must reach the box alone.
        QTest::keyRelease(other.windowHandle(), Qt::Key_9, Qt::KeypadModifier);
        QCOMPARE(log, QStringList{u"control"_s});
    }
};

QTEST_MAIN(tst_Keypad)
#include "tst_keypad.moc"
