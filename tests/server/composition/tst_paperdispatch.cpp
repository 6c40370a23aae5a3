#include "common/gbk.h"
#include "common/tifilename.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "platform/tcpconnection.h"
#include "server/composition/form2.h"
#include "server/composition/papersettingshost.h"
#include "server/composition/paperwriter.h"
#include "server/form1.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/sessionserver.h"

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
// How long a station listens for something that must not come.
constexpr int QuietMs = 300;

// An exam station on loopback that keeps every byte the server sends.
class Station : public QObject
{
public:
    Station()
    {
        connect(&m_socket, &TcpConnection::dataArrival, this, [this] {
            m_in += m_socket.receiveBytes();
        });
    }

    bool open(quint16 port)
    {
        QSignalSpy connected(&m_socket, &TcpConnection::connected);
        m_socket.connectToHost(u"127.0.0.1"_s, port);
        return connected.wait(WaitMs);
    }
    void sendLine(const QString &line) { m_socket.sendText(line + u"\r\n"_s); }

    // The next line without its CR LF; a null text when none comes within `ms`.
    QString nextLine(int ms = WaitMs)
    {
        QDeadlineTimer deadline(ms);
        while (!m_in.contains("\r\n") && !deadline.hasExpired())
            QTest::qWait(2);
        const qsizetype end = m_in.indexOf("\r\n");
        if (end < 0)
            return {};
        const QString line = gbk::decode(m_in.left(end));
        m_in.remove(0, end + 2);
        return line;
    }
    QByteArray nextBytes(qsizetype count)
    {
        QDeadlineTimer deadline(WaitMs);
        while (m_in.size() < count && !deadline.hasExpired())
            QTest::qWait(2);
        const QByteArray bytes = m_in.left(count);
        m_in.remove(0, bytes.size());
        return bytes;
    }
    // Greeting to "LOGINOK|": the lines the server sent.
    QStringList login(const QString &ticket, const QString &name)
    {
        QStringList lines{nextLine()};
        sendLine(u"ZHUNKAOID|"_s + ticket);
        sendLine(u"COMPUTERID|PC-"_s + ticket);
        sendLine(u"NAME|"_s + name);
        lines.append(nextLine());
        return lines;
    }
    // "FILENAME|", "FILESIZE|", then "OPENPLAY|" and the bytes.
    QByteArray pull(QString *name = nullptr, qint64 *size = nullptr)
    {
        const QString fileName = nextLine();
        const QString fileSize = nextLine();
        if (!fileName.startsWith(u"FILENAME|"_s) || !fileSize.startsWith(u"FILESIZE|"_s))
            return "<no announcement: "_ba + fileName.toUtf8() + ">";
        if (name)
            *name = fileName.mid(9);
        if (size)
            *size = fileSize.mid(9).toLongLong();
        sendLine(u"OPENPLAY|"_s + fileName.mid(9));
        return nextBytes(fileSize.mid(9).toLongLong());
    }
    bool silent() { return nextLine(QuietMs).isNull() && m_in.isEmpty(); }

private:
    TcpConnection m_socket;
    QByteArray m_in;
};

const QStringList DataLines{u"KSTIME|45"_s,
                            u"KSNAME|期中考试"_s,
                            u"COUNTFENG|12"_s,
                            u"STND|中等"_s,
                            u"COUNTSTNUMBER|3"_s,
                            u"SHOWFEN|1"_s};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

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
    void bankSwitchRefusedOnceSettingsAreDone();
    void drawsFromThePaperSettingsWindow();

private:
    Station &station();
    QString dataList(const QString &name) const
    {
        return m_dir->filePath(u"program/DATALIST/"_s + name);
    }
    // The lines of the examiner's log pane.
    QStringList logLines() const { return m_form->txtRecive->toPlainText().split(u'\n'); }
    QStringList nextLines(Station &s, int count);

    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<PaperSettingsHost> m_host;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<Grid> m_selection;
    PaperWriter m_writer;
    qint32 m_N = 3;
    bool m_differentPapers = true;
    // Run once inside the next making of a paper, as a box shown there would let events run.
    std::function<void()> m_whileMaking;
    QList<std::shared_ptr<Station>> m_stations;
};

