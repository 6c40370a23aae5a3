// A whole exam on loopback, through the windows of both programs: the examiner's window checks
// the sample bank and composes the paper in the paper settings window; exam stations, each on a
// program folder and an office of its own, log in, fetch their papers, answer, hand in and quit.
// Everything the examiner and the examinees do is a click or a key on a window; boxes are
// answered by the scripted responder.

#include "tests/client/stationfixture.h"
#include "tests/server/composition/compositionfixture.h"
#include "tests/server/testbank.h"

#include "client/ceping.h"
#include "client/examrun.h"
#include "client/stationgrid.h"
#include "client/stationlink.h"
#include "common/gbk.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/settingsstore.h"
#include "server/composition/form2.h"
#include "server/composition/papersettingshost.h"
#include "server/composition/selectiongrid.h"
#include "server/form1.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/ribbon/qozribbon.h"
#include "server/sessionserver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString sampleBankDir = QStringLiteral(SAMPLE_BANK_DIR);
constexpr int WaitMs = 30000;

// The paper: three 单选题 at 2 points and two 多选题 at 4 points, from the section 运动的描述 of
// the chapter 力学 (its usable 单选题 are 19, its usable 多选题 6).
const QString Chapter = u"01-力学"_s;
const QString Section = u"运动的描述"_s;
const QString Title = u"期末考试"_s;
constexpr int Minutes = 40;
constexpr int SingleCount = 3;
constexpr int SingleScore = 2;
constexpr int MultiCount = 2;
constexpr int MultiScore = 4;
constexpr int PaperScore = SingleCount * SingleScore + MultiCount * MultiScore; // 14

// An examinee and what the test answers, question by question in the paper's order: 'R' the
// key, 'W' a choice that is not the key, '-' the question is never shown.
struct Examinee
{
    QString ticket;
    QString name;
    QString plan;
};

// A real click on the centre of a station grid's cell.
void clickRow(Grid &flex, int row)
{
    QCoreApplication::processEvents();
    flex.scrollTo(flex.model()->index(row, stationgrid::Number));
    QTest::mouseClick(flex.viewport(),
                      Qt::LeftButton,
                      {},
                      cellCentre(flex, row, stationgrid::Number));
}

// Typed key by key, as a keyboard or an input method delivers the characters.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A pick from a drop-down list as the examiner makes it: a click opens the list, a click on the
// entry picks it.
void choose(QComboBox &list, const QString &text)
{
    const int target = list.findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    // Not taken as the second half of a double click with the click before.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView *view = list.view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex entry = list.model()->index(target, list.modelColumn());
    view->scrollTo(entry);
    const QPoint on = view->visualRect(entry).center();
    QTest::mouseMove(view->viewport(), on);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, on);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list.currentIndex(), target);
}

void clickAt(QozRibbon &ribbon, const RibbonElement &element)
{
    const QPoint on = ribbon.pixelRect(element).center();
    QTest::mouseMove(&ribbon, on + QPoint(1, 0));
    QTest::mouseMove(&ribbon, on);
    QTest::mousePress(&ribbon, Qt::LeftButton, {}, on);
    QTest::mouseRelease(&ribbon, Qt::LeftButton, {}, on);
}

// A click on the ribbon's tab (counted from 0), then on the big button of a command shown there.
void clickRibbon(QozRibbon &ribbon, int tab, const QString &command)
{
    const RibbonElement *tabElement = ribbon.scene().find(u"TabMouse"_s, tab);
    QVERIFY(tabElement && tabElement->visible);
    clickAt(ribbon, *tabElement);
    const RibbonElement *button = nullptr;
    for (int k = 1; k <= ribbon.scene().lastIndex(u"ButMouse"_s); ++k) {
        const RibbonElement *e = ribbon.scene().find(u"ButMouse"_s, k);
        if (e && e->visible && e->tag == command)
            button = e;
    }
    QVERIFY2(button, qPrintable(command));
    clickAt(ribbon, *button);
}

QStringList fileLines(const QString &path)
{
    QStringList lines = gbk::decode(readBytes(path)).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// A choice that is not the key: "A", or "B" when the key is "A".
QString wrongChoice(const QString &key)
{
    return key == u"A"_s ? u"B"_s : u"A"_s;
}

} // namespace

