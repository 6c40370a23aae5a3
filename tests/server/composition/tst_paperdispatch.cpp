/*
 * Runs the examiner's main window with its real session server and lets test stations log in over
 * local TCP, to check who is sent a paper, when, and what it holds. init builds a bank of six
 * questions with their documents, opens the main window on it and installs a hook that composes
 * papers from the members of the test class. A dispatch is started by the ribbon button "2"; after
 * it, a login that completes is served without another click. The tests read the lines and files a
 * station receives and compare them with the files in DATALIST, the marks in the grid and the log.
 * Because waiting lets events run, a login can also be made to arrive while a paper is being
 * composed.
 */
#include "common/gbk.h"
#include "common/protocol.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "server/composition/examineepaper.h"
#include "server/composition/form2.h"
#include "server/composition/papersettingshost.h"
#include "server/composition/paperwriter.h"
#include "server/form1.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/sessionserver.h"
#include "tools/teststation/teststation.h"

#include "papertestbank.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 10000;

// The next announced file, taken with "OPENPLAY|": its bytes, name and announced size.
QByteArray pull(TestStation &s, QString *name = nullptr, qint64 *size = nullptr)
{
    // Without a file the answer is a marker text, which no expected list equals, and name and size
    // keep the caller's values. Callers start the size at -1 for that reason.
    const TestStation::File file = s.nextFile();
    if (file.name.isEmpty())
        return "<no file>";
    if (name)
        *name = file.name;
    if (size)
        *size = file.size;
    return file.bytes;
}

// Nothing came before the answer to a known line: the station's own admission number once more,
// which the server refuses on the same connection with "LOGINERROR|" and nothing else.
bool silent(TestStation &s, const QString &ticket)
{
    // Whatever has already arrived counts, a half-received file too. The ticket must be the one
    // this station has already sent, or the server would not answer with the refusal expected
    // below. The login need not be complete: a station that has not yet sent its name can be
    // probed as well.
    if (!s.lines().isEmpty() || !s.files().isEmpty() || s.isReceivingFile())
        return false;
    s.sendLine(protocol::ZhunkaoId, ticket);
    // The queues are looked at again after the refusal, to catch anything that came in behind it.
    return s.nextLine() == protocol::LoginError + u'|' + protocol::AlreadyLoggedIn
           && s.lines().isEmpty() && s.files().isEmpty() && !s.isReceivingFile();
}

// The lines a station gets ahead of its paper, in this order. Their values are those init passes
// to setPaper: 45, 期中考试, 12, 中等, 3 and 1.
const QStringList DataLines{u"KSTIME|45"_s,
                            u"KSNAME|期中考试"_s,
                            u"COUNTFENG|12"_s,
                            u"STND|中等"_s,
                            u"COUNTSTNUMBER|3"_s,
                            u"SHOWFEN|1"_s};

// A file that cannot be opened gives a marker instead of empty bytes, so that it does not pass for
// an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// One main window and one set of stations per test, all rebuilt by init. Slots count from 0 and
// grid rows from 1, so slot 1 is shown in row 2; the tests use column 0 for the machine, 2 for the
// name and 4 for the mark 考试.
class tst_PaperDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void servesOnlyUnmarkedRows();
    void loginAfterDispatchPullsItsPaper();
    void paperNotMadeLeavesRowUnmarked_data();
    void paperNotMadeLeavesRowUnmarked();
    void samePaperModeServesEveryone();
    void loginWhileAPaperIsMadeIsServedOnce();
    void pendingLoginIsServedAfterItsLoginOk();
    void loginCompletedDuringTheFirstDispatchIsServed();
    void bankSwitchRefusedOnceSettingsAreDone();
    void drawsFromThePaperSettingsWindow();

