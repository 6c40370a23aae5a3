#include "examstation.h"

#include "client/examtexts.h"
#include "client/stationgrid.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace examstation;
using namespace stationgrid;

namespace {

QList<Question> questions(int count, const QString &type = u"单选题"_s)
{
    QList<Question> paper;
    for (int i = 1; i <= count; ++i)
        paper.append({QString::number(100 + i), u"5"_s, type, u"#q%1"_s.arg(i, 5, 10, QChar(u'0'))});
    return paper;
}

QStringList column(const Grid &flex, int col)
{
    QStringList texts;
    for (int r = 1; r < flex.rows(); ++r)
        texts.append(flex.textMatrix(r, col));
    return texts;
}

// A real click on a question row's number cell.
void clickRow(Grid &flex, int row)
{
    // The scroll range follows the rows once the grid has laid them out.
    QCoreApplication::processEvents();
    flex.scrollTo(flex.model()->index(row, Number));
    const QPoint topLeft(twips::toPixels(flex.colPos(Number)), twips::toPixels(flex.rowPos(row)));
    const QPoint inGrid = topLeft
                          + QPoint(twips::toPixels(flex.colWidth(Number)) / 2,
                                   twips::toPixels(flex.rowHeight(row)) / 2);
    QTest::mouseClick(flex.viewport(), Qt::LeftButton, {}, flex.viewport()->mapFrom(&flex, inGrid));
}

QByteArray readKey(ExamStation &s)
{
    QFile file(s.folder() + u"/DATALIST/"_s + ExamStation::Ticket + u"_key.txt"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void keypadKey(Ceping &w, Qt::Key key)
{
    QTest::keyRelease(w.windowHandle(), key, Qt::KeypadModifier);
}

} // namespace

class tst_ExamRun : public QObject
{
    Q_OBJECT

private slots:
    // Back and forth through the history, grid clicks inside it, the buttons at the ends and
    // the progress label on a paper of 20 questions.
    void historyAndButtons()
    {
        ExamStation s;
        QVERIFY(s.loaded());
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(20)));
        Ceping &w = s.window();
        s.startWithoutOffice();

        QCOMPARE(s.exam().state().curRow, 1);
        QCOMPARE(w.Label2->text(), u"1/20  19"_s);
        QVERIFY(!w.Command1->isEnabled());
        QVERIFY(w.Command2->isEnabled());

        s.exam().Command2_Click();
        s.exam().Command2_Click();
        QCOMPARE(s.exam().state().curRow, 3);
        QCOMPARE(w.Label2->text(), u"3/20  17"_s);
        s.exam().Command1_Click();
        s.exam().Command1_Click();
        QCOMPARE(s.exam().state().curRow, 1);
        QVERIFY(!w.Command1->isEnabled());
        QCOMPARE(w.Label2->text(), u"1/20  16"_s);
        s.exam().Command2_Click();
        QCOMPARE(s.exam().state().curRow, 2);
        QCOMPARE(s.exam().state().history.rows, (QList<int>{1, 2, 3}));

        // Inside the history a click shows the row and leaves the history alone.
        clickRow(*w.Flex, 20);
        QCOMPARE(s.exam().state().curRow, 20);
        QVERIFY(!w.Command2->isEnabled());
        QVERIFY(w.Command1->isEnabled());
        QCOMPARE(s.exam().state().history.rows, (QList<int>{1, 2, 3}));
        QCOMPARE(w.Label2->text(), u"2/20  16"_s);

        // On from there follows the history, not the grid.
        s.exam().nextTi();
        QCOMPARE(s.exam().state().curRow, 3);
        // At its end a click appends.
        clickRow(*w.Flex, 7);
        QCOMPARE(s.exam().state().curRow, 7);
        QCOMPARE(s.exam().state().history.rows, (QList<int>{1, 2, 3, 7}));
        s.exam().Command2_Click();
        QCOMPARE(s.exam().state().curRow, 8);
        QCOMPARE(s.exam().state().history.rows.last(), 8);
    }

