// The exam on a real desktop: a station logged in to the test exam server starts the exam with
// the office on screen, under a window manager or on the X server alone. What the examinee sees
// and does goes through the X server: which window lies above which, where the keys go, the
// clicks on the bar.

#include "examstation.h"
#include "officetext.h"

#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/office/wordcolor.h"
#include "tests/desktop/desktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QStyleHints>

using namespace Qt::StringLiterals;
using namespace examstation;
using namespace office;
using namespace officetext;

namespace {

const QList<Question> kPaper = {
    {u"101"_s, u"5"_s, u"多选题"_s, u"#q00001"_s},
    {u"102"_s, u"5"_s, u"多选题"_s, u"#q00002"_s},
};

// The paper's title as the test server sends it: the title of the office's window.
const QString kOfficeTitle = u"^期末测验$"_s;

// The window's heights in pixels: the bar during the exam and the rolled-down window.
constexpr int kBarHeight = 40;
constexpr int kRolledDownHeight = 470;

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// Two clicks `delayMs` apart, each held down for a moment as a person's click is. (Here
// xdotool's synchronous move to the icon can wait for ever, so the pointer is moved without
// waiting.) Runs beside the event loop, which has to answer each press.
bool doubleClick(const QPoint &at, int delayMs = 80)
{
    const QString hold = u"0.05"_s;
    const QString gap = QString::number(delayMs / 1000.0);
    QProcess clicks;
    clicks.start(u"xdotool"_s,
                 {u"mousemove"_s,
                  QString::number(at.x()),
                  QString::number(at.y()),
                  u"mousedown"_s,
                  u"1"_s,
                  u"sleep"_s,
                  hold,
                  u"mouseup"_s,
                  u"1"_s,
                  u"sleep"_s,
                  gap,
                  u"mousedown"_s,
                  u"1"_s,
                  u"sleep"_s,
                  hold,
                  u"mouseup"_s,
                  u"1"_s});
    return QTest::qWaitFor([&] { return clicks.state() == QProcess::NotRunning; }, 10000)
           && clicks.exitStatus() == QProcess::NormalExit && clicks.exitCode() == 0;
}

} // namespace