private:
    // A new station, already connected. The reference stays valid until cleanup, because
    // m_stations holds the object.
    TestStation &station();
    // Greeting to "LOGINOK|": the slot, or -1.
    int logIn(TestStation &s, const QString &ticket, const QString &name);
    QString dataList(const QString &name) const
    {
        return m_dir->filePath(u"program/DATALIST/"_s + name);
    }
    // The lines of the examiner's log pane.
    QStringList logLines() const { return m_form->txtRecive->toPlainText().split(u'\n'); }
    // Takes the given number of lines, waiting for each in turn.
    QStringList nextLines(TestStation &s, int count);

    std::optional<QTemporaryDir> m_dir;
    // Filled just by the test that uses the paper settings window. It stands before m_form, so
    // that it would also be destroyed after it.
    std::unique_ptr<PaperSettingsHost> m_host;
    std::unique_ptr<Form1> m_form;
    // The hook reads the selection and the settings below each time a paper is made, so a test can
    // change them after init and even between two dispatches.
    SelectionRows m_selection;
    PaperWriter m_writer;
    // The number of questions for a paper. At 0 composing is refused with a box and no paper is
    // made.
    qint32 m_N = 3;
    // False gives the examinees the same questions.
    bool m_differentPapers = true;
    // Run once inside the next making of a paper, as a box shown there would let events run.
    std::function<void()> m_whileMaking;
    // Shared pointers, since QList needs elements it can copy. The stations stay where they are
    // while the list grows.
    QList<std::shared_ptr<TestStation>> m_stations;
};

