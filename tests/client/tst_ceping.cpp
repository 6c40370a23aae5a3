/*
 * Builds a whole station window per test and checks its start-up, layouts, login boxes and closing
 * through its widgets, settings and files. init() makes a fresh temporary folder and points the
 * settings store into it before a window exists; StationWindow then constructs the window on that
 * folder, and load() runs its start-up. Where message boxes matter, a ScriptedResponder is set up
 * ahead of the window and its records are counted, so an unexpected box fails the test. Positions
 * and sizes are compared in twips, at 15 to the pixel.
 */
#include "client/examrun.h"
#include "client/stationlink.h"
#include "common/gbk.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "stationfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_Ceping : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    // The station's folder, written with forward slashes and no trailing one. It lies beside the
    // settings folder inside m_dir, so the two kinds of saved data stay apart.
    QString m_program;

    QString path(const QString &relative) const { return m_program + u'/' + relative; }

private slots:
    void init()
    {
        // Qt Test calls init() before each data row as well, so rows of one test share no files or
        // saved settings.
        m_dir.emplace();
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
        m_program = m_dir->filePath(u"station"_s);
        QVERIFY(QDir().mkpath(m_program));
    }
    // Runs after the test function has returned, also after a failed check, so the local
    // StationWindow is already destroyed when its folder is removed.
    void cleanup() { m_dir.reset(); }

    void startUpWithoutIni()
    {
        // Declared ahead of the station so that it is in place during load() and, being destroyed
        // later, still there when the window goes.
        dialogs::ScriptedResponder boxes;
        StationWindow station(m_program);
        QVERIFY(station.load());
        Ceping &w = *station.window;

        QVERIFY(w.isVisible());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // The folder gains one trailing backslash, so a file name can be appended to it directly.
        QCOMPARE(w.appFolder(), m_program + u'\\');
        QCOMPARE(w.Label3->text(), u"  Ombreltestee 2.0"_s);
        QCOMPARE(w.clientId(), u"A01"_s);
        QCOMPARE(w.Label15->text(), u"A01"_s);
        QCOMPARE(w.Label5->text(), u"试卷难度："_s);
        QCOMPARE(w.Text2->text(), QString());
        // The folder started empty, so start-up itself wrote this file with the ID A01. Comparing
        // bytes also fixes the CR LF ends, and there is no serverIP line until a server has been
        // entered.
        QCOMPARE(readBytes(path(u"client.ini"_s)), QByteArray("[Client]\r\nClientID=A01\r\n"));
        QVERIFY(QFileInfo(path(u"DATALIST"_s)).isDir());
        QVERIFY(!w.examRunning);
        QCOMPARE(w.Labeltime->text(), u"-"_s);
        QCOMPARE(w.lblSJtitle->text(), u"等待发卷..."_s);
        QVERIFY(!w.Command8->isEnabled());
        QCOMPARE(w.Command8->caption(), u"等待发卷"_s);
        QVERIFY(!w.lblzongFen->isVisible());
        QVERIFY(w.Label10->isVisible() && w.Label8->isVisible() && w.lblKStime->isVisible());
        QVERIFY(w.loginFRM->isVisible());
        // Both timers have their intervals, 50 ms and one minute, but stay idle while no exam
        // runs.
        QVERIFY(!w.Timer1->isActive() && !w.Timer2->isActive());
        QCOMPARE(w.Timer1->interval(), 50);
        QCOMPARE(w.Timer2->interval(), 60000);
        QVERIFY(w.examRun().state().rows.isEmpty());
        QCOMPARE(w.examRun().state().view, ExamView::Start);
        QVERIFY(boxes.records().isEmpty());
    }

    void failedStepIsShownAndStartUpGoesOn()
    {
        dialogs::ScriptedResponder boxes;
        // A file where the DATALIST folder belongs: the folder cannot be made.
        QVERIFY(writeBytes(path(u"datalist"_s), "not a folder"));
        StationWindow station(m_program);
        QVERIFY(station.load());
        // One box, and load() has still returned true: a failing step is reported without ending
        // the start-up. The text is the error number 75 followed directly by its message.
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"75路径/文件访问错误"_s);
        QCOMPARE(boxes.records()[0].title, u"Ombreltestee"_s);
        QVERIFY(boxes.records()[0].systemModal());
        // The later steps ran.
        QCOMPARE(station.window->Flex->textMatrix(0, 1), u"试题ID"_s);
        QCOMPARE(station.window->Labeltime->text(), u"-"_s);
    }

    void gridHeadingsAndMarksAreDarkOnTheFixedCells()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        Grid &flex = *station.window->Flex;
        // The heading row and the mark column are fixed cells on the light button colour; the
        // window's own light text would not show on them.
        flex.setRow(0);
        // cellForeColor() answers for the current cell, so row and column are set first.
        flex.setCol(1);
        QCOMPARE(flex.cellForeColor(), 0x000000u);
    }

    void controlsAtTheirPlaces()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        Ceping &w = *station.window;

        // Multiplying by 15 gives exact values because widgets have whole pixels: 11595 twips are
        // 773 pixels.
        QCOMPARE(w.width() * 15, 11595);
        QCOMPARE(w.heightTwips(), 2130);
        // Frame1 is taller than the window: 2205 against 2130 twips, so its lowest 5 pixels are
        // cut off.
        QCOMPARE(twipsRect(w.Frame1), QRect(0, 0, 11595, 2205));
        QCOMPARE(twipsRect(w.command3), QRect(10710, 15, 885, 405));
        QCOMPARE(twipsRect(w.Image1), QRect(60, 60, 480, 480));
        QCOMPARE(twipsRect(w.Command1), QRect(4110, 90, 975, 435));
        QCOMPARE(twipsRect(w.Command2), QRect(5130, 90, 975, 435));
        QCOMPARE(twipsRect(w.Picture2), QRect(6210, 105, 1755, 405));
        QCOMPARE(twipsRect(w.Picture3), QRect(8040, 105, 1635, 405));
        QCOMPARE(twipsRect(w.Command7), QRect(9750, 90, 795, 435));
        QCOMPARE(twipsRect(w.Command8), QRect(8820, 540, 1845, 855));
        QCOMPARE(twipsRect(w.Picture5), QRect(0, 0, 11595, 2925));
        QCOMPARE(twipsRect(w.Picture4), QRect(0, 1770, 11535, 300));
        QCOMPARE(twipsRect(w.loginFRM).topLeft().y(), 480);
        QCOMPARE(twipsRect(w.loginFRM).size(), QSize(11475, 1245));
        // The three answer panels share the choice panel's place, all hidden.
        for (QWidget *panel : w.Picture1) {
            QCOMPARE(twipsRect(panel), QRect(600, 75, 3345, 465));
            // isHidden() is true only if the panel itself is hidden; !isVisible() would also hold
            // if just a parent were.
            QVERIFY(panel->isHidden());
        }
        const QStringList letters{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
        // The five boxes are children of Picture1[0], so showing or hiding that panel switches
        // them together.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w.Check1[i]->text(), letters[i]);
            QCOMPARE(w.Check1[i]->parentWidget(), w.Picture1[0]);
        }
        QCOMPARE(w.Option1[0]->text(), u"√"_s);
        QCOMPARE(w.Option1[1]->text(), u"×"_s);
        QCOMPARE(w.Option1[0]->parentWidget(), w.Picture1[1]);
        QCOMPARE(w.Command4->parentWidget(), w.Picture1[2]);
        QCOMPARE(w.Command4->caption(), u"显示答案"_s);
        QCOMPARE(w.Label1->text(), u"该题需要自行评价"_s);
        QCOMPARE(w.Label2->toolTip(), u"测评试题数/试题总数  剩余试题数"_s);
        QCOMPARE(w.Label_Time->text(), u"还剩    分钟"_s);
        QVERIFY(w.Labeltime->font().bold());
        // 14.25 points are 19 pixels at 96 dpi (14.25 x 96 / 72). pointSizeF() keeps the fraction
        // that pointSize() would round away.
        QCOMPARE(w.Label3->font().pointSizeF(), 14.25);
        QVERIFY(w.Label3->font().bold());
        QCOMPARE(w.lblzongFen->font().pointSizeF(), 26.25);
        QVERIFY(w.lblzongFen->font().italic());
        // Colours: dark bar and panels, light-green boxes.
        QCOMPARE(w.Frame1->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        QCOMPARE(w.Picture5->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        for (QWidget *box : {w.Picture1[0], w.Picture2, w.Picture3})
            QCOMPARE(box->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
        // The exit button lies over the paper panel.
        QCOMPARE(w.Frame1->childAt(w.command3->geometry().center()), w.command3);
    }

    void gridHeadings()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        Grid &flex = *station.window->Flex;
        QCOMPARE(flex.cols(), 14);
        // Without a paper the grid has just its heading row, and that row is fixed.
        QCOMPARE(flex.rows(), 1);
        QCOMPARE(flex.fixedRows(), 1);
        QCOMPARE(flex.fixedCols(), 1);
        const QStringList headings{u""_s,
                                   u"试题ID"_s,
                                   u"题号"_s,
                                   u"分值"_s,
                                   u"标准答案"_s,
                                   u"测评答案"_s,
                                   u"保存"_s,
                                   u"章"_s,
                                   u"节"_s,
                                   u"题型"_s,
                                   u"难度"_s,
                                   u"试题来源"_s,
                                   u"试题内容"_s,
                                   u""_s};
        for (int c = 0; c < 14; ++c)
            QCOMPARE(flex.textMatrix(0, c), headings[c]);
        QCOMPARE(flex.rowHeightMin(), 300);
        // Column 4 is the standard answer. At width 0 it stays in the grid for the program to read
        // while the examinee sees nothing of it.
        QCOMPARE(flex.colWidth(4), 0);
        for (int c : {0, 1, 2, 3, 9})
            QCOMPARE(flex.colAlignment(c), Grid::AlignCenterCenter);
        for (int c : {6, 7, 8})
            QCOMPARE(flex.colAlignment(c), Grid::AlignLeftTop);
    }

    void layouts()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        Ceping &w = *station.window;
        w.barLayout();
        QCOMPARE(w.heightTwips(), 600);
        QCOMPARE(w.Frame1->height() * 15, 600);
        QVERIFY(w.Picture5->isHidden());
        // Picture4 moves to y 600, equal to the bar's height of 600, which puts it just past the
        // bottom edge.
        QCOMPARE(w.Picture4->y() * 15, 600);
        QCOMPARE(w.command3->y() * 15, 30);
        // Coming back from the bar has to restore each value it changed; the numbers below are
        // those that controlsAtTheirPlaces() finds after start-up.
        w.fullLayout();
        QCOMPARE(w.heightTwips(), 2130);
        QCOMPARE(w.Frame1->height() * 15, 2205);
        QVERIFY(w.Picture5->isVisible());
        QCOMPARE(w.Picture5->pos(), QPoint(0, 0));
        QCOMPARE(w.Picture4->y() * 15, 1770);
        QVERIFY(w.Picture4->isVisible());
        QCOMPARE(w.command3->y() * 15, 15);
    }

    void rollUpAndDown()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        Ceping &w = *station.window;
        // The window starts at 2130. The first double click opens it to 7050, and from then on the
        // clicks alternate between 600 and 7050; the start height does not return.
        QTest::mouseDClick(w.Image1, Qt::LeftButton);
        QCOMPARE(w.heightTwips(), 7050);
        QTest::mouseDClick(w.Image1, Qt::LeftButton);
        QCOMPARE(w.heightTwips(), 600);
        QTest::mouseDClick(w.Image1, Qt::LeftButton);
        QCOMPARE(w.heightTwips(), 7050);
        // A double click on the window's own surface below the grid changes nothing.
        QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(5, w.height() - 2));
        QCOMPARE(w.heightTwips(), 7050);
    }

    void startPosition_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QPoint>("expected"); // twips

        // The offscreen screen: 800 x 800 pixels = 12000 x 12000 twips.
        QTest::newRow("stored") << u"3000"_s << u"1500"_s << QPoint(3000, 1500);
        // The fallback left of -795 puts the right edge at 10800 (-795 + 11595), 1200 twips short
        // of the screen's right edge.
        QTest::newRow("missing") << QString() << QString() << QPoint(-795, 0);
        // 12000 equals the screen width, so it already counts as off screen. A bad left discards
        // the stored top as well: 1500 becomes 0.
        QTest::newRow("left off screen") << u"12000"_s << u"1500"_s << QPoint(-795, 0);
        // 12015 is one pixel below the screen. Here only the top falls back to 0, and the stored
        // left of 3000 is kept.
        QTest::newRow("top below the screen") << u"3000"_s << u"12015"_s << QPoint(3000, 0);
    }
    void startPosition()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        // The expected positions hold only for this screen size; on another one the test stops
        // here instead of reporting wrong positions.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
        SettingsStore store;
        // A null string in a row means that the key is not written at all, which differs from
        // storing an empty value. Both keys are written before load(), which places the window.
        if (!left.isNull())
            store.saveSetting(u"setting"_s, u"TestLeft"_s, left);
        if (!top.isNull())
            store.saveSetting(u"setting"_s, u"TestTop"_s, top);
        StationWindow station(m_program);
        QVERIFY(station.load());
        QTEST(QPoint(station.window->leftTwips(), station.window->topTwips()), "expected");
    }

    void secondCopyInTheSameFolderIsRefused()
    {
        dialogs::ScriptedResponder boxes;
        StationWindow first(m_program);
        QVERIFY(first.load());
        StationWindow second(m_program);
        // The first copy is still alive and holds the lock, so load() shows the box itself and
        // returns false, leaving the window unshown.
        QVERIFY(!second.load());
        QVERIFY(!second.window->isVisible());
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"Ombreltestee 2.0程序已经运行！"_s);
        QCOMPARE(boxes.records()[0].title, u"Stellantestee"_s);
        QCOMPARE(boxes.records()[0].icon(), int(dialogs::Exclamation));
        QVERIFY(boxes.records()[0].systemModal());
        // The running copy is untouched; another folder runs beside it.
        QVERIFY(first.window->isVisible());
        QVERIFY(first.instance.isHeld());
        // Closing the refused copy leaves the running copy's files alone.
        QVERIFY(writeBytes(path(u"DATALIST/1001.txt"_s), "list"));
        // Closing a loaded window deletes the files in DATALIST, as
        // shutDownSavesAndEmptiesTheFolders() checks. The refused copy shares that folder with the
        // running one and so has to skip this.
        second.window->close();
        QCOMPARE(readBytes(path(u"DATALIST/1001.txt"_s)), QByteArray("list"));
        const QString other = m_dir->filePath(u"other"_s);
        QVERIFY(QDir().mkpath(other));
        StationWindow third(other);
        QVERIFY(third.load());
        // The count is still the one from the second copy: the lock goes by program folder, so the
        // third start raised no box.
        QCOMPARE(boxes.records().size(), 1);
    }

    void exitIsRefusedDuringTheExam()
    {
        dialogs::ScriptedResponder boxes;
        StationWindow station(m_program);
        QVERIFY(station.load());
        Ceping &w = *station.window;
        // Set directly, since the exit button looks at this flag and no server or paper is needed
        // for the refusal.
        w.examRunning = true;
        QTest::mouseClick(w.command3, Qt::LeftButton);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"考试过程中，请先交试卷然后才能退出！"_s);
        QCOMPARE(boxes.records()[0].title, u"Ombreltestee 2.0"_s);
        QCOMPARE(boxes.records()[0].icon(), int(dialogs::Information));
        QVERIFY(w.isVisible());
        // The position is saved on closing, so an empty value shows that the refused exit did not
        // get as far as the shutdown.
        QVERIFY(SettingsStore().getSetting(u"setting"_s, u"TestLeft"_s).isEmpty());

        w.examRunning = false;
        QTest::mouseClick(w.command3, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(boxes.records().size(), 1);
        QVERIFY(!SettingsStore().getSetting(u"setting"_s, u"TestLeft"_s).isEmpty());
    }

    void shutDownSavesAndEmptiesTheFolders()
    {
        dialogs::ScriptedResponder boxes;
        // A port nobody listens on: the connect button then only copies the login values.
        const quint16 port = unusedPort();
        // unusedPort() returns 0 when its probe could not listen.
        QVERIFY(port != 0);

        StationWindow station(m_program, port);
        QVERIFY(station.load());
        Ceping &w = *station.window;
        w.Text2->setText(u"127.0.0.1"_s);
        w.Text3->setText(u"李四"_s);
        w.Text4->setText(u"1002"_s);
        QTest::mouseClick(w.XPButton1, Qt::LeftButton);
        // The failed connection is reported through the event loop some time after the click, so
        // the label is polled.
        QTRY_COMPARE(w.LabelCZ->text(), u"未连接服务器，或服务器未启动，请稍候再试！"_s);
        // The admission number is kept although the connection failed; the files written below are
        // named after it.
        QCOMPARE(w.link().zkid(), u"1002"_s);

        QVERIFY(writeBytes(path(u"DATALIST/1002.txt"_s), "list"));
        QVERIFY(writeBytes(path(u"DATALIST/1002_ASK.txt"_s), "ask"));
        QVERIFY(writeBytes(path(u"DATALIST/1002_TKDATA/q1.doc"_s), "doc"));
        QVERIFY(writeBytes(path(u"DATALIST/1002_TKDATA/q2.doc"_s), "doc"));
        // Pixels here, twips in the settings: 30 x 15 = 450 and 20 x 15 = 300.
        w.move(30, 20);
        // Changed after the connection attempt, to show that client.ini receives what the box
        // holds on closing and not the address last used.
        w.Text2->setText(u"10.0.0.9"_s);
        QVERIFY(w.close());

        SettingsStore store;
        // The keys are asked for in lower case here and as TestLeft elsewhere in these tests, so
        // the store has to ignore case.
        QCOMPARE(store.getSetting(u"setting"_s, u"testleft"_s), u"450"_s);
        QCOMPARE(store.getSetting(u"setting"_s, u"testtop"_s), u"300"_s);
        QCOMPARE(readBytes(path(u"client.ini"_s)),
                 QByteArray("[Client]\r\nClientID=A01\r\nserverIP=10.0.0.9\r\n"));
        QVERIFY(QDir(path(u"DATALIST"_s)).entryList(QDir::Files).isEmpty());
        // The document folder itself stays; only the files in it are deleted.
        QVERIFY(QDir(path(u"DATALIST/1002_TKDATA"_s)).exists());
        QVERIFY(QDir(path(u"DATALIST/1002_TKDATA"_s)).entryList(QDir::Files).isEmpty());
        QVERIFY(boxes.records().isEmpty());
    }

    void emptyNameIsRefused()
    {
        dialogs::ScriptedResponder boxes;
        // A server that really listens, so that a connection attempt despite the empty name would
        // be noticed.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        StationWindow station(m_program, server.serverPort());
        QVERIFY(station.load());
        station.window->Text2->setText(u"127.0.0.1"_s);
        // Address and number are filled in, which leaves the empty Text3 as the only reason for a
        // refusal.
        station.window->Text4->setText(u"1001"_s);
        QTest::mouseClick(station.window->XPButton1, Qt::LeftButton);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records()[0].text, u"姓名不可以为空！"_s);
        QCOMPARE(boxes.records()[0].title, u"Ombreltestee 2.0"_s);
        QVERIFY(boxes.records()[0].systemModal());
        // Waits up to 300 ms for a connection and expects none.
        QVERIFY(!server.waitForNewConnection(300));
        // The name is checked before the login values are taken over, so the number typed above
        // has not reached the link.
        QCOMPARE(station.window->link().zkid(), QString());
    }

    void admissionNumberTakesDigitsAndColon_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << u"20240101"_s << u"20240101"_s;
        QTest::newRow("colon") << u"12:34"_s << u"12:34"_s;
        // Unwanted characters are dropped one at a time and typing goes on: of "1a2/b.3;" the
        // digits 1, 2 and 3 remain.
        QTest::newRow("letters and signs dropped") << u"1a2/b.3;"_s << u"123"_s;
        QTest::newRow("chinese dropped") << u"准1"_s << u"1"_s;
    }
    void admissionNumberTakesDigitsAndColon()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        QLineEdit *box = station.window->Text4;
        box->setFocus();
        QFETCH(QString, typed);
        // One key press per character, as typing sends it (also characters no key names).
        for (const QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent() delivers before it returns, so the event can live on the stack and the
            // text is ready to compare after the loop.
            QApplication::sendEvent(box, &press);
        }
        QTEST(box->text(), "expected");
        // Backspace is discarded as well.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTEST(box->text(), "expected");
    }

    void admissionNumberRefusesPastedText()
    {
        StationWindow station(m_program);
        QVERIFY(station.load());
        QLineEdit *box = station.window->Text4;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A paste does not arrive as single key presses, so filtering keys is not enough. The
        // number becomes part of file names such as 1002_ASK.txt, where slashes and dots would
        // change the path.
        clipboard->setText(u"../../x"_s);
        box->paste();
        QCOMPARE(box->text(), QString());
        clipboard->setText(u"1001"_s);
        box->paste();
        QCOMPARE(box->text(), u"1001"_s);
        // setText() bypasses the check made on user input, so the text does go in;
        // hasAcceptableInput() then tells that it is not a valid number.
        box->setText(u"a/b"_s);
        QVERIFY(!box->hasAcceptableInput());
    }
};

// Creates the QApplication that widgets need and runs the private slots in order of declaration.
// The moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Ceping)
#include "tst_ceping.moc"
