/*
 * Drives the paper settings window up to its finish button, command8, and checks what a click
 * does: either one message box and no paper, or a published paper, a log entry in the main window
 * and a hidden settings window. Most tests build a bank, load and show the window, type a title,
 * add scored rows and click. The last two run the window through PaperSettingsHost instead, to
 * check who unloads it and when the main window's command may open it.
 */
#include "compositionfixture.h"

#include "server/composition/papersettingshost.h"
#include "server/logpane.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// 单选题 only; 01-a holds five questions of difficulty 2 and three of difficulty 4, 02-b four of
// any difficulty 3.
CompositionBank finishBank()
{
    CompositionBank bank;
    bank.chapters = {u"01-a"_s, u"02-b"_s};
    for (int id = 1; id <= 8; ++id) {
        PoolQuestion q = poolQuestion(id, u"01-a"_s);
        // Two difficulties in one chapter let a paper have a computed average: ids 1 to 5 get 2,
        // ids 6 to 8 get 4.
        q.difficulty = id <= 5 ? 2 : 4;
        bank.questions.append(q);
    }
    for (int id = 11; id <= 14; ++id) {
        PoolQuestion q = poolQuestion(id, u"02-b"_s);
        q.difficulty = 3;
        bank.questions.append(q);
    }
    return bank;
}

// 250 questions of 01-a, fifty of each difficulty 1 to 5.
CompositionBank largeBank()
{
    CompositionBank bank;
    bank.chapters = {u"01-a"_s};
    for (int id = 1; id <= 250; ++id) {
        PoolQuestion q = poolQuestion(id, u"01-a"_s);
        // Integer division makes blocks of fifty: id 50 gives 49 / 50 + 1 = 1, id 51 gives 2, id
        // 250 gives 5.
        q.difficulty = (id - 1) / 50 + 1;
        bank.questions.append(q);
    }
    return bank;
}

// Which rows makeRows puts into the grid. The data tables carry the value as int, and the tests
// cast it back.
enum Rows { NoRows, UnscoredRows, ScoredRows, AnyDifficultyRow };

} // namespace

// The fixture is emptied after every data row, so each one must build its own bank and window
// before it touches f.form or f.main.
class tst_Form2Finish : public QObject
{
    Q_OBJECT

    CompositionFixture f;

    // Focus comes first because a title box that never had it still counts as having no title.
    // Focus arrives through the event loop, hence the wait. The window must already be shown.
    void typeTitle(const QString &title)
    {
        f.form->Text2->setFocus();
        QTRY_VERIFY(f.form->Text2->hasFocus());
        f.form->Text2->setText(title);
    }

    // Rows of the paper: 01-a difficulty 2 draws 2 at 3 points, difficulty 4 draws 3 at 5 points.
    void makeRows(Rows rows)
    {
        // Grid row 0 is the headings, row 1 the header of the question type, and the details start
        // at row 2. Column 10 is the score, and entry n of its list stands for n + 1 points.
        if (rows == NoRows)
            return;
        if (rows == AnyDifficultyRow) {
            // Two questions of any difficulty, scored through the group's header: entry 3 is 4
            // points, 8 in total.
            f.addRow({u"02-b"_s, 0, 0, 0, 2});
            f.clickCell(1, 10);
            pick(*f.form->Combo2, 3);
            return;
        }
        f.addRow({u"01-a"_s, 0, 2, 0, 2});
        f.addRow({u"01-a"_s, 0, 4, 0, 3});
        // UnscoredRows stops before this step, so its rows have counts but no score. Scored, the
        // paper is worth 2 x 3 + 3 x 5 = 21 points.
        if (rows == ScoredRows) {
            f.clickCell(2, 10);
            pick(*f.form->Combo2, 2);
            f.clickCell(3, 10);
            pick(*f.form->Combo2, 4);
        }
    }

    // The window has to be exposed before a test can give focus to the title box or click a cell
    // editor open.
    void loadShown()
    {
        QVERIFY(f.make(finishBank()));
        f.load();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
    }

private slots:
    void cleanup() { f.reset(); }