void tst_PaperDispatch::init()
{
    m_dir.emplace();
    // Set before the main window is built, so that its settings lie in the temporary folder.
    SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
    const QString program = m_dir->filePath(u"program"_s);
    const QString bankFolder = m_dir->filePath(u"bank"_s);
    QVERIFY(QDir().mkpath(program));
    // Odd ids lie in a sub-folder; each document under the stored name of its file-name value.
    const QStringList documents{u"abcdefg/0nl0gi55tdavda8mh3fg"_s,
                                u"jj87gqtj-nhd5rixgbbh"_s,
                                u"abcdefg/n2twyzma1851g7unchuq"_s,
                                u"anf2ngi43ip9pfi7xm48"_s,
                                u"abcdefg/kuw1yqg8t96a1yeud1ma"_s,
                                u"iqpwea0yq1u8lgmymneh"_s};
    QList<BankQuestion> questions;
    for (qint64 id = 1; id <= 6; ++id) {
        // Question 1 gets "#abcdefg\q1" and question 2 gets "#q2", so documents in a sub-folder
        // and directly below tkdata are both covered. The document of question id is entry id - 1
        // of the list above.
        const QString file
            = id % 2 ? u"#abcdefg\\q"_s + QString::number(id) : u"#q"_s + QString::number(id);
        questions.append({id, u"单选题"_s, u"01-第一章"_s, {}, 1, {}, file, u"A"_s});
    }
    QVERIFY(makePaperBank(bankFolder, questions));
    // The question documents, where the transfer list says they lie.
    QVERIFY(QDir().mkpath(bankFolder + u"/tkdata/abcdefg"_s));
    // Each document holds its own id, "document 4" for question 4, so a pulled file tells which
    // question it belongs to. The file object closes at the end of each round, which puts the
    // bytes on disk before a station asks for them.
    for (const BankQuestion &q : questions) {
        QFile file(bankFolder + u"/tkdata/"_s + documents.at(q.id - 1) + u".doc"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("document " + QByteArray::number(q.id));
    }

    auto bank = std::make_unique<QuestionBank>();
    QVERIFY(bank->open(bankFolder + u"\\obqbpro.mdb"_s));
    Form1::Options options;
    options.programFolder = program;
    // Port 0 lets the system choose a free port; station() asks the server which one it got.
    options.port = 0;
    m_form = std::make_unique<Form1>(std::move(bank), bankFolder + u'\\', options);
    QVERIFY(m_form->Form_Load());

    // Three questions at 4 each are drawn from ids 1 to 6. 3 x 4 = 12 agrees with the 12 given to
    // setPaper, which is written there by hand and not worked out from the selection.
    m_selection.clear();
    addTypeRow(m_selection, u"单选题"_s, u"3"_s);
    addDetailRow(m_selection, idRange(1, 6), u"3"_s, u"4"_s);
    m_writer = PaperWriter();
    m_N = 3;
    m_differentPapers = true;
    m_whileMaking = nullptr;
    m_form->setMakePaperHook([this] {
        // The action is taken out before it runs. It lets events in, and a paper made inside it
        // would otherwise start the same action again.
        if (auto action = std::exchange(m_whileMaking, nullptr))
            action();
        return makeExamineePaper(m_writer, *m_form, m_selection, m_N, m_differentPapers);
    });

    // These values come back to the stations as DataLines. They also count as finished paper
    // settings, which bankSwitchRefusedOnceSettingsAreDone relies on.
    m_form->setPaper({45, u"期中考试"_s, 12, u"中等"_s, 3, 1});
}

void tst_PaperDispatch::cleanup()
{
    // The order matters: the stations go first, then the main window, then the settings host that
    // has to outlive it, and the folder last, when its files are no longer in use.
    m_stations.clear();
    m_form.reset();
    m_host.reset();
    m_selection.clear();
    m_dir.reset();
}

TestStation &tst_PaperDispatch::station()
{
    auto s = std::make_shared<TestStation>();
    m_stations.append(s);
    s->connectToServer(u"127.0.0.1"_s, m_form->sessionServer().localPort());
    // QVERIFY returns without a value and so cannot be used in a function that returns a
    // reference; a station that cannot connect ends the whole run.
    if (!s->waitForConnected())
        qFatal("station cannot connect");
    return *s;
}

int tst_PaperDispatch::logIn(TestStation &s, const QString &ticket, const QString &name)
{
    // The greeting has to be taken off the queue first, or the next line a test reads would be the
    // greeting.
    if (s.nextLine() != protocol::Greeting)
        return -1;
    s.logIn(ticket, u"PC-"_s + ticket, name);
    return s.waitForLoginOk();
}

QStringList tst_PaperDispatch::nextLines(TestStation &s, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(s.nextLine());
    return lines;
}

void tst_PaperDispatch::servesOnlyUnmarkedRows()
{
    TestStation &first = station();
    // Slots are given in the order of login, so this examinee is in slot 0 and the next one in
    // slot 1.
    QCOMPARE(logIn(first, u"1001"_s, u"张三"_s), 0);
    TestStation &second = station();
    QCOMPARE(logIn(second, u"1002"_s, u"李四"_s), 1);
    // The grid may be filled after the station has its answer, so the test waits for the name to
    // show.
    QTRY_COMPARE(m_form->Flex->textMatrix(2, 2), u"李四"_s);
    SessionRecords &records = m_form->sessionServer().records();
    // Marked by hand as if the paper had gone out already, so the dispatch must pass this row
    // over.
    QVERIFY(records.markServed(0, u"1001"_s));
    // A record left behind by a connection that is gone: nobody to serve.
    records.addOnline(7, u"1009"_s);
    // Machine and name are filled in, so the record looks like a finished login and just the
    // connection is lacking.
    records.setMachine(7, u"PC-9"_s);
    records.setName(7, u"王五"_s);

    dialogs::ScriptedResponder boxes;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QVERIFY(boxes.records().isEmpty());
    // -1 means that the dispatch has been done; before the first one the value is 0.
    QCOMPARE(m_form->AutoSendPaperFlag(), -1);

    QCOMPARE(nextLines(second, 6), DataLines);
    QString name;
    qint64 size = -1;
    const QByteArray list = pull(second, &name, &size);
    QCOMPARE(name, u"1002.txt"_s);
    QCOMPARE(list, readAll(dataList(u"1002.txt"_s)));
    QCOMPARE(size, QFileInfo(dataList(u"1002.txt"_s)).size());
    QVERIFY(silent(first, u"1001"_s));
    // Nothing is even composed for the examinees passed over.
    QVERIFY(!QFile::exists(dataList(u"1001.txt"_s)));
    QVERIFY(!QFile::exists(dataList(u"1009.txt"_s)));

    // The first mark comes from markServed, the second from the dispatch. The record without a
    // connection stays unmarked.
    QCOMPARE(m_form->Flex->textMatrix(1, 4), u"考试"_s);
    QCOMPARE(m_form->Flex->textMatrix(2, 4), u"考试"_s);
    QCOMPARE(m_form->Flex->textMatrix(3, 4), QString());
    QCOMPARE(logLines().filter(u"正在向用户"_s), QStringList{u"正在向用户李四发送试卷！"_s});
}

void tst_PaperDispatch::loginAfterDispatchPullsItsPaper()
{
    TestStation &first = station();
    logIn(first, u"1101"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(first, 6), DataLines);
    QVERIFY(pull(first).startsWith("\\DATALIST\\1101_ask.txt\r\n"));

    TestStation &late = station();
    // The button is not pressed again: the completed login alone brings the data lines and the
    // paper.
    QCOMPARE(logIn(late, u"1102"_s, u"李四"_s), 1);
    QCOMPARE(nextLines(late, 6), DataLines);
    QString name;
    qint64 size = -1;
    const QByteArray listBytes = pull(late, &name, &size);
    QCOMPARE(name, u"1102.txt"_s);
    QCOMPARE(size, QFileInfo(dataList(u"1102.txt"_s)).size());
    QCOMPARE(listBytes, readAll(dataList(u"1102.txt"_s)));
    // Serving the late examinee sends nothing more to the first one.
    QVERIFY(silent(first, u"1101"_s));

    // Every listed file can be pulled, byte for byte.
    QStringList list = gbk::decode(listBytes).split(u"\r\n"_s);
    // The list ends with a line break, which leaves an empty last part. What remains is the index
    // file and three documents, 4 lines.
    QCOMPARE(list.takeLast(), QString());
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), u"\\DATALIST\\1102_ask.txt"_s);
    late.askList(list.at(0));
    // The list names the index "_ask.txt" while the file on disk is "_ASK.txt"; the station gets
    // it under the name it asked for.
    QCOMPARE(pull(late, &name), readAll(dataList(u"1102_ASK.txt"_s)));
    QCOMPARE(name, u"1102_ask.txt"_s);
    const QStringList index = gbk::decode(readAll(dataList(u"1102_ASK.txt"_s))).split(u"\r\n"_s);
    // Entry 0 of the list is the index itself, so document i belongs to index line i - 1, whose
    // first field is the question's id.
    for (int i = 1; i < list.size(); ++i) {
        late.askList(list.at(i));
        const QString id = index.at(i - 1).section(u'\t', 0, 0);
        QCOMPARE(pull(late), "document " + id.toLatin1());
    }
    // Nothing else: not the other examinee's paper, not its own key before hand-in by name.
    for (const QString &other :
         {u"\\DATALIST\\1101_ask.txt"_s, u"\\DATALIST\\1101.txt"_s, u"\\DATALIST\\1102_key.txt"_s}) {
        late.askList(other);
        QVERIFY2(silent(late, u"1102"_s), qPrintable(other));
    }
}