class tst_WholeExam : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_server;
    std::unique_ptr<PaperSettingsHost> m_host;
    QString m_bank;

    QString serverFile(const QString &name) const
    {
        return m_dir->filePath(u"server/DATALIST/"_s + name);
    }
    QString logText() const { return m_server->txtRecive->toPlainText(); }
    int logCount(const QString &line) const { return int(logText().split(u'\n').count(line)); }

    // A station window on a program folder of its own, logging in as the examiner types it.
    std::unique_ptr<StationWindow> station(const QString &folder, const Examinee &who)
    {
        const QString program = m_dir->filePath(folder);
        QDir().mkpath(program);
        auto s = std::make_unique<StationWindow>(program, m_server->sessionServer().localPort());
        if (!s->load())
            return nullptr;
        Ceping &w = *s->window;
        w.examRun().setOfficeOptions({.headless = true});
        w.Text2->clear();
        typeText(w.Text2, u"127.0.0.1"_s);
        w.Text3->clear();
        typeText(w.Text3, who.name);
        w.Text4->clear();
        typeText(w.Text4, who.ticket);
        QTest::mouseClick(w.XPButton1, Qt::LeftButton);
        return s;
    }

    // Logged in: the login panel gone and the examinee's row on the server complete.
    bool loggedIn(StationWindow &s, const Examinee &who)
    {
        return QTest::qWaitFor(
            [&] {
                if (!s.window->loginFRM->isHidden())
                    return false;
                for (int row = 1; row < m_server->Flex->rows(); ++row) {
                    if (m_server->Flex->textMatrix(row, 1) == who.ticket
                        && m_server->Flex->textMatrix(row, 2) == who.name)
                        return true;
                }
                return false;
            },
            WaitMs);
    }

    bool paperFetched(StationWindow &s, const Examinee &who)
    {
        const QString done = u"==> 考生"_s + who.name + u"已经成功接收试卷！"_s;
        return QTest::qWaitFor([&] { return s.window->link().paperReceived() && logCount(done); },
                               WaitMs);
    }

    // Every file the server made for the examinee lies on the station as it was sent.
    void checkFetchedFiles(StationWindow &s, const Examinee &who);
    // Start, answers after the plan, hand-in; checks the grading and the score report.
    void sitExam(StationWindow &s, const Examinee &who, QStringList *scoreRows);
    // The exit button: the station's paper files go.
    void quit(StationWindow &s);

    void fillPaperSettings(Form2 *form);

    bool m_failed = false;
    const QList<Examinee> m_early = {{u"3001"_s, u"张一"_s, u"RW-RR"_s},
                                     {u"3002"_s, u"李二"_s, u"RRRW-"_s},
                                     {u"3003"_s, u"王三"_s, u"W-RWR"_s}};
    const Examinee m_late{u"3004"_s, u"赵四"_s, u"RR-WW"_s};
    const Examinee m_dropping{u"3005"_s, u"钱五"_s, u"WRR-R"_s};
    QList<std::shared_ptr<StationWindow>> m_stations;
    QStringList m_scoreRows;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkBank();
    void composePaper();
    void logInAndDispatch();
    void lateLogin();
    void dropMidTransferAndReturn();
    void sitExams();
    void scoreRecordAndQuit();
    void cleanupTestCase();
};

void tst_WholeExam::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
    // The bank check writes flags and cleans documents: a copy of the sample of the test's own.
    m_bank = m_dir->filePath(u"bank"_s);
    QVERIFY2(!QDir(sampleBankDir + u"/tkdata"_s).isEmpty(QDir::Files),
             "the sample documents are missing: build the sample documents");
    QVERIFY(copyFolder(sampleBankDir, m_bank));

    auto questions = std::make_unique<QuestionBank>();
    QVERIFY(questions->open(m_bank + u"/obqbpro.mdb"_s));
    Form1::Options options;
    options.programFolder = m_dir->filePath(u"server"_s);
    options.port = 0;
    QVERIFY(QDir().mkpath(options.programFolder));
    m_server = std::make_unique<Form1>(std::move(questions), m_bank + u'/', options);
    // As the program wires it: the paper settings window outlives the main window.
    m_host = std::make_unique<PaperSettingsHost>(*m_server);
    m_host->install();
    QVERIFY(m_server->Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(m_server.get()));
    QVERIFY(m_server->sessionServer().localPort() != 0);
}

void tst_WholeExam::cleanupTestCase()
{
    m_stations.clear();
    m_server.reset();
    m_host.reset();
    m_dir.reset();
}

