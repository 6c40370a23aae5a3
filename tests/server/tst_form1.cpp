/*
 * Runs the real server window against a throwaway program folder and a small question bank, and
 * checks it from outside through its widgets, its public methods and real station connections.
 * Each test builds its form with makeForm() and then calls Form_Load(), which has to come first
 * because it starts the listening that logIn() connects to. Message boxes and file dialogs are
 * answered and recorded by a ScriptedResponder, which a test creates before the step that may open
 * one. The dispatch flag, the scores and the online records belong to the form's session server,
 * so tests set them there and read the effect in the window.
 */
#include "server/form1.h"

#include "common/protocol.h"
#include "platform/bgrcolor.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "platform/tcpconnection.h"
#include "platform/twips.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/ribbon/qozribbon.h"
#include "server/sessionserver.h"
#include "testbank.h"
#include "tools/teststation/teststation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Creates or overwrites a file; its folder must already exist. A failing QVERIFY here leaves this
// helper alone, so the calling test is marked as failed but still runs on.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The colour of the text of line `line` of the log pane (&HBBGGRR).
quint32 lineColor(const LogPane &pane, int line)
{
    // Lines count from 0. The colour is taken from the first fragment of the line, so a line in
    // several colours would report its first one, and an empty line has no fragment to ask.
    const QTextBlock block = pane.document()->findBlockByNumber(line);
    const QTextCharFormat format = block.begin().fragment().charFormat();
    // The value has blue in the high byte and red in the low one: 0xFFD18A is blue 255, green 209,
    // red 138.
    return bgrcolor::fromColor(format.foreground().color());
}

// A widget's place inside its parent in twips, 15 to the pixel, so that a test can use the same
// units as the layout's margins. A widget 4 pixels from the left edge gives 60.
QRect twipsGeometry(const QWidget *w)
{
    return QRect(twips::fromPixels(w->x()),
                 twips::fromPixels(w->y()),
                 twips::fromPixels(w->width()),
                 twips::fromPixels(w->height()));
}

} // namespace

// Test object for the window. The three fields at its end are rebuilt before every test and every
// data row, so no test sees files, settings or a form left by another.
class tst_Form1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> makeForm(const QString &bankFolder)
    {
        // Opened here, then moved into the form, which owns it from then on; tests reach it again
        // through form->bank().
        auto bank = std::make_unique<QuestionBank>();
        // QVERIFY cannot be used in a function that returns a value, since it leaves with a bare
        // return. Without its bank no test could go on, so the whole run is ended.
        if (!bank->open(bankFolder + u"\\obqbpro.mdb"_s))
            qFatal("bank: %s", qPrintable(bank->lastError().text));
        Form1::Options options;
        // Given without a closing separator; appDir() is expected to add the backslash. The bank
        // folder, in contrast, is handed over with its backslash already on.
        options.programFolder = m_program;
        // Port 0 lets the system pick a free port, so that runs do not collide with each other or
        // with a server on the default port. The port really used is read back with localPort().
        options.port = 0;
        return std::make_unique<Form1>(std::move(bank), bankFolder + u'\\', options);
    }

    // A station that logs in with an admission number: an online row.
    void logIn(Form1 &form, TestStation &station, const QString &ticket)
    {
        // The form must have been loaded, or there is no port to connect to. As in touch(), a
        // failed check ends this helper and not the test that called it.
        station.connectToServer(u"127.0.0.1"_s, form.sessionServer().localPort());
        QVERIFY(station.waitForConnected(5000));
        // Counted before the login is sent, so the comparison below holds however many rows the
        // grid already has: from n rows it must go to n + 1.
        const int before = form.Flex->rows();
        station.logIn(ticket, u"PC-"_s + ticket, u"考生"_s + ticket);
        // Dispatch serves a station only once its login is complete.
        QVERIFY(station.waitForLoginOk(5000) >= 0);
        QCOMPARE(form.Flex->rows(), before + 1);
    }