void tst_PaperDispatch::paperNotMadeLeavesRowUnmarked_data()
{
    // Two ways for a paper to fail: a question limit of 0, or a folder lying where the key file
    // should be written.
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<QString>("logged");
    QTest::newRow("limit") << false << u"没有为考生张三（准考证号 1201）生成试卷！"_s;
    QTest::newRow("file cannot be written") << true << u"考生张三（准考证号 1201）的试卷文件"_s;
}

void tst_PaperDispatch::paperNotMadeLeavesRowUnmarked()
{
    QFETCH(bool, folderInPlace);
    QFETCH(QString, logged);

    if (folderInPlace)
        QVERIFY(QDir().mkpath(dataList(u"1201_key.txt"_s)));
    else
        m_N = 0;
    TestStation &s = station();
    logIn(s, u"1201"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    dialogs::ScriptedResponder boxes;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    // The limit is told to the examiner in a box; a file that cannot be written appears in the log
    // without one.
    QCOMPARE(boxes.records().size(), folderInPlace ? 0 : 1);
    if (!folderInPlace) {
        const dialogs::BoxRecord &record = boxes.records().at(0);
        QCOMPARE(record.text, u"组卷试题题数为 0 ！"_s);
        QCOMPARE(record.title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(record.icon(), int(dialogs::Information));
        QCOMPARE(record.buttons(), int(dialogs::OkOnly));
    }
    // The data lines go out even though no paper follows them.
    QCOMPARE(nextLines(s, 6), DataLines);
    QVERIFY(silent(s, u"1201"_s));
    // The row has no mark, which is what lets a later dispatch take it up again.
    QCOMPARE(m_form->Flex->textMatrix(1, 4), QString());
    const QStringList lines = logLines().filter(logged);
    QCOMPARE(lines.size(), 1);
    if (folderInPlace)
        QVERIFY2(lines.at(0).contains(u"1201_key.txt"_s), qPrintable(lines.at(0)));
    // In both cases the list file is absent, so there is nothing half-made for the station to be
    // sent.
    QVERIFY(!QFile::exists(dataList(u"1201.txt"_s)));

    // Put right, the examiner's next dispatch serves the examinee.
    QVERIFY(QDir(dataList(u"1201_key.txt"_s)).removeRecursively() || !folderInPlace);
    m_N = 3;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    // The data lines are sent anew with the second dispatch.
    QCOMPARE(nextLines(s, 6), DataLines);
    QVERIFY(pull(s).startsWith("\\DATALIST\\1201_ask.txt\r\n"));
    QCOMPARE(m_form->Flex->textMatrix(1, 4), u"考试"_s);
}

void tst_PaperDispatch::samePaperModeServesEveryone()
{
    m_differentPapers = false;
    // Plain pointers will do, as m_stations keeps the stations alive until cleanup.
    QList<TestStation *> stations;
    for (int i = 0; i < 3; ++i) {
        TestStation &s = station();
        logIn(s, QString::number(1301 + i), u"考生"_s + QString::number(i));
        stations.append(&s);
    }
    // The stations log in one after another, so the wait is for the row of the last.
    QTRY_COMPARE(m_form->Flex->textMatrix(3, 2), u"考生2"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QVERIFY(m_form->paperMadeFlag);
    for (int i = 0; i < 3; ++i) {
        const QString ticket = QString::number(1301 + i);
        QCOMPARE(nextLines(*stations.at(i), 6), DataLines);
        QString name;
        qint64 size = -1;
        const QByteArray list = pull(*stations.at(i), &name, &size);
        QCOMPARE(name, ticket + u".txt"_s);
        QCOMPARE(size, QFileInfo(dataList(ticket + u".txt"_s)).size());
        QVERIFY(list.startsWith("\\DATALIST\\" + ticket.toLatin1() + "_ask.txt\r\n"));
        // The index is the same byte for byte for each examinee, while the list that points to it
        // carries the examinee's own ticket.
        QCOMPARE(readAll(dataList(ticket + u"_ASK.txt"_s)), readAll(dataList(u"1301_ASK.txt"_s)));
        QCOMPARE(m_form->Flex->textMatrix(i + 1, 4), u"考试"_s);
    }
}

void tst_PaperDispatch::loginWhileAPaperIsMadeIsServedOnce()
{
    TestStation &first = station();
    logIn(first, u"1401"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(first, 6), DataLines);
    pull(first);

    // While the second examinee's paper is made, a third logs in.
    TestStation &second = station();
    TestStation &third = station();
    // Set before the second login, because that login starts the making of the paper. The action
    // refers to locals of this test, so it has to run before the test returns; reading the second
    // station's lines below sees to that.
    m_whileMaking = [&] {
        logIn(third, u"1403"_s, u"王五"_s);
        QTRY_COMPARE(m_form->Flex->textMatrix(3, 2), u"王五"_s);
    };
    // Slot 1, since the third station is connected but has not yet sent its ticket. It takes slot
    // 2 and so row 3.
    QCOMPARE(logIn(second, u"1402"_s, u"李四"_s), 1);
    for (const auto &[s, ticket] : {std::pair{&second, u"1402"_s}, std::pair{&third, u"1403"_s}}) {
        QCOMPARE(nextLines(*s, 6), DataLines);
        QVERIFY(pull(*s).startsWith("\\DATALIST\\" + ticket.toLatin1() + "_ask.txt"));
        // Silence after the first paper shows that neither the login nor the dispatch around it
        // sends a second one.
        QVERIFY(silent(*s, ticket));
    }
    QVERIFY(silent(first, u"1401"_s));
    // One log line each for 1401, 1402 and 1403.
    QCOMPARE(logLines().filter(u"正在向用户"_s).size(), 3);
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(m_form->Flex->textMatrix(row, 4), u"考试"_s);
}

void tst_PaperDispatch::pendingLoginIsServedAfterItsLoginOk()
{
    TestStation &done = station();
    QCOMPARE(logIn(done, u"1601"_s, u"张三"_s), 0);
    // The second station's "NAME|" is still to come: its row is there, its login is not done.
    TestStation &pending = station();
    // The login is done by hand here and stops before the name.
    QCOMPARE(pending.nextLine(), protocol::Greeting);
    pending.sendLine(protocol::ZhunkaoId, u"1602"_s);
    pending.sendLine(protocol::ComputerId, u"PC-1602"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(2, 0), u"PC-1602"_s);

    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(done, 6), DataLines);
    QCOMPARE(pull(done), readAll(dataList(u"1601.txt"_s)));
    // The probe sends the ticket again and is refused, which leaves the unfinished login as it
    // was: the name sent below still completes it.
    QVERIFY(silent(pending, u"1602"_s));
    QCOMPARE(m_form->Flex->textMatrix(2, 4), QString());
    QVERIFY(!QFile::exists(dataList(u"1602.txt"_s)));

    pending.sendLine(protocol::Name, u"李四"_s);
    // 1 login answer, 6 data lines and 1 file name make the 8 lines read below. Reading them in
    // one go proves that nothing of the paper comes before "LOGINOK|".
    QStringList expected{u"LOGINOK|1"_s};
    expected << DataLines << u"FILENAME|1602.txt"_s;
    QCOMPARE(nextLines(pending, 8), expected);
    QCOMPARE(pending.nextLine(),
             u"FILESIZE|"_s + QString::number(QFileInfo(dataList(u"1602.txt"_s)).size()));
    QCOMPARE(pull(pending), readAll(dataList(u"1602.txt"_s)));
    QVERIFY(silent(pending, u"1602"_s));
    QVERIFY(silent(done, u"1601"_s));
    QCOMPARE(m_form->Flex->textMatrix(2, 4), u"考试"_s);
    QCOMPARE(logLines().filter(u"正在向用户"_s),
             (QStringList{u"正在向用户张三发送试卷！"_s, u"正在向用户李四发送试卷！"_s}));
}

// A login that completes inside the examiner's first dispatch, after its row was passed over,
// is served when that dispatch is done.
void tst_PaperDispatch::loginCompletedDuringTheFirstDispatchIsServed()
{
    // This station sends its ticket first and so has slot 0 and row 1; the dispatch reaches it
    // before the row whose paper is then made.
    TestStation &pending = station();
    QCOMPARE(pending.nextLine(), protocol::Greeting);
    pending.sendLine(protocol::ZhunkaoId, u"1701"_s);
    pending.sendLine(protocol::ComputerId, u"PC-1701"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 0), u"PC-1701"_s);
    TestStation &done = station();
    QCOMPARE(logIn(done, u"1702"_s, u"李四"_s), 1);
    // The first row is passed over; while the second one's paper is made, its "NAME|" comes.
    bool loginOkInside = false;
    // lines() is looked at without taking anything out, so "LOGINOK|0" is still there to be read
    // after the dispatch.
    m_whileMaking = [&] {
        pending.sendLine(protocol::Name, u"张三"_s);
        loginOkInside
            = TestStation::waitUntil([&] { return pending.lines().contains(u"LOGINOK|0"_s); });
    };
    QCOMPARE(m_form->AutoSendPaperFlag(), 0);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    // Proves that the login was completed while the dispatch was running; had the action not run,
    // the flag would still be false.
    QVERIFY(loginOkInside);
    QCOMPARE(m_form->AutoSendPaperFlag(), -1);
    QCOMPARE(nextLines(done, 6), DataLines);
    QCOMPARE(pull(done), readAll(dataList(u"1702.txt"_s)));

    QStringList expected{u"LOGINOK|0"_s};
    expected << DataLines << u"FILENAME|1701.txt"_s;
    QCOMPARE(nextLines(pending, 8), expected);
    QCOMPARE(pending.nextLine(),
             u"FILESIZE|"_s + QString::number(QFileInfo(dataList(u"1701.txt"_s)).size()));
    QCOMPARE(pull(pending), readAll(dataList(u"1701.txt"_s)));
    QVERIFY(silent(pending, u"1701"_s));
    QVERIFY(silent(done, u"1702"_s));
    for (int row = 1; row <= 2; ++row)
        QCOMPARE(m_form->Flex->textMatrix(row, 4), u"考试"_s);
    // The order of the log shows that the examinee passed over was served after the one whose
    // paper was being made.
    QCOMPARE(logLines().filter(u"正在向用户"_s),
             (QStringList{u"正在向用户李四发送试卷！"_s, u"正在向用户张三发送试卷！"_s}));
}

void tst_PaperDispatch::bankSwitchRefusedOnceSettingsAreDone()
{
    // The settings are done already through setPaper in init. Both ways to change the bank, the
    // double click and the ribbon button "5", have to be refused.
    dialogs::ScriptedResponder boxes;
    QTest::mouseDClick(m_form->Label3, Qt::LeftButton);
    m_form->QozRibbon1_ButtonClick(u"5"_s, QString());
    QCOMPARE(boxes.records().size(), 2);
    for (const dialogs::BoxRecord &record : boxes.records()) {
        QCOMPARE(record.text, u"试卷设置已完成，不能更改考试数据库！"_s);
        QCOMPARE(record.icon(), int(dialogs::Information));
        QVERIFY(record.systemModal());
    }
    // The refusal comes before a file can be chosen.
    QVERIFY(boxes.fileDialogs().isEmpty());
}

// The program's wiring: the dispatch asks the paper settings window, which draws from its grid.
void tst_PaperDispatch::drawsFromThePaperSettingsWindow()
{
    dialogs::ScriptedResponder boxes;
    // Made as the program does: it outlives the main window, which unloads it when it closes.
    m_host = std::make_unique<PaperSettingsHost>(*m_form);
    // From here on papers are drawn through the settings window and no longer from m_selection.
    m_host->install();
    Form2 &form2 = m_host->load();
    QCOMPARE(form2.addrow(u"01-第一章\t<不限>\t<不限>\t<不限>\t2\t  \t  \t7"_s, u"单选题"_s), 2);
    form2.toZongfen();
    QCOMPARE(form2.totals().count, 2);

    TestStation &s = station();
    logIn(s, u"1501"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    // The data lines are still those from init, though the window now holds 2 questions.
    QCOMPARE(nextLines(s, 6), DataLines);
    QString name;
    QCOMPARE(pull(s, &name), readAll(dataList(u"1501.txt"_s)));
    QCOMPARE(name, u"1501.txt"_s);
    const QStringList index
        = gbk::decode(readAll(dataList(u"1501_ASK.txt"_s))).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Two questions with 7 in the third field match the row added above; the selection from init
    // would have given three with 4.
    QCOMPARE(index.size(), 2);
    for (const QString &line : index)
        QCOMPARE(line.section(u'\t', 2, 2), u"7"_s);
}

QTEST_MAIN(tst_PaperDispatch)
#include "tst_paperdispatch.moc"