    // The rows also fix the order of the checks: title, special characters, rows, minutes, score.
    // Where several inputs are bad at once, the expected message is the one of the earliest check.
    void refusals_data()
    {
        QTest::addColumn<bool>("focusTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        const QString noTitle = u"请输入试卷标题！"_s;
        const QString special = u"试卷标题中不能包含/\\?:><|等特殊字符！请重新设置标题"_s;
        const QString noRows = u"请添加考试试题！"_s;
        const QString noTime = u"请重新设置考试时间！"_s;
        const QString noScore = u"请试题分值！"_s;
        QTest::newRow("placeholder never cleared")
            << false << QString() << u"90"_s << int(ScoredRows) << noTitle;
        // The box got the focus and was left empty, which gets the same message as the untouched
        // placeholder.
        QTest::newRow("title emptied")
            << true << QString() << u"90"_s << int(ScoredRows) << noTitle;
        // Title, minutes and rows are all missing; the title is reported.
        QTest::newRow("title before the rows")
            << false << QString() << QString() << int(NoRows) << noTitle;
        // % and + are refused as well, although the message does not list them.
        for (const QString &c :
             {u"/"_s, u"\\"_s, u"?"_s, u":"_s, u"%"_s, u"+"_s, u">"_s, u"<"_s, u"|"_s}) {
            QTest::addRow("special character %s", qPrintable(c))
                << true << u"期中"_s + c + u"考试"_s << u"90"_s << int(ScoredRows) << special;
        }
        QTest::newRow("no rows") << true << u"期中"_s << u"90"_s << int(NoRows) << noRows;
        QTest::newRow("rows before minutes")
            << true << u"期中"_s << QString() << int(NoRows) << noRows;
        QTest::newRow("minutes empty")
            << true << u"期中"_s << QString() << int(ScoredRows) << noTime;
        QTest::newRow("minutes 0") << true << u"期中"_s << u"0"_s << int(ScoredRows) << noTime;
        // Both the minutes and the scores are wrong here; the minutes are reported.
        QTest::newRow("minutes before score")
            << true << u"期中"_s << u"0"_s << int(UnscoredRows) << noTime;
        QTest::newRow("scores never set")
            << true << u"期中"_s << u"90"_s << int(UnscoredRows) << noScore;
    }
    void refusals()
    {
        QFETCH(bool, focusTitle);
        QFETCH(QString, title);
        QFETCH(QString, minutes);
        QFETCH(int, rows);
        QFETCH(QString, message);
        loadShown();
        if (focusTitle)
            typeTitle(title);
        f.form->Text1->setText(minutes);
        makeRows(Rows(rows));
        // Drops whatever was recorded while the rows were built, so that the count below covers
        // the click alone.
        f.boxes.clear();
        const QString logBefore = f.main->txtRecive->toPlainText();

        QTest::mouseClick(f.form->command8, Qt::LeftButton);
        // Exactly one box: the finish stops at the first failed check instead of reporting them
        // all.
        QCOMPARE(f.boxes.records().size(), 1);
        const dialogs::BoxRecord box = f.boxes.records().at(0);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(box.icon(), int(dialogs::Information));
        QVERIFY(box.systemModal());
        QVERIFY(!f.main->paper());
        QVERIFY(f.form->isVisible());
        // A refusal leaves no trace in the main window's log.
        QCOMPARE(f.main->txtRecive->toPlainText(), logBefore);
    }

    void finishingPublishesLogsAndHides_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("showScore");
        QTest::addColumn<int>("nums");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("difficulty");
        // The average is weighted by the number of questions: (2 x 2 + 3 x 4) / 5 = 3.2.
        QTest::newRow("average difficulty")
            << u"期中考试"_s << int(ScoredRows) << true << 5 << 21 << u"3.2"_s;
        // Three spaces pass as a title, since only an empty one is refused, and they are kept
        // untrimmed. A row of any difficulty gives "-" even though all questions of 02-b have
        // difficulty 3.
        QTest::newRow("blank title, any difficulty, score hidden")
            << u"   "_s << int(AnyDifficultyRow) << false << 2 << 8 << u"-"_s;
    }
    void finishingPublishesLogsAndHides()
    {
        QFETCH(QString, title);
        QFETCH(int, rows);
        QFETCH(bool, showScore);
        QFETCH(int, nums);
        QFETCH(int, score);
        QFETCH(QString, difficulty);
        loadShown();
        // Needed for the log comparison below, whose expected text begins with the start-up line.
        QVERIFY(f.main->Form_Load());
        typeTitle(title);
        // The leading zero shows that the minutes are taken as a number: both the paper and the
        // log must say 45.
        f.form->Text1->setText(u"045"_s);
        f.form->XPCheckBox1->setChecked(showScore);
        makeRows(Rows(rows));
        f.boxes.clear();
        QCOMPARE(f.form->lblND->text(), difficulty);

        QTest::mouseClick(f.form->command8, Qt::LeftButton);
        QVERIFY(f.boxes.records().isEmpty());
        QVERIFY(f.main->paper());
        QCOMPARE(f.main->paper()->STnums, nums);
        QCOMPARE(f.main->paper()->STzongfen, score);
        QCOMPARE(f.main->paper()->STnd, difficulty);
        QCOMPARE(f.main->paper()->STtitle, title);
        QCOMPARE(f.main->paper()->STtime, 45);
        QCOMPARE(f.main->paper()->ShowFen, showScore ? 1 : 0);
        QVERIFY(f.form->isHidden());
        // The whole log is compared, so a missing, repeated or additional line fails the test.
        QCOMPARE(f.main->txtRecive->toPlainText(),
                 u"系统初始化完毕！请进行【试卷设置】！\n"
                 "\n"
                 "试卷设置完成！\n"
                 "\t试卷标题："_s
                     + title
                     + u"\n"
                       "\t考试时间：45\n"
                       "\t试题总数："_s
                     + QString::number(nums)
                     + u"\n"
                       "\t试题总分："_s
                     + QString::number(score)
                     + u"\n"
                       "\t试题难度："_s
                     + difficulty
                     + u"\n"
                       "\n"
                       "现在可以给已登陆的考生【发卷】了！\n"_s);
        // The grid stays as it was: it is the paper definition.
        QVERIFY(f.form->Flex->rows() > 1);
    }

