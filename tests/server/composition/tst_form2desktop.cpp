// The paper settings window on a real desktop: its frame as the window manager offers it, and the
// minutes box under keys that come through the X input path, with the texts the X server gives
// them (Delete 0x7F, Ctrl+A 0x01).

#include "compositionfixture.h"

#include "server/composition/papersettingshost.h"
#include "server/logpane.h"

#include "tests/desktop/desktop.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// 单选题 of 01-a: six questions.
CompositionBank desktopBank()
{
    CompositionBank bank;
    bank.chapters = {u"01-a"_s};
    for (int id = 1; id <= 6; ++id)
        bank.questions.append(poolQuestion(id, u"01-a"_s));
    return bank;
}

QPoint centre(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// A click on the widget's centre.
bool clickOn(const QWidget *w)
{
    const QPoint at = centre(w);
    return desktop::click(at.x(), at.y());
}

} // namespace

class tst_Form2Desktop : public QObject
{
    Q_OBJECT

    CompositionFixture f;
    std::unique_ptr<PaperSettingsHost> host;

    // The main window shown, and the paper settings window shown over it as the command "1"
    // shows it: a modal child of the main window.
    void showBoth()
    {
        QVERIFY(f.make(desktopBank()));
        QVERIFY(f.main->Form_Load());
        QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
        host = std::make_unique<PaperSettingsHost>(*f.main);
        host->install();
        f.form = &host->load();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
        QTRY_COMPARE(desktop::focusWindow(), quint64(f.form->winId()));
    }

    void focusMinutes()
    {
        QVERIFY(clickOn(f.form->Text1));
        QTRY_VERIFY(f.form->Text1->hasFocus());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop::available(), "not on a desktop with a window manager");
    }
    void init() { showBoth(); }
    void cleanup()
    {
        f.boxes.answer(dialogs::Yes);
        host.reset();
        f.reset();
    }

    // A fixed dialog frame: close, but neither minimise nor maximise. The main window keeps both.
    void theFrameOffersCloseOnly()
    {
        const quint64 window = f.form->winId();
        QTRY_VERIFY(desktop::atoms(window, u"_NET_WM_ALLOWED_ACTIONS"_s)
                        .contains(u"_NET_WM_ACTION_CLOSE"_s));
        const QStringList actions = desktop::atoms(window, u"_NET_WM_ALLOWED_ACTIONS"_s);
        for (const QString &action : {u"_NET_WM_ACTION_MINIMIZE"_s,
                                      u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s,
                                      u"_NET_WM_ACTION_MAXIMIZE_VERT"_s,
                                      u"_NET_WM_ACTION_RESIZE"_s,
                                      u"_NET_WM_ACTION_FULLSCREEN"_s})
            QVERIFY2(!actions.contains(action), qPrintable(action));
        QVERIFY(desktop::atoms(f.main->winId(), u"_NET_WM_ALLOWED_ACTIONS"_s)
                    .contains(u"_NET_WM_ACTION_MINIMIZE"_s));
        // It stays above the main window, which it belongs to.
        QVERIFY(desktop::isAbove(window, f.main->winId()));
    }

    // A request to minimise the window (what a frame button or a key of the window manager would
    // send) hides neither it nor the main window. The move sent after it is the answer to wait
    // for: the window manager handles requests in order.
    void minimisingHidesNeitherWindow()
    {
        const quint64 window = f.form->winId();
        const QPoint before = f.form->pos();
        const QPoint target = before + QPoint(40, 30);
        desktop::xdotool({u"windowminimize"_s,
                          QString::number(window),
                          u"windowmove"_s,
                          QString::number(window),
                          QString::number(target.x()),
                          QString::number(target.y())});
        QTRY_VERIFY(f.form->pos() != before);
        for (const quint64 w : {window, quint64(f.main->winId())}) {
            QVERIFY(!desktop::atoms(w, u"_NET_WM_STATE"_s).contains(u"_NET_WM_STATE_HIDDEN"_s));
        }
        QVERIFY(f.form->isVisible() && !f.form->isMinimized());
        QVERIFY(f.main->isVisible() && !f.main->isMinimized());
    }

    // Keys in the minutes box ("90"); every row ends with End and "7", so that the last text
    // proves every key before it was handled.
    void minutesFromTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("Home, Delete three times, 45")
            << QStringList{u"Home"_s, u"Delete"_s, u"Delete"_s, u"Delete"_s} << u"45"_s << u"457"_s;
        QTest::newRow("Ctrl+A, 45") << QStringList{u"ctrl+a"_s} << u"45"_s << u"457"_s;
        QTest::newRow("Shift+Left, Delete")
            << QStringList{u"End"_s, u"shift+Left"_s, u"Delete"_s} << QString() << u"97"_s;
        QTest::newRow("Home, Shift+End, 120")
            << QStringList{u"Home"_s, u"shift+End"_s} << u"120"_s << u"1207"_s;
        QTest::newRow("Backspace refused")
            << QStringList{u"End"_s, u"BackSpace"_s} << QString() << u"907"_s;
        QTest::newRow("letters and signs refused")
            << QStringList{u"End"_s} << u"a-+ "_s << u"907"_s;
        QTest::newRow("keypad digits")
            << QStringList{u"Home"_s, u"Delete"_s, u"KP_6"_s} << QString() << u"607"_s;
    }
    void minutesFromTheKeyboard()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(QString, minutes);
        QVERIFY(desktop::numLockOn());
        focusMinutes();
        QVERIFY(desktop::key(keys));
        if (!typed.isEmpty())
            QVERIFY(desktop::type(typed));
        QVERIFY(desktop::key({u"End"_s, u"7"_s}));
        QTRY_COMPARE(f.form->Text1->text(), minutes);
    }

    // Tab leaves the minutes box for the next control, as in any text box.
    void tabLeavesTheMinutes()
    {
        focusMinutes();
        QVERIFY(desktop::key({u"Tab"_s}));
        QTRY_VERIFY(!f.form->Text1->hasFocus());
        QVERIFY(f.form->isActiveWindow());
    }

    // A composition through the window, the minutes changed from the keyboard, finished with the
    // button: the paper's minutes are the typed ones.
    void aPaperWithMinutesTypedIn()
    {
        f.addRow({u"01-a"_s, 0, 0, 0, 4});
        f.clickCell(1, 10);
        pick(*f.form->Combo2, 4);
        QCOMPARE(f.form->lblZongFen->text(), u"20"_s);

        QVERIFY(clickOn(f.form->Text2));
        QTRY_VERIFY(f.form->Text2->hasFocus());
        QVERIFY(desktop::type(u"Final"_s));
        QTRY_COMPARE(f.form->Text2->text(), u"Final"_s);
        focusMinutes();
        QVERIFY(desktop::key({u"Home"_s, u"Delete"_s, u"Delete"_s}));
        QVERIFY(desktop::type(u"45"_s));
        QTRY_COMPARE(f.form->Text1->text(), u"45"_s);

        f.boxes.clear();
        QVERIFY(clickOn(f.form->command8));
        QTRY_VERIFY(f.main->paper());
        QVERIFY(f.boxes.records().isEmpty());
        QCOMPARE(f.main->paper()->STtime, 45);
        QCOMPARE(f.main->paper()->STtitle, u"Final"_s);
        QVERIFY(f.main->txtRecive->toPlainText().contains(u"\t考试时间：45\n"_s));
        QVERIFY(f.form->isHidden());
        QVERIFY(f.main->isVisible() && !f.main->isMinimized());
    }
};

QTEST_MAIN(tst_Form2Desktop)
#include "tst_form2desktop.moc"