// "题库安检" on the ribbon's second tab: asked, checked with the office, reported. The sample's
// counts: 229 usable, 37 objective without an answer, 36 of other types, 10 without their
// document, 11 encrypted (26 blocked are not read).
void tst_WholeExam::checkBank()
{
    dialogs::ScriptedResponder boxes;
    clickRibbon(*m_server->QozRibbon1, 1, u"7"_s);
    QCOMPARE(boxes.records().size(), 2);
    QVERIFY(boxes.records().at(0).text.endsWith(u"是否开始检查？"_s));
    QCOMPARE(boxes.records().at(1).text,
             u"题库安全检测与转化完成！共发现并处理：\r\n\r\n"
             "  1：标记题库中适合考试用的试题数：229\r\n"
             "  2：检查没有评分答案的试题数：37\r\n"
             "  3：检查不能自动评分的试题数（如填空题等）：36\r\n"
             "  4：标记试题WORD文档错误或丢失内容试题数：10\r\n"
             "  5：标记加密试题：11\r\n"_s);
    QTRY_VERIFY(m_server->isVisible());
}

// The paper settings window from the ribbon's first button: the section clicked in the tree,
// two rows by type, their scores set in the grid, title and minutes typed, finished.
void tst_WholeExam::composePaper()
{
    dialogs::ScriptedResponder boxes;
    bool finished = false;
    // Runs inside the window's own event loop, once it is shown.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        Form2 *form = m_host->form2();
        if (!form || !form->isVisible())
            return;
        poll.stop();
        fillPaperSettings(form);
        finished = !QTest::currentTestFailed();
        // Left unfinished: closed (the closing question is answered Yes), so the test goes on.
        if (!form->isHidden())
            form->close();
    });
    poll.start();
    clickRibbon(*m_server->QozRibbon1, 0, u"1"_s);
    poll.stop();
    QVERIFY(finished);
    QVERIFY2(boxes.records().isEmpty(), qPrintable(boxes.records().value(0).text));
    QVERIFY(m_server->paper());
    QCOMPARE(m_server->paper()->STtitle, Title);
    QCOMPARE(m_server->paper()->STtime, Minutes);
    QCOMPARE(m_server->paper()->STnums, SingleCount + MultiCount);
    QCOMPARE(m_server->paper()->STzongfen, PaperScore);
    QCOMPARE(m_server->paper()->ShowFen, 1);
}

void tst_WholeExam::fillPaperSettings(Form2 *form_)
{
    Form2 *form = form_;
    {
        QVERIFY(QTest::qWaitForWindowExposed(form));

        // The chapter opened, the section clicked.
        TreeView::Node *chapter = form->Tree1->findNode(Chapter);
        QVERIFY(chapter);
        chapter->setExpanded(true);
        TreeView::Node *section = nullptr;
        for (int i = 0; i < chapter->childCount(); ++i) {
            if (TreeView::nodeText(chapter->child(i)) == Section)
                section = chapter->child(i);
        }
        QVERIFY(section);
        QTest::mouseClick(form->Tree1->viewport(),
                          Qt::LeftButton,
                          {},
                          form->Tree1->visualItemRect(section).center());
        QCOMPARE(form->sectionText(), u"01-"_s + Section);

        const auto addRow = [&](const QString &type, int count) {
            choose(*form->CTTX, type);
            choose(*form->CTND, form->CTND->itemText(0));
            choose(*form->CTSYJB, form->CTSYJB->itemText(0));
            choose(*form->CTTS, QString::number(count));
            QTest::mouseClick(form->Command1, Qt::LeftButton);
        };
        addRow(u"单选题"_s, SingleCount);
        addRow(u"多选题"_s, MultiCount);

        // Scores in the grid's detail rows (the ones with ids).
        Grid &grid = *form->Flex;
        int details = 0;
        for (int row = 1; row < grid.rows(); ++row) {
            if (grid.textMatrix(row, selectiongrid::ColIdsAll).isEmpty())
                continue;
            ++details;
            const bool single
                = grid.textMatrix(row, selectiongrid::ColCount) == QString::number(SingleCount);
            QTest::mouseClick(grid.viewport(),
                              Qt::LeftButton,
                              {},
                              cellCentre(grid, row, selectiongrid::ColScore));
            QVERIFY(form->Combo2->isVisible());
            // Picked as its pop-up picks: the pop-up's own window would take the focus from the
            // editor on a platform without a window manager, and the editor commits on losing it.
            pick(*form->Combo2,
                 form->Combo2->findText(QString::number(single ? SingleScore : MultiScore)));
            QVERIFY(form->Combo2->isHidden());
            QCOMPARE(grid.textMatrix(row, selectiongrid::ColScore),
                     QString::number(single ? SingleScore : MultiScore));
        }
        QCOMPARE(details, 2);
        QCOMPARE(form->lblTishu->text(), QString::number(SingleCount + MultiCount));
        QCOMPARE(form->lblZongFen->text(), QString::number(PaperScore));

        QTest::mouseClick(form->Text2, Qt::LeftButton);
        if (!form->Text2->hasFocus())
            form->Text2->setFocus(Qt::MouseFocusReason);
        typeText(form->Text2, Title);
        QTest::mouseDClick(form->Text1, Qt::LeftButton);
        typeText(form->Text1, QString::number(Minutes));
        QCOMPARE(form->Text1->text(), QString::number(Minutes));
        QVERIFY(form->XPCheckBox1->isChecked()); // the score is shown on the stations

        QTest::mouseClick(form->command8, Qt::LeftButton);
        QVERIFY(form->isHidden());
    }
}