    // A click on the headings before any question row was chosen in the grid goes nowhere: the
    // question shown, the history and the progress stay.
    void headingClickKeepsTheQuestion()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(3)));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.Check1[1]->setChecked(true);
        w.setHeightTwips(7050);
        QCoreApplication::processEvents();
        const QPoint heading(twips::toPixels(w.Flex->colPos(Number) + w.Flex->colWidth(Number) / 2),
                             twips::toPixels(w.Flex->rowHeight(0) / 2));
        QTest::mouseClick(w.Flex->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(s.exam().state().curRow, 1);
        QCOMPARE(s.exam().state().history.rows, QList<int>{1});
        QCOMPARE(w.Label2->text(), u"1/3  2"_s);
        QVERIFY(!w.Picture1[0]->isHidden());
        QVERIFY(w.Check1[1]->isChecked());
        s.exam().Command2_Click();
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"B"_s);
        QCOMPARE(s.exam().state().curRow, 2);
    }

    // Answers stored when questions are left, the hand-in with the key from the server, grading
    // and the score report on the wire, the result and the details view.
    void answersGradingAndReport()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        const QList<Question> paper = {
            {u"11"_s, u"2.5"_s, u"多选题"_s, u"#a1"_s}, // ticks A and C, key AC
            {u"17"_s, u"5"_s, u"单选题"_s, u"#a2"_s},   // nothing ticked, key B
            {u"13"_s, u"2.5"_s, u"判断题"_s, u"#a3"_s}, // no choice, key 错
            {u"4"_s, u"5"_s, u"单选题"_s, u"#a4"_s},    // never shown, key A
            {u"230"_s, u"5"_s, u"多选题"_s, u"#a5"_s},  // ticks A and C, key ac
            {u"16"_s, u"5"_s, u"单选题"_s, u"#a6"_s},   // ticks D, empty key
            {u"19"_s, u"10"_s, u"简答题"_s, u"#a7"_s},  // self-evaluated
        };
        QVERIFY(s.dispatch(paper));
        Ceping &w = s.window();
        s.startWithoutOffice();

        QVERIFY(!w.Picture1[0]->isHidden());
        w.Check1[0]->setChecked(true);
        w.Check1[2]->setChecked(true);
        s.exam().Command2_Click();
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"AC"_s);
        // The boxes start unticked on the next question.
        for (QCheckBox *box : w.Check1)
            QVERIFY(!box->isChecked());
        s.exam().Command2_Click();
        QVERIFY(!w.Picture1[1]->isHidden());
        QVERIFY(w.Picture1[0]->isHidden());
        clickRow(*w.Flex, 5);
        QCOMPARE(w.Flex->textMatrix(3, Answer), u"错"_s);
        w.Check1[0]->setChecked(true);
        w.Check1[2]->setChecked(true);
        clickRow(*w.Flex, 6);
        w.Check1[3]->setChecked(true);
        clickRow(*w.Flex, 7);
        QVERIFY(!w.Picture1[2]->isHidden());
        // Revisiting a choice question ticks its recorded letters again.
        clickRow(*w.Flex, 1);
        QVERIFY(w.Check1[0]->isChecked() && w.Check1[2]->isChecked() && !w.Check1[1]->isChecked());
        clickRow(*w.Flex, 7);
        QCOMPARE(w.Flex->textMatrix(4, Answer), u" "_s);

        dialogs::ScriptedResponder boxes;
        s.exam().Command7_Click();
        QCOMPARE(boxes.records().size(), 1);
        // Only question 4 was never left: the plain question.
        QCOMPARE(boxes.records().first().text, u"是否确认交卷？"_s);
        QCOMPARE(boxes.records().first().buttons(), int(dialogs::YesNo));
        QVERIFY(boxes.records().first().systemModal());
        QCOMPARE(boxes.records().first().title, u"Ombreltestee 2.0"_s);
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QVERIFY(!w.examRunning);
        QVERIFY(!w.Timer2->isActive());
        QVERIFY(!w.link().paperReceived());
        QCOMPARE(w.Labeltime->text(), u"0"_s);
        QCOMPARE(column(*w.Flex, Answer),
                 (QStringList{u"AC"_s, QString(), u"错"_s, u" "_s, u"AC"_s, u"D"_s, QString()}));

        QVERIFY(s.sendKey(gbk::encode(u"AC\r\nB\r\n错\r\nA\r\nac\r\n\r\n答案\r\n"_s)));
        QVERIFY(s.waitForUnterminated(u"UPFENSHU|4\t17,4,230,"_s));
        const int linesAfterGrading = s.server().lines().size();

        QCOMPARE(column(*w.Flex, Mark),
                 (QStringList{u"√"_s, u"×"_s, u"√"_s, u"×"_s, u"×"_s, u"?"_s, u"-"_s}));
        QCOMPARE(w.Flex->colWidth(Key), 500);
        QCOMPARE(w.lblzongFen->text(), u"4分"_s);
        QVERIFY(!w.lblzongFen->isHidden());
        QCOMPARE(w.LabelCZ->text(), u"评分完毕，可以查看试题详情！"_s);
        QVERIFY(w.Label10->isHidden() && w.Label8->isHidden() && w.lblKStime->isHidden());
        QVERIFY(!w.Picture5->isHidden());
        QCOMPARE(w.heightTwips(), 2130);
        QCOMPARE(w.Picture4->y(), twips::toPixels(1770));
        QCOMPARE(w.Picture5->y(), twips::toPixels(30));
        QCOMPARE(w.Flex->y(), twips::toPixels(1870));
        QCOMPARE(w.Flex->height(), twips::toPixels(3000));
        QCOMPARE(w.Command8->caption(), u"查看详情"_s);
        QVERIFY(w.Command8->isEnabled());

        w.Command8_Click();
        QCOMPARE(w.heightTwips(), 7050);
        QCOMPARE(w.Flex->y(), twips::toPixels(2200));
        QCOMPARE(w.Flex->height(), twips::toPixels(4800));
        QCOMPARE(w.Command8->caption(), u"隐藏详情"_s);
        w.Command8_Click();
        QCOMPARE(w.heightTwips(), 2130);
        QCOMPARE(w.Command8->caption(), u"查看详情"_s);

        // A second hand-in asks nothing and sends nothing.
        boxes.clear();
        s.exam().Command7_Click();
        keypadKey(w, Qt::Key_9);
        const QString trip = s.roundTrip();
        QVERIFY(!trip.isEmpty());
        QVERIFY(boxes.records().isEmpty());
        QCOMPARE(s.server().lines().mid(linesAfterGrading - 1),
                 (QStringList{u"UPFENSHU|4\t17,4,230,"_s, trip}));
        // The graded answers stay as they were graded.
        clickRow(*w.Flex, 2);
        QCOMPARE(w.Flex->textMatrix(7, Answer), QString());
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"AC"_s);
    }

    // The key does not come: the examinee is told, the hand-in button and the keypad's hand-in
    // key ask for it again, the answers stay, and a late key beside the later one grades once.
    void handInWithoutKey()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(2)));
        Ceping &w = s.window();
        w.link().setKeyWait(300);
        s.startWithoutOffice();
        w.Check1[1]->setChecked(true);
        dialogs::ScriptedResponder boxes;
        s.exam().Command7_Click();
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QTRY_COMPARE(boxes.records().size(), 2);
        const QString missing = u"未收到标准答案，请再次交卷或联系监考老师！"_s;
        QCOMPARE(boxes.records().at(1).text, missing);
        QCOMPARE(boxes.records().at(1).title, u"Ombreltestee 2.0"_s);
        QVERIFY(boxes.records().at(1).systemModal());
        QCOMPARE(w.LabelCZ->text(), missing);
        QCOMPARE(column(*w.Flex, Answer), (QStringList{u"B"_s, u" "_s}));
        QVERIFY(!w.examRunning);

        // Asked again without the hand-in question, by the button and then by the keypad.
        s.exam().Command7_Click();
        QTRY_COMPARE(s.server().arguments(u"GETANS"_s), QStringList(2, u"000"_s));
        QTRY_COMPARE(boxes.records().size(), 3);
        QCOMPARE(boxes.records().at(2).text, missing);
        keypadKey(w, Qt::Key_9);
        QTRY_COMPARE(s.server().arguments(u"GETANS"_s), QStringList(3, u"000"_s));

        QVERIFY(s.sendKey("B\r\nC\r\n"));
        QVERIFY(s.waitForUnterminated(u"UPFENSHU|5\t102,"_s));
        QCOMPARE(column(*w.Flex, Mark), (QStringList{u"√"_s, u"×"_s}));
        QCOMPARE(boxes.records().size(), 3);
        // The answer to another request: received, not graded again.
        QVERIFY(s.sendKey("A\r\nA\r\n"));
        QTRY_COMPARE(readKey(s), QByteArray("A\r\nA\r\n"));
        s.server().setAutoServe(false);
        s.server().announce(u"after.txt"_s, "x");
        QTRY_VERIFY(s.server().lines().contains(u"OPENPLAY|after.txt"_s));
        QCOMPARE(s.server().arguments(u"UPFENSHU"_s), QStringList{u"5\t102,"_s});
        QCOMPARE(column(*w.Flex, Key), (QStringList{u"B"_s, u"C"_s}));
        QCOMPARE(column(*w.Flex, Mark), (QStringList{u"√"_s, u"×"_s}));
    }

    // A paper that does not show the score: the score stays hidden and the details are locked.
    void scoreHidden()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(2), {}, u"0"_s));
        Ceping &w = s.window();
        s.startWithoutOffice();
        dialogs::ScriptedResponder boxes;
        s.exam().Command7_Click();
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QVERIFY(s.sendKey("A\r\nB\r\n"));
        QVERIFY(s.waitForUnterminated(u"UPFENSHU|0\t101,102,"_s));
        QTRY_COMPARE(w.Command8->caption(), u"查看详情"_s);
        QVERIFY(!w.Command8->isEnabled());
        QVERIFY(w.lblzongFen->isHidden());
        QCOMPARE(w.LabelCZ->text(), u" 试卷已成功上传到服务器！"_s);
    }

    // A key file with more lines than questions fills the rows there are.
    void longKeyFile()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(2)));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.Check1[1]->setChecked(true);
        dialogs::ScriptedResponder boxes;
        s.exam().Command7_Click();
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QVERIFY(s.sendKey("B\r\nC\r\nD\r\nE\r\n"));
        QVERIFY(s.waitForUnterminated(u"UPFENSHU|5\t102,"_s));
        QCOMPARE(w.Flex->rows(), 3);
        QCOMPARE(column(*w.Flex, Key), (QStringList{u"B"_s, u"C"_s}));
    }

    void handInQuestion_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("two never shown name one")
            << 2 << u"还有 1 道试题没有作答，是否确认交卷？"_s;
        QTest::newRow("one never shown") << 3 << u"是否确认交卷？"_s;
    }
    // The count of questions never left, and No keeping the exam as it was.
    void handInQuestion()
    {
        QFETCH(int, shown);
        QFETCH(QString, text);
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(4)));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.Timer2->start();
        for (int i = 1; i < shown; ++i)
            s.exam().Command2_Click();

        dialogs::ScriptedResponder boxes;
        boxes.answer(dialogs::No);
        const int lines = s.server().lines().size();
        s.exam().Command7_Click();
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().first().text, text);
        QVERIFY(w.examRunning);
        QVERIFY(w.Timer2->isActive());
        QVERIFY(w.link().paperReceived());
        const QString trip = s.roundTrip();
        QVERIFY(!trip.isEmpty());
        QCOMPARE(s.server().lines().mid(lines), QStringList{trip});
        // The question shown was left by the hand-in's question and counts as left.
        QCOMPARE(s.exam().state().notLeft.size(), 4 - shown);
    }

    void answerAfterANoIsStored_data()
    {
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("hand-in button") << false;
        QTest::newRow("time run out") << true;
    }
    // A No to the hand-in question leaves the examinee on the question shown: what is ticked
    // afterwards is stored when the question is left, and goes in with a later hand-in.
    void answerAfterANoIsStored()
    {
        QFETCH(bool, timeUp);
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(3)));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.Check1[0]->setChecked(true);

        dialogs::ScriptedResponder boxes;
        boxes.setDefault(dialogs::ScriptedResponder::Default::Decline);
        if (timeUp) {
            s.exam().setMinutesLeft(1);
            w.Timer2_Timer();
        } else {
            s.exam().Command7_Click();
        }
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"A"_s);

        w.Check1[0]->setChecked(false);
        w.Check1[1]->setChecked(true);
        s.exam().Command2_Click();
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"B"_s);

        // On the second question, changed after the No, straight to the hand-in.
        if (timeUp)
            w.Timer2_Timer();
        else
            s.exam().Command7_Click();
        w.Check1[2]->setChecked(true);
        boxes.answer(dialogs::Yes);
        s.exam().Command7_Click();
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QCOMPARE(w.Flex->textMatrix(2, Answer), u"C"_s);
    }

    // The count-down at 0 asks, a No keeps it running, and a minute later it asks again.
    void countDownAsksAgain()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(3), {}, u"1"_s, u"2"_s));
        Ceping &w = s.window();
        s.startWithoutOffice();
        s.exam().setMinutesLeft(2);
        w.Timer2->start();

        dialogs::ScriptedResponder boxes;
        boxes.setDefault(dialogs::ScriptedResponder::Default::Decline);
        w.Timer2_Timer();
        QCOMPARE(w.Labeltime->text(), u"1"_s);
        QVERIFY(boxes.records().isEmpty());
        w.Timer2_Timer();
        QCOMPARE(w.Labeltime->text(), u"0"_s);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().last().text, u"还有 1 道试题没有作答，是否确认交卷？"_s);
        QVERIFY(w.Timer2->isActive());
        w.Timer2_Timer();
        QCOMPARE(w.Labeltime->text(), u"0"_s);
        QCOMPARE(boxes.records().size(), 2);
        QVERIFY(w.examRunning);

        boxes.answer(dialogs::Yes);
        w.Timer2_Timer();
        QVERIFY(s.waitForUnterminated(u"GETANS|000"_s));
        QVERIFY(!w.Timer2->isActive());
        QVERIFY(!w.examRunning);
    }

    // The start needs the whole paper on the station.
    void startRefused()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        Ceping &w = s.window();
        dialogs::ScriptedResponder boxes;
        w.Command8_Click();
        QVERIFY(s.dispatch(questions(2)));
        QVERIFY(nativepath::removeFile(
            nativepath::resolve(s.folder() + u"\\DATALIST\\1001_ASK.txt"_s)));
        w.Command8_Click();
        QCOMPARE(boxes.records().size(), 2);
        QCOMPARE(boxes.records().at(0).text, u"服务器端还没有发卷，考试不能开始！"_s);
        QCOMPARE(boxes.records().at(1).text, u"试题文件不存在,请重新生成！"_s);
        for (const dialogs::BoxRecord &box : boxes.records()) {
            QCOMPARE(box.title, u"提示"_s);
            QCOMPARE(box.icon(), int(dialogs::Information));
        }
        QVERIFY(!w.examRunning);
        QVERIFY(!w.word());
        QVERIFY(!w.Timer2->isActive());
        QCOMPARE(w.heightTwips(), 2130);
    }

    // Before the start, the hand-in (button, keypad 9, count-down) does nothing.
    void noHandInBeforeTheStart()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(3)));
        Ceping &w = s.window();
        dialogs::ScriptedResponder boxes;
        const int lines = s.server().lines().size();
        w.Command7_Click();
        keypadKey(w, Qt::Key_9);
        w.Timer2_Timer();
        const QString trip = s.roundTrip();
        QVERIFY(!trip.isEmpty());
        QVERIFY(boxes.records().isEmpty());
        QCOMPARE(s.server().lines().mid(lines), QStringList{trip});
        QVERIFY(w.link().paperReceived());
        // A key file the server sends unasked is not graded.
        QVERIFY(s.sendKey("A\r\n"));
        const int linesAfterKey = s.server().lines().size();
        const QString keyTrip = s.roundTrip();
        QVERIFY(!keyTrip.isEmpty());
        QCOMPARE(readKey(s), QByteArray("A\r\n"));
        QCOMPARE(s.server().lines().mid(linesAfterKey), QStringList{keyTrip});
        QCOMPARE(w.Flex->rows(), 1);
    }

    // The connection was closed by an error: the paper cannot go in, the examinee is told to
    // call the examiner and the answers stay.
    void handInWithoutConnection()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(questions(2)));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.Check1[0]->setChecked(true);
        w.link().close();
        dialogs::ScriptedResponder boxes;
        s.exam().Command7_Click();
        QCOMPARE(boxes.records().size(), 2);
        const dialogs::BoxRecord failed = boxes.records().at(1);
        QCOMPARE(failed.text, examtexts::HandInFailed);
        QCOMPARE(failed.icon(), int(dialogs::Critical));
        QCOMPARE(w.LabelCZ->text(), examtexts::HandInFailed);
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"A"_s);
        QVERIFY(!s.exam().handInPending());
        QVERIFY(w.lblzongFen->isHidden());
    }

    // Every row of the keypad table, through the window's native window.
    void keypad()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QList<Question> paper = questions(3);
        paper[1].type = u"判断题"_s;
        QVERIFY(s.dispatch(paper));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        keypadKey(w, Qt::Key_1);
        keypadKey(w, Qt::Key_3);
        keypadKey(w, Qt::Key_5);
        keypadKey(w, Qt::Key_5);
        QVERIFY(w.Check1[0]->isChecked() && w.Check1[2]->isChecked());
        QVERIFY(!w.Check1[1]->isChecked() && !w.Check1[3]->isChecked() && !w.Check1[4]->isChecked());
        keypadKey(w, Qt::Key_7);
        keypadKey(w, Qt::Key_8);
        QCOMPARE(s.exam().state().curRow, 1);

        keypadKey(w, Qt::Key_0);
        QCOMPARE(s.exam().state().curRow, 2);
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"AC"_s);
        QVERIFY(!w.Picture1[1]->isHidden());
        keypadKey(w, Qt::Key_1);
        QVERIFY(w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
        keypadKey(w, Qt::Key_2);
        QVERIFY(!w.Option1[0]->isChecked() && w.Option1[1]->isChecked());
        keypadKey(w, Qt::Key_4);
        QVERIFY(!w.Option1[0]->isChecked() && !w.Option1[1]->isChecked());
        keypadKey(w, Qt::Key_2);
        keypadKey(w, Qt::Key_Plus);
        QCOMPARE(w.Flex->textMatrix(2, Answer), u"※"_s);

        keypadKey(w, Qt::Key_0);
        QCOMPARE(s.exam().state().curRow, 3);
        QCOMPARE(w.Flex->textMatrix(2, Answer), u"错"_s);
        // Row 3 is the last: keypad 0 does nothing there.
        keypadKey(w, Qt::Key_0);
        QCOMPARE(s.exam().state().curRow, 3);
        keypadKey(w, Qt::Key_6);
        QCOMPARE(s.exam().state().curRow, 2);
        // A true/false question shows the options as the last one left them.
        QVERIFY(!w.Option1[0]->isChecked() && w.Option1[1]->isChecked());
        keypadKey(w, Qt::Key_6);
        QCOMPARE(s.exam().state().curRow, 1);
        QVERIFY(w.Check1[0]->isChecked() && w.Check1[2]->isChecked());
        // Row 1 is the first: keypad 6 does nothing there.
        keypadKey(w, Qt::Key_6);
        QCOMPARE(s.exam().state().curRow, 1);

        // Keys of the main keyboard are not the keypad's.
        QTest::keyRelease(w.windowHandle(), Qt::Key_2);
        QVERIFY(!w.Check1[1]->isChecked());

        dialogs::ScriptedResponder boxes;
        boxes.answer(dialogs::No);
        keypadKey(w, Qt::Key_9);
        QCOMPARE(boxes.records().size(), 1);
        QVERIFY(w.examRunning);
    }

    // A question marked single-choice takes one letter from the keypad.
    void singleChoiceMark()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QList<Question> paper = questions(2);
        paper[0].save = u"单"_s;
        QVERIFY(s.dispatch(paper));
        Ceping &w = s.window();
        s.startWithoutOffice();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.Flex->textMatrix(1, Save), u"单"_s);
        keypadKey(w, Qt::Key_1);
        keypadKey(w, Qt::Key_3);
        QVERIFY(!w.Check1[0]->isChecked() && w.Check1[2]->isChecked());
        keypadKey(w, Qt::Key_3);
        QVERIFY(w.Check1[2]->isChecked());
        keypadKey(w, Qt::Key_0);
        QCOMPARE(w.Flex->textMatrix(1, Answer), u"C"_s);
    }
};

QTEST_MAIN(tst_ExamRun)
#include "tst_examrun.moc"