void tst_PaperDispatch::init()
{
    m_dir.emplace();
    SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
    const QString program = m_dir->filePath(u"program"_s);
    const QString bankFolder = m_dir->filePath(u"bank"_s);
    QVERIFY(QDir().mkpath(program));
    QList<BankQuestion> questions;
    for (qint64 id = 1; id <= 6; ++id) {
        const QString file
            = id % 2 ? u"#abcdefg\\q"_s + QString::number(id) : u"#q"_s + QString::number(id);
        questions.append({id, u"单选题"_s, u"01-第一章"_s, {}, 1, {}, file, u"A"_s});
    }
    QVERIFY(makePaperBank(bankFolder, questions));
    // The question documents, where the transfer list says they lie.
    QVERIFY(QDir().mkpath(bankFolder + u"/tkdata/abcdefg"_s));
    for (const BankQuestion &q : questions) {
        const QString value = q.fileName.toString();
        const QString doc = value.contains(u'\\') ? u"abcdefg/"_s + tiFileName(tiNameValue(value))
                                                  : tiFileName(value);
        QFile file(bankFolder + u"/tkdata/"_s + doc + u".doc"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("document " + QByteArray::number(q.id));
    }

    auto bank = std::make_unique<QuestionBank>();
    QVERIFY(bank->open(bankFolder + u"\\obqbpro.mdb"_s));
    Form1::Options options;
    options.programFolder = program;
    options.port = 0;
    m_form = std::make_unique<Form1>(std::move(bank), bankFolder + u'\\', options);
    QVERIFY(m_form->Form_Load());

    m_selection = std::make_unique<Grid>();
    prepareSelectionGrid(*m_selection);
    addTypeRow(*m_selection, u"单选题"_s, u"3"_s);
    addDetailRow(*m_selection, idRange(1, 6), u"3"_s, u"4"_s);
    m_writer = PaperWriter();
    m_N = 3;
    m_differentPapers = true;
    m_whileMaking = nullptr;
    m_form->setMakePaperHook([this] {
        if (auto action = std::exchange(m_whileMaking, nullptr))
            action();
        return m_writer.MakeSJ(*m_form, *m_selection, m_N, m_differentPapers);
    });

    m_form->STtime = 45;
    m_form->STtitle = u"期中考试"_s;
    m_form->STzongfen = 12;
    m_form->STnd = u"中等"_s;
    m_form->STnums = 3;
    m_form->ShowFen = 1;
    m_form->paperSetFlag = true;
}

void tst_PaperDispatch::cleanup()
{
    m_stations.clear();
    m_form.reset();
    m_host.reset();
    m_selection.reset();
    m_dir.reset();
}

Station &tst_PaperDispatch::station()
{
    auto s = std::make_shared<Station>();
    m_stations.append(s);
    if (!s->open(m_form->sessionServer().localPort()))
        qFatal("station cannot connect");
    return *s;
}

QStringList tst_PaperDispatch::nextLines(Station &s, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(s.nextLine());
    return lines;
}

void tst_PaperDispatch::servesOnlyUnmarkedRows()
{
    Station &first = station();
    QCOMPARE(first.login(u"1001"_s, u"张三"_s).at(1), u"LOGINOK|0"_s);
    Station &second = station();
    QCOMPARE(second.login(u"1002"_s, u"李四"_s).at(1), u"LOGINOK|1"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(2, 2), u"李四"_s);
    m_form->Flex->setTextMatrix(1, 4, u"考试"_s);
    // A row left behind by a connection that is gone: nobody to serve.
    m_form->Flex->addItem(u"PC-9\t1009\t王五\t7"_s);

    dialogs::ScriptedResponder boxes;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QVERIFY(boxes.records().isEmpty());
    QCOMPARE(m_form->AutoSendPaperFlag(), -1);

    QCOMPARE(nextLines(second, 6), DataLines);
    QString name;
    qint64 size = -1;
    const QByteArray list = second.pull(&name, &size);
    QCOMPARE(name, u"1002.txt"_s);
    QCOMPARE(list, readAll(dataList(u"1002.txt"_s)));
    QCOMPARE(size, QFileInfo(dataList(u"1002.txt"_s)).size());
    QVERIFY(first.silent());
    QVERIFY(!QFile::exists(dataList(u"1001.txt"_s)));
    QVERIFY(!QFile::exists(dataList(u"1009.txt"_s)));

    QCOMPARE(m_form->Flex->textMatrix(1, 4), u"考试"_s);
    QCOMPARE(m_form->Flex->textMatrix(2, 4), u"考试"_s);
    QCOMPARE(m_form->Flex->textMatrix(3, 4), QString());
    QCOMPARE(logLines().filter(u"正在向用户"_s), QStringList{u"正在向用户李四发送试卷！"_s});
}

void tst_PaperDispatch::loginAfterDispatchPullsItsPaper()
{
    Station &first = station();
    first.login(u"1101"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(first, 6), DataLines);
    QVERIFY(first.pull().startsWith("\\DATALIST\\1101_ask.txt\r\n"));

    Station &late = station();
    const QStringList login = late.login(u"1102"_s, u"李四"_s);
    QCOMPARE(login.at(1), u"LOGINOK|1"_s);
    QCOMPARE(nextLines(late, 6), DataLines);
    QString name;
    qint64 size = -1;
    const QByteArray listBytes = late.pull(&name, &size);
    QCOMPARE(name, u"1102.txt"_s);
    QCOMPARE(size, QFileInfo(dataList(u"1102.txt"_s)).size());
    QCOMPARE(listBytes, readAll(dataList(u"1102.txt"_s)));
    QVERIFY(first.silent());

    // Every listed file can be pulled, byte for byte.
    QStringList list = gbk::decode(listBytes).split(u"\r\n"_s);
    QCOMPARE(list.takeLast(), QString());
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), u"\\DATALIST\\1102_ask.txt"_s);
    late.sendLine(u"ASKLIST|"_s + list.at(0));
    QCOMPARE(late.pull(&name), readAll(dataList(u"1102_ASK.txt"_s)));
    QCOMPARE(name, u"1102_ask.txt"_s);
    const QStringList index = gbk::decode(readAll(dataList(u"1102_ASK.txt"_s))).split(u"\r\n"_s);
    for (int i = 1; i < list.size(); ++i) {
        late.sendLine(u"ASKLIST|"_s + list.at(i));
        const QString id = index.at(i - 1).section(u'\t', 0, 0);
        QCOMPARE(late.pull(), "document " + id.toLatin1());
    }
    // Nothing else: not the other examinee's paper, not its own key before hand-in by name.
    for (const QString &other :
         {u"\\DATALIST\\1101_ask.txt"_s, u"\\DATALIST\\1101.txt"_s, u"\\DATALIST\\1102_key.txt"_s}) {
        late.sendLine(u"ASKLIST|"_s + other);
        QVERIFY2(late.silent(), qPrintable(other));
    }
}