class tst_ExamDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop::onXServer(), "not on an X server");
        m_windowManager = desktop::available();
        QVERIFY(desktop::numLockOn());
        // The two clicks' times are the X server's: on a loaded machine xdotool's pause between
        // them can stretch by a good part of the usual 400 ms. A longer double-click time, as a
        // person may set it, keeps the rows about the window move, not the machine's speed.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1000);
        QVERIFY(m_dir.isValid());
        WordApplication word;
        m_documents.insert(kPaper[0].fileName, document(word, u"X第一题：质数是哪一个？"_s));
        m_documents.insert(kPaper[1].fileName, document(word, u"X第二题：偶数是哪一个？"_s));
    }

    // The examinee starts the exam, answers with the keypad and moves on with the bar's button;
    // the bar stays above the office, has the keys, and rolls down and up with a double-click
    // on its icon.
    void barStaysAboveTheOffice()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(kPaper, m_documents));
        Ceping &w = s.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dialogs::ScriptedResponder boxes;

        QVERIFY(desktop::click(centreOf(w.Command8).x(), centreOf(w.Command8).y()));
        QTRY_VERIFY_WITH_TIMEOUT(w.word() && w.heightTwips() == 600, 90000);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop::windowsNamed(kOfficeTitle).isEmpty(), 30000);
        const quint64 office = desktop::windowsNamed(kOfficeTitle).constFirst();
        const quint64 bar = w.winId();
        if (m_windowManager) {
            // The page in a window without the window manager's frame, not in its full-screen
            // state.
            QCOMPARE(desktop::atoms(office, u"_NET_FRAME_EXTENTS"_s),
                     QStringList({u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
            QVERIFY(
                !desktop::atoms(office, u"_NET_WM_STATE"_s).contains(u"_NET_WM_STATE_FULLSCREEN"_s));
        }
        Document exam = w.word()->activeDocument();
        QVERIFY2(exam.text().startsWith(u"1第一题"_s), qPrintable(exam.text()));
        barOnTopWithTheKeys(w, bar, office, exam);

        QVERIFY(desktop::click(centreOf(w.Command2).x(), centreOf(w.Command2).y()));
        QTRY_VERIFY(exam.text().startsWith(u"2第二题"_s));
        QVERIFY(!w.Check1[0]->isChecked());
        barOnTopWithTheKeys(w, bar, office, exam);
        QVERIFY2(boxes.records().isEmpty(), qPrintable(boxes.records().value(0).text));

        // Rolled down to show the grid, then up again.
        for (const int height : {kRolledDownHeight, kBarHeight}) {
            QVERIFY(doubleClick(centreOf(w.Image1)));
            QTRY_COMPARE(desktop::geometry(bar).height(), height);
        }
    }

    // However quick or slow the two clicks on the icon (within the double-click time), the
    // window rolls down, and with two more back up.
    void iconDoubleClickRolls_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("40 ms") << 40;
        QTest::newRow("80 ms") << 80;
        QTest::newRow("150 ms") << 150;
        QTest::newRow("250 ms") << 250;
    }

    void iconDoubleClickRolls()
    {
        QFETCH(int, delayMs);
        ExamStation s;
        Ceping &w = s.window();
        // The icon is seen in the exam's layout; before it the paper panel lies over it.
        w.barLayout();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(desktop::geometry(w.winId()).height(), kBarHeight);
        for (const int height : {kRolledDownHeight, kBarHeight}) {
            QVERIFY(doubleClick(centreOf(w.Image1), delayMs));
            QTRY_COMPARE(desktop::geometry(w.winId()).height(), height);
        }
    }

    // A press on a drag surface and a move past the drag distance moves the window with the
    // pointer, as the window manager moves it.
    void dragMovesTheWindow_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("bar");
        QTest::newRow("icon on the bar") << u"Image1"_s << true;
        QTest::newRow("title before the exam") << u"Label3"_s << false;
    }

    void dragMovesTheWindow()
    {
        if (!m_windowManager)
            QSKIP("the window manager moves the window");
        QFETCH(QString, surface);
        QFETCH(bool, bar);
        ExamStation s;
        Ceping &w = s.window();
        if (bar)
            w.barLayout();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *handle = surface == u"Image1"_s ? static_cast<QWidget *>(w.Image1) : w.Label3;
        QTRY_COMPARE(desktop::geometry(w.winId()).height(), w.height());
        const QRect before = desktop::geometry(w.winId());
        const QPoint from = centreOf(handle);
        // Less than the drag distance first, then past it, then on in steps, so that the window
        // manager has taken the pointer before the last ones (the pauses leave a station slowed
        // down by a loaded machine or the sanitizers time to answer each step).
        QStringList steps{u"mousemove"_s,
                          QString::number(from.x()),
                          QString::number(from.y()),
                          u"mousedown"_s,
                          u"1"_s};
        for (const int dx : {4, 20, 20, 20}) {
            steps << u"sleep"_s << u"0.6"_s << u"mousemove_relative"_s << QString::number(dx)
                  << u"0"_s;
        }
        steps << u"sleep"_s << u"0.6"_s << u"mouseup"_s << u"1"_s;
        // The station has to answer the pointer while it moves: xdotool runs beside the event
        // loop.
        QProcess drag;
        drag.start(u"xdotool"_s, steps);
        QTRY_VERIFY_WITH_TIMEOUT(drag.state() == QProcess::NotRunning, 10000);
        QCOMPARE(drag.exitCode(), 0);
        // The window follows the pointer from where the move started: at least the last step.
        QTRY_VERIFY(desktop::geometry(w.winId()).x() >= before.x() + 20);
        const QRect after = desktop::geometry(w.winId());
        QVERIFY2(after.x() <= before.x() + 44, qPrintable(QString::number(after.x() - before.x())));
        QCOMPARE(after.y(), before.y());
    }

private:
    // The bar lies above the office and has the focus: keypad 1 ticks "A" there and types
    // nothing into the document.
    void barOnTopWithTheKeys(Ceping &w, quint64 bar, quint64 office, Document &exam)
    {
        QTRY_VERIFY(isAbove(bar, office));
        QTRY_COMPARE(desktop::focusWindow(), bar);
        const QString shown = exam.text();
        QVERIFY(!w.Check1[0]->isChecked());
        QVERIFY(desktop::keypadDigit(1));
        QTRY_VERIFY(w.Check1[0]->isChecked());
        QCOMPARE(exam.text(), shown);
    }

    // In the window manager's stacking order, or without one in the X server's.
    bool isAbove(quint64 upper, quint64 lower) const
    {
        if (m_windowManager)
            return desktop::isAbove(upper, lower);
        const QList<quint64> order = desktop::serverStackingOrder();
        return order.contains(upper) && order.contains(lower)
               && order.indexOf(upper) > order.indexOf(lower);
    }

    QByteArray document(WordApplication &word, const QString &text)
    {
        const QString path = m_dir.filePath(u"doc%1.doc"_s.arg(++m_count));
        Document doc = word.documents().add();
        typeRun(word, text, wordcolor::Black);
        doc.saveAs(path);
        doc.close();
        return readBytes(path);
    }

    bool m_windowManager = false;
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_documents;
    int m_count = 0;
};

QTEST_MAIN(tst_ExamDesktop)
#include "tst_examdesktop.moc"