void tst_WholeExam::checkFetchedFiles(StationWindow &s, const Examinee &who)
{
    // The station names its files as the server announced them; letter case aside, they are
    // the server's.
    const auto onStation = [&](const QString &name) {
        return readBytes(nativepath::resolve(s.window->programFolder() + u"\\DATALIST\\"_s + name));
    };
    // The paper's values as the examiner finished them.
    const Ceping &w = *s.window;
    QCOMPARE(w.lblSJtitle->text(), Title);
    QCOMPARE(w.lblKStime->text(), QString::number(Minutes));
    QCOMPARE(w.lblSTnums->text(), QString::number(SingleCount + MultiCount));
    QCOMPARE(w.lblSJzongfen->text(), QString::number(PaperScore));
    QCOMPARE(w.lblSTND->text(), m_server->paper()->STnd);
    QCOMPARE(onStation(who.ticket + u"_ASK.txt"_s),
             readBytes(serverFile(who.ticket + u"_ASK.txt"_s)));
    const QStringList index = fileLines(serverFile(who.ticket + u"_ASK.txt"_s));
    QCOMPARE(index.size(), SingleCount + MultiCount);
    // Every listed document, byte for byte as the bank holds it after the check.
    const QStringList list = fileLines(serverFile(who.ticket + u".txt"_s));
    QCOMPARE(list.size(), 1 + SingleCount + MultiCount);
    for (const QString &line : list.mid(1)) {
        const QString bankDoc = nativepath::resolve(m_bank + u"\\tkdata\\"_s + line);
        QVERIFY2(QFileInfo::exists(bankDoc), qPrintable(bankDoc));
        QCOMPARE(onStation(who.ticket + u"_TKDATA\\"_s + line.section(u'\\', -1)),
                 readBytes(bankDoc));
    }
}