    // More than 200 questions are refused at finishing with the box the dispatch would show for
    // every examinee; the window stays open and can be mended. 200 pass.
    void questionLimit_data()
    {
        QTest::addColumn<QList<int>>("counts"); // per difficulty 1, 2, ...
        QTest::addColumn<bool>("refused");
        QTest::newRow("200 pass") << QList<int>{50, 50, 50, 50} << false;
        // Four full groups of fifty and one question of difficulty 5 make 201, one more than the
        // limit.
        QTest::newRow("201 refused") << QList<int>{50, 50, 50, 50, 1} << true;
    }
    void questionLimit()
    {
        QFETCH(QList<int>, counts);
        QFETCH(bool, refused);
        QVERIFY(f.make(largeBank()));
        f.load();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
        typeTitle(u"期末"_s);
        // Position d in the list stands for difficulty d + 1, and each entry becomes a detail row
        // of its own.
        for (int d = 0; d < counts.size(); ++d)
            f.addRow({u"01-a"_s, 0, d + 1, 0, counts.at(d)});
        // A score for the whole group, on its header.
        f.clickCell(1, 10);
        // Without a score even the 200 questions would be refused, with the box about scores.
        pick(*f.form->Combo2, 1);
        const int total = std::accumulate(counts.begin(), counts.end(), 0);
        QCOMPARE(f.form->lblTishu->text(), QString::number(total));
        f.boxes.clear();

        QTest::mouseClick(f.form->command8, Qt::LeftButton);
        // Publishing and hiding go together: a refused click leaves no paper and a visible window.
        QCOMPARE(f.main->paper().has_value(), !refused);
        QCOMPARE(f.form->isVisible(), refused);
        if (!refused) {
            QVERIFY(f.boxes.records().isEmpty());
            QCOMPARE(f.main->paper()->STnums, total);
            return;
        }
        QCOMPARE(f.boxes.records().size(), 1);
        const dialogs::BoxRecord box = f.boxes.records().at(0);
        QCOMPARE(box.text, u"组卷试题总数不能超过200 道！"_s);
        QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(box.icon(), int(dialogs::Information));
        QCOMPARE(box.buttons(), int(dialogs::OkOnly));
        QVERIFY(!f.main->paper());

        // Mended: the last row goes, and the settings finish.
        f.form->Flex->setRow(f.form->Flex->rows() - 1);
        // Command3 removes the current row. That is the last one, the single question of
        // difficulty 5, which brings the total back from 201 to 200.
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        QCOMPARE(f.form->lblTishu->text(), u"200"_s);
        QTest::mouseClick(f.form->command8, Qt::LeftButton);
        QVERIFY(f.main->paper());
        QCOMPARE(f.main->paper()->STnums, 200);
    }