void tst_PaperDispatch::paperNotMadeLeavesRowUnmarked_data()
{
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
    Station &s = station();
    s.login(u"1201"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    dialogs::ScriptedResponder boxes;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(boxes.records().size(), folderInPlace ? 0 : 1);
    QCOMPARE(nextLines(s, 6), DataLines);
    QVERIFY(s.silent());
    QCOMPARE(m_form->Flex->textMatrix(1, 4), QString());
    const QStringList lines = logLines().filter(logged);
    QCOMPARE(lines.size(), 1);
    if (folderInPlace)
        QVERIFY2(lines.at(0).contains(u"1201_key.txt"_s), qPrintable(lines.at(0)));
    QVERIFY(!QFile::exists(dataList(u"1201.txt"_s)));

    // Put right, the examiner's next dispatch serves the examinee.
    QVERIFY(QDir(dataList(u"1201_key.txt"_s)).removeRecursively() || !folderInPlace);
    m_N = 3;
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(s, 6), DataLines);
    QVERIFY(s.pull().startsWith("\\DATALIST\\1201_ask.txt\r\n"));
    QCOMPARE(m_form->Flex->textMatrix(1, 4), u"考试"_s);
}

void tst_PaperDispatch::samePaperModeServesEveryone()
{
    m_differentPapers = false;
    QList<Station *> stations;
    for (int i = 0; i < 3; ++i) {
        Station &s = station();
        s.login(QString::number(1301 + i), u"考生"_s + QString::number(i));
        stations.append(&s);
    }
    QTRY_COMPARE(m_form->Flex->textMatrix(3, 2), u"考生2"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QVERIFY(m_form->paperMadeFlag);
    for (int i = 0; i < 3; ++i) {
        const QString ticket = QString::number(1301 + i);
        QCOMPARE(nextLines(*stations.at(i), 6), DataLines);
        QString name;
        qint64 size = -1;
        const QByteArray list = stations.at(i)->pull(&name, &size);
        QCOMPARE(name, ticket + u".txt"_s);
        QCOMPARE(size, QFileInfo(dataList(ticket + u".txt"_s)).size());
        QVERIFY(list.startsWith("\\DATALIST\\" + ticket.toLatin1() + "_ask.txt\r\n"));
        QCOMPARE(readAll(dataList(ticket + u"_ASK.txt"_s)), readAll(dataList(u"1301_ASK.txt"_s)));
        QCOMPARE(m_form->Flex->textMatrix(i + 1, 4), u"考试"_s);
    }
}

void tst_PaperDispatch::loginWhileAPaperIsMadeIsServedOnce()
{
    Station &first = station();
    first.login(u"1401"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(first, 6), DataLines);
    first.pull();

    // While the second examinee's paper is made, a third logs in.
    Station &second = station();
    Station &third = station();
    m_whileMaking = [&] {
        third.login(u"1403"_s, u"王五"_s);
        QTRY_COMPARE(m_form->Flex->textMatrix(3, 2), u"王五"_s);
    };
    QCOMPARE(second.login(u"1402"_s, u"李四"_s).at(1), u"LOGINOK|1"_s);
    for (Station *s : {&second, &third}) {
        QCOMPARE(nextLines(*s, 6), DataLines);
        QVERIFY(s->pull().startsWith("\\DATALIST\\14"));
        QVERIFY(s->silent());
    }
    QVERIFY(first.silent());
    QCOMPARE(logLines().filter(u"正在向用户"_s).size(), 3);
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(m_form->Flex->textMatrix(row, 4), u"考试"_s);
}

void tst_PaperDispatch::bankSwitchRefusedOnceSettingsAreDone()
{
    dialogs::ScriptedResponder boxes;
    QTest::mouseDClick(m_form->Label3, Qt::LeftButton);
    m_form->QozRibbon1_ButtonClick(u"5"_s, QString());
    QCOMPARE(boxes.records().size(), 2);
    for (const dialogs::BoxRecord &record : boxes.records()) {
        QCOMPARE(record.text, u"试卷设置已完成，不能更改考试数据库！"_s);
        QCOMPARE(record.icon(), int(dialogs::Information));
        QVERIFY(record.systemModal());
    }
    QVERIFY(boxes.fileDialogs().isEmpty());
}

// The program's wiring: the dispatch asks the paper settings window, which draws from its grid.
void tst_PaperDispatch::drawsFromThePaperSettingsWindow()
{
    dialogs::ScriptedResponder boxes;
    // Made as the program does: it outlives the main window, which unloads it when it closes.
    m_host = std::make_unique<PaperSettingsHost>(*m_form);
    m_host->install();
    Form2 &form2 = m_host->load();
    addTypeRow(*form2.Flex, u"单选题"_s, u"2"_s);
    addDetailRow(*form2.Flex, idRange(1, 6), u"2"_s, u"7"_s);
    form2.lblTishu->setText(u"2"_s);

    Station &s = station();
    s.login(u"1501"_s, u"张三"_s);
    QTRY_COMPARE(m_form->Flex->textMatrix(1, 2), u"张三"_s);
    m_form->QozRibbon1_ButtonClick(u"2"_s, QString());
    QCOMPARE(nextLines(s, 6), DataLines);
    QString name;
    QCOMPARE(s.pull(&name), readAll(dataList(u"1501.txt"_s)));
    QCOMPARE(name, u"1501.txt"_s);
    const QStringList index
        = gbk::decode(readAll(dataList(u"1501_ASK.txt"_s))).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(index.size(), 2);
    for (const QString &line : index)
        QCOMPARE(line.section(u'\t', 2, 2), u"7"_s);
}

QTEST_MAIN(tst_PaperDispatch)
#include "tst_paperdispatch.moc"