void tst_WholeExam::sitExam(StationWindow &s, const Examinee &who, QStringList *scoreRows)
{
    Ceping &w = *s.window;
    // The key as the server wrote it, and the paper as the station shows it.
    const QStringList key = fileLines(serverFile(who.ticket + u"_key.txt"_s));
    QCOMPARE(key.size(), SingleCount + MultiCount);
    QCOMPARE(who.plan.size(), key.size());

    dialogs::ScriptedResponder boxes;
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    QVERIFY2(boxes.records().isEmpty(), qPrintable(boxes.records().value(0).text));
    QVERIFY(w.examRunning);
    QVERIFY(w.word());
    QCOMPARE(w.Labeltime->text(), QString::number(Minutes));
    Grid &flex = *w.Flex;
    QCOMPARE(flex.rows(), 1 + SingleCount + MultiCount);

    int expected = 0;
    QString wrong;
    for (int row = 1; row < flex.rows(); ++row) {
        const QString type = flex.textMatrix(row, stationgrid::Type);
        const int score = type == u"单选题"_s ? SingleScore : MultiScore;
        QVERIFY2(type == u"单选题"_s || type == u"多选题"_s, qPrintable(type));
        QCOMPARE(flex.textMatrix(row, stationgrid::Score), QString::number(score));
        const QChar step = who.plan.at(row - 1);
        if (step == u'R')
            expected += score;
        else
            wrong += flex.textMatrix(row, stationgrid::QuestionId) + u',';
        if (step == u'-')
            continue;
        if (row != w.examRun().state().curRow)
            clickRow(flex, row);
        QCOMPARE(w.examRun().state().curRow, row);
        // The office shows the question's document with its number in front.
        const QString shown = w.word()->activeDocument().text();
        QVERIFY2(shown.startsWith(QString::number(row)) && shown.size() > 1, qPrintable(shown));
        QVERIFY(!w.Picture1[0]->isHidden());
        const QString answer = step == u'R' ? key.at(row - 1) : wrongChoice(key.at(row - 1));
        for (const QChar letter : answer) {
            QVERIFY2(letter >= u'A' && letter <= u'E', qPrintable(answer));
            QTest::mouseClick(w.Check1[letter.unicode() - u'A'], Qt::LeftButton);
        }
    }

    // One question never shown: the plain question, answered Yes.
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    QCOMPARE(boxes.records().size(), 1);
    QCOMPARE(boxes.records().at(0).text, u"是否确认交卷？"_s);
    QTRY_COMPARE_WITH_TIMEOUT(w.LabelCZ->text(), u"评分完毕，可以查看试题详情！"_s, WaitMs);
    QCOMPARE(w.lblzongFen->text(), QString::number(expected) + u"分"_s);
    for (int row = 1; row < flex.rows(); ++row) {
        QCOMPARE(flex.textMatrix(row, stationgrid::Key), key.at(row - 1));
        QCOMPARE(flex.textMatrix(row, stationgrid::Mark),
                 who.plan.at(row - 1) == u'R' ? u"√"_s : u"×"_s);
    }

    // The server's score row, with the station's machine, the examinee and the slot.
    const QString reported
        = u"考生"_s + who.name + u"此次考试成绩为"_s + QString::number(expected) + u"分"_s;
    QTRY_COMPARE_WITH_TIMEOUT(logCount(reported), 1, WaitMs);
    Grid &scores = *m_server->Flex2;
    int found = -1;
    for (int row = 1; row < scores.rows(); ++row) {
        if (scores.textMatrix(row, 1) == who.ticket) {
            QCOMPARE(found, -1);
            found = row;
        }
    }
    QVERIFY(found > 0);
    QStringList cells;
    for (int col = 0; col < scores.cols(); ++col)
        cells.append(scores.textMatrix(found, col));
    QCOMPARE(cells.at(0), w.clientId());
    QCOMPARE(cells.at(2), who.name);
    QCOMPARE(cells.at(4), QString::number(expected));
    QCOMPARE(cells.at(5), wrong);
    scoreRows->append(cells.join(u'\t'));
    QVERIFY(boxes.records().size() == 1);
}

void tst_WholeExam::quit(StationWindow &s)
{
    dialogs::ScriptedResponder boxes;
    const QString datalist = s.window->programFolder() + u"/DATALIST"_s;
    QVERIFY(!filesBelow(datalist).isEmpty());
    QTest::mouseClick(s.window->command3, Qt::LeftButton);
    QVERIFY(boxes.records().isEmpty());
    QVERIFY(!s.window->isVisible());
    const QStringList left = filesBelow(datalist);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_s)));
}

// The steps of one exam, in order; each needs the ones before it.

void tst_WholeExam::init()
{
    if (m_failed)
        QSKIP("an earlier step of the exam failed");
}

void tst_WholeExam::cleanup()
{
    m_failed = m_failed || QTest::currentTestFailed();
}

// Three stations log in, each completing its login before the next and before the dispatch; a
// second station with an admission number that is online is closed without a word; the
// examiner dispatches from the ribbon and every station fetches its paper.
void tst_WholeExam::logInAndDispatch()
{
    for (int i = 0; i < m_early.size(); ++i) {
        std::shared_ptr<StationWindow> s = station(u"station%1"_s.arg(i + 1), m_early.at(i));
        QVERIFY(s);
        QVERIFY2(loggedIn(*s, m_early.at(i)), qPrintable(m_early.at(i).ticket));
        m_stations.append(s);
    }

    {
        dialogs::ScriptedResponder boxes;
        const auto twin = station(u"twin"_s, {m_early.at(0).ticket, u"张一"_s, {}});
        QVERIFY(twin);
        QTRY_VERIFY_WITH_TIMEOUT(twin->ended, WaitMs);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().at(0).text, u"服务器已关闭,请退出并重新连接。"_s);
        QCOMPARE(m_server->Flex->rows(), 1 + int(m_early.size()));
        QVERIFY(!m_stations.at(0)->ended);
    }

    {
        dialogs::ScriptedResponder boxes;
        clickRibbon(*m_server->QozRibbon1, 0, u"2"_s);
        QVERIFY2(boxes.records().isEmpty(), qPrintable(boxes.records().value(0).text));
        QCOMPARE(m_server->AutoSendPaperFlag(), -1);
    }
    for (int i = 0; i < m_early.size(); ++i) {
        QVERIFY2(paperFetched(*m_stations.at(i), m_early.at(i)), qPrintable(m_early.at(i).ticket));
        checkFetchedFiles(*m_stations.at(i), m_early.at(i));
    }
}