private slots:
    // The folder comes first because the other paths are derived from it. The program folder is
    // left empty, without a DATALIST, so that a test can see the load make one.
    void init()
    {
        m_dir.emplace();
        // Settings go into the temporary folder too. This keeps the user's own settings untouched
        // and lets the bank tests rely on finding no stored path at the start.
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
        m_program = m_dir->filePath(u"program"_s);
        m_bankA = m_dir->filePath(u"bankA"_s);
        QVERIFY(QDir().mkpath(m_program));
        QVERIFY(makeTestBank(m_bankA));
    }
    // Deletes the folder with everything in it. Forms and stations are locals of the test
    // functions, so they are already gone when this runs.
    void cleanup() { m_dir.reset(); }

    void loadPreparesTheWindow()
    {
        // A folder whose name looks like a paper file: the clearing must go by file type as well
        // as by name, and must not descend into it.
        QVERIFY(QDir().mkpath(m_program + u"/DataList/sub.txt"_s));
        touch(m_program + u"/DataList/1001.txt"_s);
        // The upper-case ending has to be matched like the lower-case one, as this file is
        // expected to go too.
        touch(m_program + u"/DataList/1001_ASK.TXT"_s);
        touch(m_program + u"/DataList/keep.doc"_s);
        touch(m_program + u"/DataList/sub.txt/inner.txt"_s);

        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        QVERIFY(form->isVisible());
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form->appDir(), m_program + u'\\');
        // The path is kept with a closing backslash but shown with a forward slash.
        QCOMPARE(form->Label3->text(), u"当前题库路径："_s + m_bankA + u'/');

        // Old paper files go; everything else stays.
        QDir datalist(m_program + u"/DataList"_s);
        QCOMPARE(datalist.entryList(QDir::Files), QStringList{u"keep.doc"_s});
        QVERIFY(QFile::exists(m_program + u"/DataList/sub.txt/inner.txt"_s));

        // Listening, and a station can connect.
        QVERIFY(form->sessionServer().localPort() != 0);
        TestStation station;
        station.connectToServer(u"127.0.0.1"_s, form->sessionServer().localPort());
        QVERIFY(station.waitForConnected(5000));
        // Retried, because the station may know of the connection before the server has handled
        // it. The count reaches 1 without a login, so it counts connections and not examinees.
        QTRY_COMPARE(form->number->text(), u"1"_s);

        // The first log line in its own colour; later text in the pane's new-text colour.
        QCOMPARE(form->txtRecive->toPlainText(), u"系统初始化完毕！请进行【试卷设置】！\n"_s);
        QCOMPARE(lineColor(*form->txtRecive, 0), 0xFFD18Au);
        QCOMPARE(form->txtRecive->selColor(), 0xFFFF80u);
        form->AppendLog(u"next"_s);
        QCOMPARE(lineColor(*form->txtRecive, 1), 0xFFFF80u);
        // characterCount() includes the separator that ends the document, so the last caret
        // position is one less. This shows that appending leaves the caret at the end.
        QCOMPARE(form->txtRecive->textCursor().position(),
                 form->txtRecive->document()->characterCount() - 1);
        // A click into the pane moves the caret; the next line still goes to the end.
        QTextCursor inside = form->txtRecive->textCursor();
        inside.setPosition(3);
        form->txtRecive->setTextCursor(inside);
        form->AppendLog(u"last"_s);
        QVERIFY(form->txtRecive->toPlainText().endsWith(u"next\nlast\n"_s));
        QCOMPARE(lineColor(*form->txtRecive, 2), 0xFFFF80u);

        // Ribbon content: three tabs, six groups, six buttons with their tips.
        const RibbonModel &model = form->QozRibbon1->model();
        // The model's indexes count from 0, so tab(2) is the third tab. Groups also carry an id
        // that differs from the index: the group at 4 has the id "7", and button 5 names its group
        // by that id.
        QCOMPARE(model.tabCount(), 3);
        QCOMPARE(model.tab(2).caption, u"成绩管理"_s);
        QCOMPARE(model.catCount(), 6);
        QCOMPARE(model.cat(1).caption, u" 发 卷 "_s);
        QCOMPARE(model.cat(4).id, u"7"_s);
        QCOMPARE(model.buttonCount(), 6);
        QCOMPARE(model.button(3).toolTip, u"打开考试系统用的题库 obqbpro.mdb"_s);
        QCOMPARE(model.button(5).cat, u"7"_s);
        // The captions are blank, so a button is told apart by its id and its tool tip.
        QCOMPARE(model.button(0).caption, QString(19, u' '));
        QVERIFY(!model.button(0).picture.isNull());
        QCOMPARE(form->QozRibbon1->caption(), u"Ombrelinvigil - 考试服务器"_s);

        // Grids, score view hidden.
        QCOMPARE(form->Flex->cols(), 5);
        QCOMPARE(form->Flex->textMatrix(0, 4), u"备注"_s);
        QCOMPARE(form->Flex2->cols(), 6);
        // isVisible() is also false for children of a hidden window. The form was checked to be
        // visible above, so these two are hidden in their own right.
        QVERIFY(!form->Flex2->isVisible());
        QVERIFY(!form->XPButton1->isVisible());
        QCOMPARE(form->Label2->text(), u"---信息区---"_s);
    }

    // Colours and fonts of the window and its status strip (&HBBGGRR).
    void designLooks_data()
    {
        // One row per colour: the name of the control, the palette role to read and the expected
        // value. A row's control name must also be a key of the table in designLooks().
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<quint32>("color");

        // Read at run time because it depends on the system's theme; the other rows expect fixed
        // values.
        const quint32 buttonText
            = bgrcolor::fromColor(QApplication::palette().color(QPalette::ButtonText));
        QTest::newRow("window background") << u"Form1"_s << int(QPalette::Window) << 0x404040u;
        QTest::newRow("Label2 background") << u"Label2"_s << int(QPalette::Window) << 0x808080u;
        QTest::newRow("Label2 text: the system's")
            << u"Label2"_s << int(QPalette::WindowText) << buttonText;
        QTest::newRow("log pane background") << u"txtRecive"_s << int(QPalette::Base) << 0x404040u;
        QTest::newRow("Label1 white") << u"Label1"_s << int(QPalette::WindowText) << 0xFFFFFFu;
        // Blue 0, green 192, red 0: the leading zero byte is not written out.
        QTest::newRow("number green") << u"number"_s << int(QPalette::WindowText) << 0xC000u;
        QTest::newRow("Label3 white") << u"Label3"_s << int(QPalette::WindowText) << 0xFFFFFFu;
        QTest::newRow("Picture1 RGB(77,77,77)")
            << u"Picture1"_s << int(QPalette::Window) << 0x4D4D4Du;
        QTest::newRow("Picture2 RGB(77,77,77)")
            << u"Picture2"_s << int(QPalette::Window) << 0x4D4D4Du;
        // 101 is 0x65, repeated for the three channels; the two rows before have 77, which is
        // 0x4D.
        QTest::newRow("Picture3 RGB(101,101,101)")
            << u"Picture3"_s << int(QPalette::Window) << 0x656565u;
        QTest::newRow("Line1 grey") << u"Line1"_s << int(QPalette::Window) << 0x808080u;
    }

    void designLooks()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(quint32, color);
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        const QHash<QString, QWidget *> controls{{u"Form1"_s, form.get()},
                                                 {u"Label2"_s, form->Label2},
                                                 {u"txtRecive"_s, form->txtRecive},
                                                 {u"Label1"_s, form->Label1},
                                                 {u"number"_s, form->number},
                                                 {u"Label3"_s, form->Label3},
                                                 {u"Picture1"_s, form->Picture1},
                                                 {u"Picture2"_s, form->Picture2},
                                                 {u"Picture3"_s, form->Picture3},
                                                 {u"Line1"_s, form->Line1}};
        // value() gives null for a name that is not in the table, so a mistyped row fails at the
        // next check instead of crashing.
        const QWidget *widget = controls.value(control);
        QVERIFY(widget);
        QCOMPARE(bgrcolor::fromColor(widget->palette().color(QPalette::ColorRole(role))), color);
    }

    void designFontsAndTexts()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        // Read as a floating-point size, since pointSize() cannot give the half point.
        QCOMPARE(form->Label2->font().pointSizeF(), 10.5);
        QVERIFY(form->Label2->alignment() & Qt::AlignHCenter);
        QCOMPARE(form->number->font().pointSize(), 12);
        QCOMPARE(form->number->text(), u"0"_s);
        QCOMPARE(form->Label1->text(), u"在线数："_s);
        QVERIFY(form->Label3->alignment() & Qt::AlignRight);
        QCOMPARE(form->XPButton1->text(), u"保存考试成绩"_s);
        QCOMPARE(form->windowTitle(), u"Ombrelinvigil - 考试服务器"_s);
        // The listening port unless a test picks another.
        QCOMPARE(Form1::Options().port, quint16(8888));
    }

    // A program folder where "DATALIST" cannot be made: the notice, and the program ends.
    void unusableDatalistEndsTheProgram()
    {
        // A plain file takes the place of the folder. Its lower-case name means the clash must be
        // noticed whatever the letter case.
        touch(m_program + u"/datalist"_s);
        auto form = makeForm(m_bankA);
        // Has to exist before Form_Load(), as the notice appears during that call.
        dialogs::ScriptedResponder responder;
        QVERIFY(!form->Form_Load());
        // The size is checked before at(0), which must not be used on an empty list.
        QCOMPARE(responder.records().size(), 1);
        QVERIFY(responder.records().at(0).text.startsWith(u"软件运行环境监测错误"_s));
        QVERIFY(responder.records().at(0).systemModal());
        // An empty log shows that the load stopped before its closing message.
        QVERIFY(form->txtRecive->toPlainText().isEmpty());
    }

    // Each row is one ribbon command in one state of the server. The flag is 0 before the first
    // dispatch and -1 after it. hookCalls counts both hooks together, so 0 means that the command
    // was refused or unknown and 1 that it was carried out.
    void dispatcher_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("settingsDone");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("flagBefore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("systemModal");
        QTest::addColumn<int>("hookCalls");
        QTest::addColumn<int>("flagAfter");

        QTest::newRow("1 after the settings are done")
            << u"1"_s << true << false << 0 << u"已经成功设置试卷，不能重新设置！"_s << true << 0
            << 0;
        QTest::newRow("1 opens the settings")
            << u"1"_s << false << false << 0 << QString() << false << 1 << 0;
        // A station is online here, so the missing settings alone can be the reason for the
        // refusal; the next row turns this round.
        QTest::newRow("2 before the settings")
            << u"2"_s << false << true << 0 << u"请先进行【试卷设置】！"_s << false << 0 << 0;
        QTest::newRow("2 with nobody online")
            << u"2"_s << true << false << 0 << u" 登录到服务器的考生数为 0，不能发卷！"_s << false
            << 0 << 0;
        QTest::newRow("2 dispatches and sets the flag")
            << u"2"_s << true << true << 0 << QString() << false << 1 << -1;
        // A second dispatch is allowed: the paper hook runs again for the record that is still
        // unserved, and the flag stays at -1.
        QTest::newRow("2 again keeps the flag")
            << u"2"_s << true << true << -1 << QString() << false << 1 << -1;
        QTest::newRow("5 after dispatch")
            << u"5"_s << true << false << -1 << u"当前考试试卷已发，不能更改考试数据库！"_s << true
            << 0 << -1;
        QTest::newRow("4 is no command")
            << u"4"_s << false << false << 0 << QString() << false << 0 << 0;
        // Everything is ready for a dispatch in this row, so the test would notice if the caption
        // were taken for the id "2".
        QTest::newRow("caption text is no command")
            << u"发卷"_s << true << true << 0 << QString() << false << 0 << 0;
    }

    void dispatcher()
    {
        QFETCH(QString, id);
        QFETCH(bool, settingsDone);
        QFETCH(bool, online);
        QFETCH(int, flagBefore);
        QFETCH(QString, message);
        QFETCH(bool, systemModal);
        QFETCH(int, hookCalls);
        QFETCH(int, flagAfter);

        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        int calls = 0;
        // The hooks stand in for the settings window and the making of papers. They share one
        // counter because no row is expected to run both.
        form->setPaperSettingsHook([&] { ++calls; });
        form->setMakePaperHook([&] {
            ++calls;
            // A paper that was not made leaves the record unserved and writes no file, yet the
            // flag is still expected to change to -1.
            return PaperOutcome::notMade();
        });
        // Default values are enough: handing over a paper is what counts as having done the
        // settings.
        if (settingsDone)
            form->setPaper({});
        TestStation station;
        if (online)
            logIn(*form, station, u"1001"_s);
        // Set after the login, which would otherwise dispatch by itself.
        form->sessionServer().setAutoSendPaperFlag(flagBefore);

        dialogs::ScriptedResponder responder;
        // A box without a prepared answer is declined, so an unexpected question shows up in the
        // records and does not block the run.
        responder.setDefault(dialogs::ScriptedResponder::Default::Decline);
        form->QozRibbon1_ButtonClick(id, u"                   "_s);
        if (message.isEmpty()) {
            QVERIFY(responder.records().isEmpty());
        } else {
            QCOMPARE(responder.records().size(), 1);
            QCOMPARE(responder.records().at(0).text, message);
            QCOMPARE(responder.records().at(0).title, u"Ombrel局域网考试系统 2.0"_s);
            QCOMPARE(responder.records().at(0).icon(), int(dialogs::Information));
            QCOMPARE(responder.records().at(0).systemModal(), systemModal);
        }
        QVERIFY(responder.fileDialogs().isEmpty());
        QCOMPARE(calls, hookCalls);
        // Set through the session server above and read through the form here: both show the same
        // flag.
        QCOMPARE(form->AutoSendPaperFlag(), flagAfter);
    }

    // After the first dispatch the bank label refuses too, without opening the dialog.
    void bankLabelRefusesAfterDispatch()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        // Sets the state a dispatch leaves behind, without stations or papers. The text expected
        // below is the one that ribbon command 5 gives in the dispatcher table, so both ways in
        // are held to the same rule.
        form->sessionServer().setAutoSendPaperFlag(-1);
        dialogs::ScriptedResponder responder;
        QTest::mouseDClick(form->Label3, Qt::LeftButton);
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).text, u"当前考试试卷已发，不能更改考试数据库！"_s);
        QVERIFY(responder.records().at(0).systemModal());
        QVERIFY(responder.fileDialogs().isEmpty());
    }

    void mainMenuGreets()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        // A fresh program folder gets its DATALIST.
        QVERIFY(QFileInfo(m_program + u"/DATALIST"_s).isDir());
        dialogs::ScriptedResponder responder;
        // Emitted directly, without a mouse click; the connected handler has run by the time the
        // next line looks at the records.
        emit form->QozRibbon1->mainMenuClick();
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).text, u"欢迎进入Ombrel网络invigil"_s);
        QVERIFY(!responder.records().at(0).systemModal());
    }

    void scoreViewToggles()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        // Added to the records and not to the grid: opening the view has to bring the score into
        // Flex2.
        form->sessionServer().records().addScore({u"m"_s, u"1001"_s, u"n"_s, 0, u"90"_s, {}});
        form->QozRibbon1_ButtonClick(u"3"_s, {});
        QVERIFY(form->Flex2->isVisible());
        QVERIFY(form->XPButton1->isVisible());
        // The score grid is laid exactly over the log pane, which is not hidden but covered.
        QCOMPARE(form->Flex2->geometry(), form->txtRecive->geometry());
        QCOMPARE(form->Label2->text(), u"---考生成绩查看---"_s);
        QVERIFY(form->txtRecive->isVisible());

        // The save button writes today's record.
        PaperValues paper;
        // The title is set before the save, so that the record is written with a paper in place.
        paper.STtitle = u"期中"_s;
        form->setPaper(paper);
        dialogs::ScriptedResponder responder;
        QTest::mouseClick(form->XPButton1, Qt::LeftButton);
        QCOMPARE(responder.records().size(), 1);
        QVERIFY(responder.records().at(0).text.startsWith(u"本次考试成绩成功保存到文件："_s));
        QCOMPARE(QDir(m_program + u"/成绩记录"_s).entryList(QDir::Files).size(), 1);

        // The same command closes the view again.
        form->QozRibbon1_ButtonClick(u"3"_s, {});
        QVERIFY(!form->Flex2->isVisible());
        QVERIFY(!form->XPButton1->isVisible());
        QCOMPARE(form->Label2->text(), u"---信息区---"_s);
        // The header and the one score: hiding the view does not empty the grid.
        QCOMPARE(form->Flex2->rows(), 2);
    }

    // A click on the ribbon's score button reaches the dispatcher.
    void ribbonClickRunsTheCommand()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        // The clicks below go to real positions, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const RibbonElement *button
            = form->QozRibbon1->scene().find(u"ButMouse"_s, 3); // elements count from 1
        QVERIFY(button);
        // The scene's element is converted to widget pixels, which is what the mouse events take.
        const QPoint on = form->QozRibbon1->pixelRect(*button).center();
        dialogs::ScriptedResponder responder;
        responder.setDefault(dialogs::ScriptedResponder::Default::Decline);
        QStringList ids;
        // A second listener next to the form's own. The ids show what the ribbon sent; the visible
        // score grid at the end shows that the form acted on it.
        connect(form->QozRibbon1, &QozRibbon::buttonClick, this, [&](const QString &id) {
            ids.append(id);
        });
        // Two moves to different points, so that the second is a real change of position and the
        // pointer is over the button before the press.
        QTest::mouseMove(form->QozRibbon1, on + QPoint(1, 0));
        QTest::mouseMove(form->QozRibbon1, on);
        QTest::mousePress(form->QozRibbon1, Qt::LeftButton, {}, on);
        QTest::mouseRelease(form->QozRibbon1, Qt::LeftButton, {}, on);
        QCOMPARE(ids, QStringList{u"3"_s});
        QVERIFY(responder.records().isEmpty());
        QVERIFY(form->Flex2->isVisible());
        QCOMPARE(form->Label2->text(), u"---考生成绩查看---"_s);
    }

    void resizeFollowsTheWindow()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        form->resize(1000, 600);
        // In twips the window is 15000 by 9000. The ribbon's height is read from the widget, as it
        // is not a fixed number here.
        const int W = 1000 * 15;
        const int H = 600 * 15;
        const int R = twips::fromPixels(form->QozRibbon1->height());
        // The grid gets what the ribbon and 600 twips of margin leave. With a ribbon of 100
        // pixels, or 1500 twips, that would be 9000 - 1500 - 600 = 6900 twips, or 460 pixels.
        QCOMPARE(twipsGeometry(form->Flex).height(), H - R - 600);
        QCOMPARE(twipsGeometry(form->Flex).left(), 60);
        QCOMPARE(twipsGeometry(form->Label2).width(), W - twipsGeometry(form->Flex).width() - 180);
        QCOMPARE(twipsGeometry(form->Flex2).width(), W - twipsGeometry(form->Flex).width() - 240);
        // While the score view is closed, its grid is 30 twips, or 2 pixels, taller than the log
        // pane. Opening the view gives both the same geometry, as scoreViewToggles() checks.
        QCOMPARE(twipsGeometry(form->txtRecive).height(), twipsGeometry(form->Flex2).height() - 30);
        // 15000 - 75 = 14925 twips, which is pixel 995: a strip along the last 5 pixels. Picture3
        // starts in the same way at 8940 twips, pixel 596.
        QCOMPARE(twipsGeometry(form->Picture2).left(), W - 75);
        QCOMPARE(twipsGeometry(form->Picture3).top(), H - 60);
        QVERIFY(qAbs(twipsGeometry(form->Label1).top() - (H - 480 + 120)) <= 15);
        // 14800 twips is not a whole number of pixels, and QRect::right() is one less than left
        // plus width, so the edge may be off by up to 2 pixels.
        QVERIFY(qAbs(twipsGeometry(form->Label3).right() - (W - 200)) <= 30);

        // Minimised: nothing moves; restored: laid out again.
        const QRect flex = form->Flex->geometry();
        form->setWindowState(Qt::WindowMinimized);
        // A resize while minimised must not reach the layout, or the grids would be squeezed to a
        // size nobody sees.
        form->resize(800, 500);
        QCOMPARE(form->Flex->geometry(), flex);
        form->setWindowState(Qt::WindowNoState);
        // Uses the height the form really has, since restoring may not bring back the size that
        // was asked for.
        QCOMPARE(twipsGeometry(form->Flex).height(), form->height() * 15 - R - 600);
    }

    void headerClicksSortTheGrids()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        SessionRecords &records = form->sessionServer().records();
        // The tickets are chosen so that the kind of sorting matters: as text "30" comes before
        // "4", as numbers 4 comes before 30. They are added in the order that an ascending number
        // sort must change.
        records.addScore({u"m"_s, u"30"_s, u"a"_s, 0, u"9"_s, {}});
        records.addScore({u"m"_s, u"4"_s, u"b"_s, 1, u"100"_s, {}});
        form->QozRibbon1_ButtonClick(u"3"_s, {});
        // 100 twips into the ticket column, converted to pixels; 5 pixels down is inside the
        // header row. The right button must leave the order alone, the left one sorts and puts the
        // mark before the caption.
        const int x = twips::toPixels(form->Flex2->colPos(1) + 100);
        QTest::mouseClick(form->Flex2->viewport(), Qt::RightButton, {}, QPoint(x, 5));
        QCOMPARE(form->Flex2->textMatrix(1, 1), u"30"_s);
        QTest::mouseClick(form->Flex2->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(form->Flex2->textMatrix(1, 1), u"4"_s);
        QCOMPARE(form->Flex2->textMatrix(0, 1), u"△准考证号"_s);
        // The records took the grid's order: the save writes it.
        QCOMPARE(records.scores().at(0).ticket, u"4"_s);
    }

    // Just the last row switches. Cancelling, choosing the same folder and choosing a folder
    // without a bank all end silently; a wrong letter case in the file name is refused with a
    // message, although the file is there.
    void switchBank_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the temporary folder; empty: cancel
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("switched");

        QTest::newRow("cancel") << QString() << QStringList() << false;
        QTest::newRow("same folder") << u"bankA/obqbpro.mdb"_s << QStringList() << false;
        QTest::newRow("folder without a bank") << u"empty/obqbpro.mdb"_s << QStringList() << false;
        QTest::newRow("name in another letter case")
            << u"bankC/OBQBPRO.MDB"_s
            << QStringList{u"题库文件名必须是 obqbpro.mdb，题库切换不成功！"_s} << false;
        QTest::newRow("another bank, No to the check")
            << u"bankB/obqbpro.mdb"_s
            << QStringList{u"考试系统题库切换成功！如果是第一次使用该题库，需要进行一次题库安全检测，是否现在检测？"_s}
            << true;
    }

    void switchBank()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        QFETCH(bool, switched);
        // All the folders are made for every row, whichever one the row then chooses.
        QVERIFY(makeTestBank(m_dir->filePath(u"bankB"_s)));
        QVERIFY(QDir().mkpath(m_dir->filePath(u"empty"_s)));
        QVERIFY(makeTestBank(m_dir->filePath(u"bankC"_s)));
        QVERIFY(QFile::rename(m_dir->filePath(u"bankC/obqbpro.mdb"_s),
                              m_dir->filePath(u"bankC/OBQBPRO.MDB"_s)));

        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        const QString oldDir = form->mdbDir();
        dialogs::ScriptedResponder responder;
        responder.setDefault(dialogs::ScriptedResponder::Default::Decline);
        // With no file prepared, the responder's default declines the file dialog, which is the
        // cancel case.
        if (!chosen.isEmpty())
            responder.answerFile(m_dir->filePath(chosen));
        QTest::mouseDClick(form->Label3, Qt::LeftButton);

        QCOMPARE(responder.fileDialogs().size(), 1);
        QCOMPARE(responder.fileDialogs().at(0).title, u"更改考试系统题库(打开题库的obqbpro.mdb)"_s);
        QCOMPARE(responder.fileDialogs().at(0).filter, u"Ombrel题库(*.mdb)|*.mdb"_s);
        QStringList texts;
        for (const auto &box : responder.records())
            texts.append(box.text);
        // Comparing the whole list checks the number and the order of the boxes as well as their
        // texts.
        QCOMPARE(texts, messages);
        const QString setting = SettingsStore().getSetting(u"setting"_s, u"mdbpath"_s);
        if (switched) {
            // The new folder is kept in three forms: with a closing backslash in the form, with a
            // closing slash in the setting and the label, and with no separator in the session
            // server.
            const QString newDir = m_dir->filePath(u"bankB"_s) + u'\\';
            QCOMPARE(form->mdbDir(), newDir);
            QCOMPARE(form->mdbFile(), newDir + u"obqbpro.mdb"_s);
            // Shown and stored for a person to read in this system's form.
            QCOMPARE(setting, m_dir->filePath(u"bankB"_s) + u'/');
            QCOMPARE(form->Label3->text(), u"当前题库："_s + m_dir->filePath(u"bankB"_s) + u'/');
            // Looks at the database that is open, so a switch that changed the paths alone would
            // fail.
            QVERIFY(form->bank().fileName().contains(u"bankB"_s));
            QCOMPARE(form->sessionServer().mdbDir(), m_dir->filePath(u"bankB"_s));
        } else {
            QCOMPARE(form->mdbDir(), oldDir);
            QVERIFY(setting.isEmpty());
            // chopped(1) takes off the backslash for the slash that is shown. The label also keeps
            // its first wording, which is different from the one after a switch.
            QCOMPARE(form->Label3->text(), u"当前题库路径："_s + oldDir.chopped(1) + u'/');
        }
        QVERIFY(form->bank().isOpen());
    }

    // Yes to the check question runs the bank check, which asks its own question first.
    void switchOffersTheCheck()
    {
        QVERIFY(makeTestBank(m_dir->filePath(u"bankB"_s)));
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        dialogs::ScriptedResponder responder;
        responder.answerFile(m_dir->filePath(u"bankB/obqbpro.mdb"_s));
        // Answers are used in the order they are queued: Yes to the offer made after the switch,
        // then No to the question of the check itself, so that the check does not go ahead.
        responder.answer(dialogs::Yes);
        responder.answer(dialogs::No);
        form->QozRibbon1_ButtonClick(u"5"_s, {});
        QCOMPARE(responder.records().size(), 2);
        QVERIFY(responder.records().at(1).text.startsWith(u"下面进行的题库安检操作"_s));
        QCOMPARE(responder.records().at(1).buttons(), int(dialogs::YesNo));
        QVERIFY(form->isVisible());
    }

    // A bank that does not open keeps the old one in use, unchanged, and says why.
    void failedSwitchKeepsTheOldBank()
    {
        const QString broken = m_dir->filePath(u"broken"_s);
        QVERIFY(QDir().mkpath(broken));
        // The name is right, so the choice passes the name check and fails at opening the content.
        touch(broken + u"/obqbpro.mdb"_s, "not a database at all");
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        dialogs::ScriptedResponder responder;
        responder.answerFile(broken + u"/obqbpro.mdb"_s);
        form->openMDB();
        QCOMPARE(responder.records().size(), 1);
        QVERIFY(responder.records().at(0).text.startsWith(u"题库打开失败，仍在使用原题库："_s));
        QCOMPARE(responder.records().at(0).icon(), int(dialogs::Critical));
        // Both paths, the open database and the stored setting must be as before, so nothing may
        // be changed until the new bank has opened.
        QCOMPARE(form->mdbDir(), m_bankA + u'\\');
        QCOMPARE(form->mdbFile(), m_bankA + u"\\obqbpro.mdb"_s);
        QVERIFY(form->bank().isOpen());
        QVERIFY(form->bank().fileName().contains(u"bankA"_s));
        QVERIFY(SettingsStore().getSetting(u"setting"_s, u"MdbPath"_s).isEmpty());
    }

    void closingReleasesEverything()
    {
        auto form = makeForm(m_bankA);
        QVERIFY(form->Form_Load());
        TestStation station;
        // Gives the server a live connection, which closing the window has to drop.
        logIn(*form, station, u"1001"_s);
        form->close();
        // The form object still exists here: close() itself must release the bank, without waiting
        // for the destructor.
        QVERIFY(!form->bank().isOpen());
        // Retried, because the disconnection reaches the station through the event loop.
        QTRY_VERIFY(station.closedByServer());
        TestStation late;
        late.connectToServer(u"127.0.0.1"_s, form->sessionServer().localPort());
        // Passes if no connection comes about within a second, or if one does but no byte arrives
        // in the half second after it.
        QVERIFY(!late.waitForConnected(1000)
                || !TestStation::waitUntil([&] { return late.bytesReceived() > 0; }, 500));
    }

private:
    // An optional, so that init() can put a new folder in place for each test and cleanup() can
    // delete it at a fixed moment.
    std::optional<QTemporaryDir> m_dir;
    QString m_program;
    QString m_bankA;
};

// The tests need real widgets, so the main function must create a full QApplication.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