    // An editor opened over a cell but never focused stays open through the finishing; the
    // paper made afterwards from the hidden window takes the value it shows.
    void editorLeftOpenReachesThePaper_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("nums");
        QTest::addColumn<QString>("score");
        // Entry 3 of the count list is 4. The first detail row then draws 4 instead of 2: 4 + 3 =
        // 7 questions and 4 x 3 + 3 x 5 = 27 points.
        QTest::newRow("count editor") << 7 << 3 << u"4"_s << u"7"_s << u"27"_s;
        // Entry 6 of the score list is 7 points, so the count stays at 5 and the total becomes 2 x
        // 7 + 3 x 5 = 29.
        QTest::newRow("score editor") << 10 << 6 << u"7"_s << u"5"_s << u"29"_s;
    }
    void editorLeftOpenReachesThePaper()
    {
        QFETCH(int, col);
        QFETCH(int, entry);
        QFETCH(QString, cell);
        QFETCH(QString, nums);
        QFETCH(QString, score);
        loadShown();
        QVERIFY(f.main->Form_Load());
        typeTitle(u"期末"_s);
        makeRows(ScoredRows);
        // Row 2 is the first detail row; the click opens the editor that belongs to the column.
        f.clickCell(2, col);
        DropList *editor = col == 7 ? f.form->combo1 : f.form->Combo2;
        QVERIFY(editor->isVisible());
        // Changes the value in the editor without giving it focus, so no loss of focus can carry
        // it into the cell.
        editor->setCurrentIndex(entry);
        QTest::mouseClick(f.form->command8, Qt::LeftButton);
        QVERIFY(f.main->paper());
        QVERIFY(f.form->isHidden());
        // isHidden asks about the editor itself. isVisible would be false here in any case,
        // because the window around it is hidden.
        QVERIFY(!editor->isHidden());

        // MakeSJ takes over the open editor: the cell gets its value, the editor closes and the
        // totals are worked out again.
        f.form->MakeSJ();
        QCOMPARE(f.form->Flex->textMatrix(2, col), cell);
        QVERIFY(editor->isHidden());
        QCOMPARE(f.form->lblTishu->text(), nums);
        QCOMPARE(f.form->lblZongFen->text(), score);
    }

    // The program ends with the main window going first: it unloads the window it was lent, and
    // the host going after it leaves the main window alone.
    void hostOutlivesTheMainWindow()
    {
        QVERIFY(f.make(finishBank()));
        // Held by pointer so that the test can choose the order of destruction, the main window
        // before the host.
        auto host = std::make_unique<PaperSettingsHost>(*f.main);
        host->install();
        QVERIFY(f.main->Form_Load());
        QVERIFY(host->load().isUnloaded() == false);
        // A close that asks and hears No leaves the window open, so with this answer the null
        // pointer below shows that the main window's end did not depend on the question.
        f.boxes.answer(dialogs::No);
        f.main.reset();
        // The host must have dropped its pointer by now, or its own end would reach a window that
        // is already gone.
        QCOMPARE(host->form2(), nullptr);
        host.reset();
    }

    void commandOneOpensTheWindowUntilTheSettingsAreDone()
    {
        QVERIFY(f.make(finishBank()));
        // A local host ends with the test body, before cleanup resets the fixture, so here it goes
        // before the main window object.
        PaperSettingsHost host(*f.main);
        host.install();
        QVERIFY(f.main->Form_Load());
        QVERIFY(host.ksmode);
        // Installing the host creates no window; the command does that on demand.
        QCOMPARE(host.form2(), nullptr);

        // Closed unfinished, answered No: still open with its rows; then Yes: gone.
        bool answeredNo = false;
        // The command returns only when the settings window has closed or hidden. The timer is
        // therefore set beforehand and does its work while that call is still running.
        QTimer::singleShot(0, this, [&] {
            Form2 *form = host.form2();
            QVERIFY(form && form->isVisible());
            QVERIFY(form->ksmode);
            f.form = form; // the fixture's helpers act on the host's window
            f.addRow({u"01-a"_s, 0, 0, 0, 1});
            f.boxes.answer(dialogs::No);
            form->close();
            // Kept in a flag because a failed QVERIFY inside the lambda leaves just the lambda;
            // the check after the command catches that case too. Three rows are the headings, the
            // type header and one detail.
            answeredNo = form->isVisible() && form->Flex->rows() == 3;
            // The answer has to change to Yes, otherwise the window would stay open and the
            // command would not return.
            f.boxes.answer(dialogs::Yes);
            form->close();
        });
        f.main->QozRibbon1_ButtonClick(u"1"_s, QString());
        QVERIFY(answeredNo);
        QCOMPARE(host.form2(), nullptr);
        // One question for each of the two closes.
        QCOMPARE(f.boxes.records().size(), 2);
        QCOMPARE(f.boxes.records().at(0).text, u"试题设置未完成，是否关闭窗口？"_s);
        QCOMPARE(f.boxes.records().at(0).buttons(), int(dialogs::YesNo));
        QCOMPARE(f.boxes.records().at(0).icon(), int(dialogs::Question));

        // A new, empty window; finished this time.
        bool wasEmpty = false;
        QTimer::singleShot(0, this, [&] {
            Form2 *form = host.form2();
            QVERIFY(form);
            // The earlier window is gone, so the fixture must point at the new one before its
            // helpers are used.
            f.form = form;
            // Just the headings: the row added to the closed window has not come back.
            wasEmpty = form->Flex->rows() == 1;
            typeTitle(u"期末"_s);
            makeRows(ScoredRows);
            // Finishing hides the window, which ends the command below just as closing did.
            QTest::mouseClick(form->command8, Qt::LeftButton);
        });
        f.main->QozRibbon1_ButtonClick(u"1"_s, QString());
        QVERIFY(wasEmpty);
        QVERIFY(f.main->paper());
        // Unlike the closed window, a finished one stays with the host, because its grid is still
        // needed.
        Form2 *finished = host.form2();
        QVERIFY(finished && finished->isHidden());

        // Refused from now on; the hidden window stays loaded with its rows.
        f.boxes.clear();
        // No timer this time: the command answers with a box and shows no window to wait for.
        f.main->QozRibbon1_ButtonClick(u"1"_s, QString());
        QCOMPARE(f.boxes.records().size(), 1);
        QCOMPARE(f.boxes.records().at(0).text, u"已经成功设置试卷，不能重新设置！"_s);
        QVERIFY(f.boxes.records().at(0).systemModal());
        // The same object as before, so the refusal neither replaced nor reloaded it.
        QCOMPARE(host.form2(), finished);
        QVERIFY(finished->isHidden());
        // Headings, type header and the two detail rows of makeRows.
        QCOMPARE(finished->Flex->rows(), 4);
        // Dispatch gets past the settings check (nobody is online yet).
        f.boxes.clear();
        f.main->QozRibbon1_ButtonClick(u"2"_s, QString());
        QCOMPARE(f.boxes.records().size(), 1);
        QCOMPARE(f.boxes.records().at(0).text, u" 登录到服务器的考生数为 0，不能发卷！"_s);

        // The main window's end unloads it without a question.
        f.boxes.clear();
        f.main->close();
        QCOMPARE(host.form2(), nullptr);
        QVERIFY(f.boxes.records().isEmpty());
    }
};

QTEST_MAIN(tst_Form2Finish)
#include "tst_form2finish.moc"