// A station logging in after the dispatch is served at once.
void tst_WholeExam::lateLogin()
{
    std::shared_ptr<StationWindow> s = station(u"station4"_s, m_late);
    QVERIFY(s);
    QVERIFY(loggedIn(*s, m_late));
    QVERIFY(paperFetched(*s, m_late));
    checkFetchedFiles(*s, m_late);
    m_stations.append(s);
}

// A station that drops after its paper index, while its documents are fetched, then logs in
// again from the same program folder: it fetches a whole paper anew.
void tst_WholeExam::dropMidTransferAndReturn()
{
    {
        std::unique_ptr<StationWindow> first = station(u"station5"_s, m_dropping);
        QVERIFY(first);
        int announced = 0;
        bool dropped = false;
        Ceping &w = *first->window;
        connect(&w.link(), &StationLink::startRequestDue, this, [&] {
            if (++announced == 3 && !dropped) {
                dropped = true;
                w.link().close();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(dropped, WaitMs);
        QVERIFY(!w.link().paperReceived());
        QVERIFY(QFileInfo::exists(nativepath::resolve(w.programFolder() + u"\\DATALIST\\"_s
                                                      + m_dropping.ticket + u"_ASK.txt"_s)));
        // The program is gone without its shut-down: its files stay, its row goes.
        first.reset();
        QTRY_COMPARE_WITH_TIMEOUT(logCount(u"考生"_s + m_dropping.name + u"已断开连接。"_s),
                                  1,
                                  WaitMs);
        for (int row = 1; row < m_server->Flex->rows(); ++row)
            QVERIFY(m_server->Flex->textMatrix(row, 1) != m_dropping.ticket);
    }
    std::shared_ptr<StationWindow> again = station(u"station5"_s, m_dropping);
    QVERIFY(again);
    QVERIFY(loggedIn(*again, m_dropping));
    QVERIFY(paperFetched(*again, m_dropping));
    checkFetchedFiles(*again, m_dropping);
    QCOMPARE(logCount(u"正在向用户"_s + m_dropping.name + u"发送试卷！"_s), 2);
    m_stations.append(again);
}

// Every station sits the exam and hands in, in turn.
void tst_WholeExam::sitExams()
{
    const QList<Examinee> everyone = m_early + QList<Examinee>{m_late, m_dropping};
    QCOMPARE(m_stations.size(), everyone.size());
    for (int i = 0; i < everyone.size(); ++i) {
        sitExam(*m_stations.at(i), everyone.at(i), &m_scoreRows);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_server->Flex2->rows(), 1 + int(everyone.size()));
}

// The score view and its save button: the record holds the grid's rows; then every station
// quits and leaves no paper file behind.
void tst_WholeExam::scoreRecordAndQuit()
{
    {
        dialogs::ScriptedResponder boxes;
        clickRibbon(*m_server->QozRibbon1, 0, u"3"_s);
        QTRY_VERIFY(m_server->XPButton1->isVisible());
        QTest::mouseClick(m_server->XPButton1, Qt::LeftButton);
        QCOMPARE(boxes.records().size(), 1);
        const QString record
            = m_dir->filePath(u"server/成绩记录/"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s)
                              + Title + u".txt"_s);
        QCOMPARE(fileLines(record), m_scoreRows);
    }
    for (const auto &s : m_stations)
        quit(*s);
    // The programs end with their windows: every examinee leaves the online grid; the scores
    // stay.
    m_stations.clear();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->Flex->rows(), 1, WaitMs);
    QCOMPARE(m_server->Flex2->rows(), 1 + int(m_scoreRows.size()));
}

QTEST_MAIN(tst_WholeExam)
#include "tst_wholeexam.moc"
