#include "server/bankcheck.h"

#include "common/questionplaces.h"
#include "platform/dbconnection.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/form6.h"
#include "server/questionbank.h"
#include "testbank.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <signal.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

const QString sampleBankDir = QStringLiteral(SAMPLE_BANK_DIR);
const QString title = u"Ombrel局域网考试系统 2.0"_s;
const QString damagedBytes = u"damaged"_s;

constexpr int ErrorBox = dialogs::Critical | dialogs::SystemModal;
constexpr int ReportBox = dialogs::Information | dialogs::SystemModal;
constexpr int QuestionBox = dialogs::YesNo | dialogs::Question | dialogs::SystemModal;

struct Counts
{
    int ok = 0, noAnswer = 0, otherType = 0, missing = 0, encrypted = 0;
    int sum() const { return ok + noAnswer + otherType + missing + encrypted; }
};

QString reportText(const Counts &c)
{
    return u"题库安全检测与转化完成！共发现并处理：\r\n\r\n"
           "  1：标记题库中适合考试用的试题数：%1\r\n"
           "  2：检查没有评分答案的试题数：%2\r\n"
           "  3：检查不能自动评分的试题数（如填空题等）：%3\r\n"
           "  4：标记试题WORD文档错误或丢失内容试题数：%4\r\n"
           "  5：标记加密试题：%5\r\n"_s.arg(c.ok)
               .arg(c.noAnswer)
               .arg(c.otherType)
               .arg(c.missing)
               .arg(c.encrypted);
}

// The expected case of every question of the sample bank (samples/bank/samplebank.txt), worked
// out by hand from the description's rules (Ids 1 to 349 in the order of its lines; blocked,
// encrypted, answers by the Id) and the check's table of cases, in its order. Every Id listed in
// none of the lists below is usable: flag 1, its document exists and is cleaned.
namespace sample {

constexpr int questionCount = 349;
constexpr int usable = 227;

// 屏蔽标志 1, not read: every 13th question of the "questions" lines (221 is written out with
// 0) and the last question.
const QList<qint64> blocked = {13,  26,  39,  52,  65,  78,  91,  104, 117, 130, 143, 156, 169,
                               182, 195, 208, 234, 247, 260, 273, 286, 299, 312, 325, 338, 349};
// Encrypted ("@", every 31st question), whatever the type: 5.
const QList<qint64> encrypted = {31, 62, 93, 124, 155, 186, 217, 248, 279, 310, 341};
// 填空题 and 简答题: 1 without a look at the answer or the document, always written.
const QList<qint64> otherType
    = {43,  44,  45,  46,  47,  48,  83,  84,  85,  86,  87,  131, 132, 133, 174, 175, 176, 177,
       204, 205, 206, 207, 218, 219, 220, 293, 294, 295, 296, 297, 319, 320, 321, 322, 323, 324};
// Objective questions without an answer (every 11th) or with blanks only (every 17th): 2.
const QList<qint64> noAnswer = {11,  17,  22,  33,  34,  51,  55,  66,  68,  77,  88,  99,  102,
                                110, 119, 121, 136, 153, 154, 165, 170, 187, 198, 209, 231, 238,
                                242, 253, 255, 264, 272, 275, 289, 306, 308, 330, 340};
// Answered objective questions without a document: 4. The sample has none for the objective
// "#" questions whose Id is a multiple of 23; the test removes those of 347 and 348.
const QList<qint64> missing = {23, 69, 92, 115, 138, 161, 184, 230, 276, 345, 347, 348};
const QList<qint64> removedDocuments = {347, 348};
// Usable questions whose documents the test makes itself: a plain value (#q00001), one with a
// sub-folder (#tk00001\q00004) and one with a suffix (#q00009~1).
const QList<qint64> madeDocuments = {1, 4, 9};

// Flags an earlier check left: right for 11, 23 and 31 (not written again), wrong for the
// others; 43 is of another type and written anyway; 13 is blocked.
const QList<std::pair<qint64, int>> presetFlags
    = {{23, 4}, {69, 1}, {11, 2}, {17, 4}, {31, 5}, {43, 1}, {44, 2}, {13, 9}};
const QList<qint64> presetAndRight = {11, 23, 31};

// The progress window is repainted at every 20th row read whose document is looked at: rows 40,
// 80 and 300 are the questions 43, 86 and 323, of another type.
const QList<int> repaintedRows = {20, 60, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 320};

} // namespace sample

// One question row as the bank holds it: every column of the question table, by Id.
using Table = QMap<qint64, QVariantList>;

QString mdbFileOf(const QString &folder)
{
    return folder + u'/' + bankschema::fileName();
}

Table readTable(const QString &folder)
{
    DbConnection db;
    if (!db.open(mdbFileOf(folder), defaultBankPassword()))
        return {};
    Recordset rs;
    if (!rs.open(db, bankschema::selectQuestions(u"order by Id"_s)))
        return {};
    Table table;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        QVariantList row;
        for (int c = 0; c < rs.columnCount(); ++c)
            row << rs.value(c);
        table.insert(rs.value(u"Id"_s).toLongLong(), row);
    }
    return table;
}

bool execute(const QString &folder, const QString &sql, const QVariantList &params = {})
{
    DbConnection db;
    return db.open(mdbFileOf(folder), defaultBankPassword()) && db.execute(sql, params);
}

// Every write of a selection flag lands in flag_writes, by a trigger the test adds to its copy.
bool recordWrites(const QString &folder)
{
    return execute(folder, u"CREATE TABLE flag_writes (Id INTEGER, flag)"_s)
           && execute(folder,
                      u"CREATE TRIGGER flag_written AFTER UPDATE OF 选取标志 ON 数据表 "
                      u"BEGIN INSERT INTO flag_writes VALUES (new.Id, new.选取标志); END"_s);
}

QList<qint64> writtenIds(const QString &folder)
{
    DbConnection db;
    Recordset rs;
    QList<qint64> ids;
    if (db.open(mdbFileOf(folder), defaultBankPassword())
        && rs.open(db, u"SELECT Id FROM flag_writes ORDER BY Id"_s)) {
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            ids << rs.value(0).toLongLong();
    }
    return ids;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// Watches one run: what the main and the progress window looked like while rows were handled,
// and the word processor's process.
struct RunWatch
{
    int rows = 0;
    int lastI = 0;
    int lastTotal = 0;
    QString lastCounter;
    bool mainHiddenThroughout = true;
    bool progressShownOnTop = true;
    qint64 wordPid = 0;
    int wordStarts = 0;
    int killAtRow = 0;

    void attach(BankCheck &check, QWidget &mainWindow, QObject *context)
    {
        QObject::connect(&check, &BankCheck::wordStarted, context, [this](WordApplication &word) {
            ++wordStarts;
            wordPid = word.processId();
            // A killed office is noticed at once; the deadline only bounds a test gone wrong.
            word.setCallTimeout(std::chrono::milliseconds(10000));
        });
        QObject::connect(&check,
                         &BankCheck::rowDone,
                         context,
                         [this, &check, &mainWindow](int i, int total) {
                             ++rows;
                             lastI = i;
                             lastTotal = total;
                             const Form6 *form = check.progressWindow();
                             lastCounter = form ? form->Label2->text() : QString();
                             mainHiddenThroughout = mainHiddenThroughout && !mainWindow.isVisible();
                             progressShownOnTop
                                 = progressShownOnTop && form && form->isVisible()
                                   && form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                             if (i == killAtRow && wordPid > 0)
                                 ::kill(static_cast<pid_t>(wordPid), SIGKILL);
                         });
    }
};

// The rows (1, 2, ...) during which the progress window itself was painted: the check does not
// return to the event loop, so only its own repaints reach the window.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const RunWatch &run)
        : m_run(run)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QList<int> rows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<Form6 *>(watched))
            rows << m_run.rows + 1;
        return false;
    }

private:
    const RunWatch &m_run;
};

bool processExists(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

class tst_BankCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SettingsStore::setRootFolder(m_dir.filePath(u"settings"_s));
        QVERIFY(QFileInfo(mdbFileOf(sampleBankDir)).isFile());
        m_word.emplace();
    }

    // The examiner declines: nothing is read, started or written.
    void declinedChangesNothing()
    {
        const QString folder = copySample(u"declined"_s);
        const Table before = readTable(folder);
        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(folder)));
        QWidget mainWindow;
        mainWindow.show();
        dialogs::ScriptedResponder responder;
        responder.answer(dialogs::No);
        BankCheck check(bank, folder + u'\\', &mainWindow);
        RunWatch watch;
        watch.attach(check, mainWindow, this);
        QCOMPARE(check.run(), BankCheck::Outcome::Declined);
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).style, QuestionBox);
        QCOMPARE(responder.records().at(0).title, title);
        QCOMPARE(responder.records().at(0).text,
                 u"下面进行的题库安检操作将会对题库进行以下操作：\r\n\r\n"
                 "   1：检查并标记题库中适合于考试试题\r\n"
                 "   2：检查并标记没有评分答案的试题\r\n"
                 "   3：检查不能自动评分题型的试题（如填空题等）\r\n"
                 "   4：标记试题WORD文档错误或丢失内容试题\r\n"
                 "   5：标记加密试题（加密试题不能用于考试）\r\n\r\n"
                 "是否开始检查？"_s);
        QCOMPARE(watch.wordStarts, 0);
        QVERIFY(mainWindow.isVisible());
        QCOMPARE(readTable(folder), before);
    }

    // An empty bank (every question blocked): no word processor, no progress, five zeros.
    void emptyBankReportsZeros()
    {
        const QString folder = copySample(u"empty"_s);
        QVERIFY(execute(folder, u"UPDATE 数据表 SET 屏蔽标志 = 1"_s));
        const Table before = readTable(folder);
        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(folder)));
        QWidget mainWindow;
        mainWindow.show();
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, folder + u'\\', &mainWindow);
        RunWatch watch;
        watch.attach(check, mainWindow, this);
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);
        QCOMPARE(watch.wordStarts, 0);
        QCOMPARE(watch.rows, 0);
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).style, ReportBox);
        QCOMPARE(responder.records().at(1).title, title);
        QCOMPARE(responder.records().at(1).text, reportText({}));
        QVERIFY(mainWindow.isVisible());
        QVERIFY(!check.progressWindow());
        QCOMPARE(readTable(folder), before);
    }

    // The sample bank with its documents, a few of them replaced or removed, and a few flags
    // already set: every row ends with the flag stated for it, only differing flags (and every
    // question of another type) are written, and the documents that became usable lost their key.
    void sampleBankFirstCheck()
    {
        m_sample = copySample(u"sample"_s);
        const QString mdbDir = m_sample + u'\\';
        const Table original = readTable(m_sample);
        QCOMPARE(original.size(), sample::questionCount);
        QCOMPARE(original.lastKey(), qint64(sample::questionCount));
        const int fileIndex = bankschema::questionColumns().indexOf(u"试题文件名"_s);
        QVERIFY(fileIndex >= 0 && m_flagIndex >= 0);
        const auto documentOf = [&](qint64 id) {
            return nativepath::resolve(
                questionplaces::bankDocument(mdbDir, original.value(id).at(fileIndex).toString()));
        };

        // The stated cases cover every question once.
        const QList<qint64> listed = sample::blocked + sample::encrypted + sample::otherType
                                     + sample::noAnswer + sample::missing;
        QCOMPARE(QSet<qint64>(listed.cbegin(), listed.cend()).size(), listed.size());
        QList<qint64> usable;
        for (qint64 id = 1; id <= sample::questionCount; ++id) {
            if (!listed.contains(id))
                usable << id;
        }
        QCOMPARE(usable.size(), sample::usable);

        // The sample's documents, as the sample-documents target writes them: one for every
        // question but the objective "#" questions whose Id is a multiple of 23.
        for (const qint64 id : usable)
            QVERIFY2(QFileInfo::exists(documentOf(id)),
                     qPrintable(
                         u"no document for question %1: build the sample documents"_s.arg(id)));
        for (const qint64 id : sample::missing) {
            if (!sample::removedDocuments.contains(id))
                QVERIFY2(!QFileInfo::exists(documentOf(id)), qPrintable(QString::number(id)));
        }
        // Documents of our own, with a known text, for a plain value, one with a sub-folder and
        // one with a suffix; and two documents gone.
        QCOMPARE(original.value(1).at(fileIndex).toString(), u"#q00001"_s);
        QCOMPARE(original.value(4).at(fileIndex).toString(), u"#tk00001\\q00004"_s);
        QCOMPARE(original.value(9).at(fileIndex).toString(), u"#q00009~1"_s);
        for (const qint64 id : sample::madeDocuments) {
            QVERIFY(QFile::remove(documentOf(id)));
            QVERIFY(makeDocument(documentOf(id), true));
            m_madeDocuments << documentOf(id);
        }
        for (const qint64 id : sample::removedDocuments)
            QVERIFY(QFile::remove(documentOf(id)));

        // Flags already set by an earlier check, some right and some not; a blocked question
        // keeps whatever it holds.
        for (const auto &[id, flag] : sample::presetFlags)
            QVERIFY(execute(m_sample, u"UPDATE 数据表 SET 选取标志 = ? WHERE Id = ?"_s, {flag, id}));
        QVERIFY(recordWrites(m_sample));
        const Table before = readTable(m_sample);
        QCOMPARE(before.value(sample::blocked.first()).at(m_flagIndex), QVariant(9));

        // Every row read ends with its stated flag; the blocked rows stay as they are.
        Table after = before;
        QList<qint64> expectedWrites;
        for (auto it = after.begin(); it != after.end(); ++it) {
            const qint64 id = it.key();
            if (sample::blocked.contains(id))
                continue;
            const int flag = sample::encrypted.contains(id)  ? 5
                             : sample::noAnswer.contains(id) ? 2
                             : sample::missing.contains(id)  ? 4
                                                             : 1;
            it.value()[m_flagIndex] = flag;
            if (!sample::presetAndRight.contains(id))
                expectedWrites << id;
        }
        for (const qint64 id : usable)
            m_usableDocuments << documentOf(id);
        m_sampleCounts = {sample::usable,
                          int(sample::noAnswer.size()),
                          int(sample::otherType.size()),
                          int(sample::missing.size()),
                          int(sample::encrypted.size())};
        m_otherTypeIds = sample::otherType;
        const int read = sample::questionCount - int(sample::blocked.size());
        QCOMPARE(m_sampleCounts.sum(), read);

        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(m_sample)));
        QWidget mainWindow;
        mainWindow.show();
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, mdbDir, &mainWindow);
        RunWatch watch;
        watch.attach(check, mainWindow, this);
        std::optional<PaintWatch> paints(std::in_place, watch);
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);
        // Painted when shown, before the first row; then every 20 rows.
        QList<int> repaintedRows = paints->rows;
        paints.reset();
        QVERIFY(repaintedRows.removeAll(1) > 0);

        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).style, ReportBox);
        QCOMPARE(responder.records().at(1).text, reportText(m_sampleCounts));
        QCOMPARE(repaintedRows, sample::repaintedRows);
        QCOMPARE(watch.wordStarts, 1);
        QCOMPARE(watch.rows, read);
        QCOMPARE(watch.lastI, read);
        QCOMPARE(watch.lastTotal, read);
        QCOMPARE(watch.lastCounter, QString::number(read) + u" / "_s + QString::number(read));
        QVERIFY(watch.mainHiddenThroughout);
        QVERIFY(watch.progressShownOnTop);
        QVERIFY(mainWindow.isVisible());
        QVERIFY(!check.progressWindow());
        QTRY_VERIFY(!processExists(watch.wordPid));

        QCOMPARE(readTable(m_sample), after);
        QCOMPARE(writtenIds(m_sample), expectedWrites);
        for (const QString &path : std::as_const(m_usableDocuments)) {
            Document doc = m_word->documents().open(path);
            const QList<TextRun> runs = doc.textRuns();
            doc.close();
            QString text;
            for (const TextRun &run : runs) {
                QVERIFY(run.color != wordcolor::Blue && run.color != wordcolor::Green);
                text += run.text;
            }
            if (m_madeDocuments.contains(path))
                QCOMPARE(text, u"题目 解析"_s);
        }
    }

    // A second check rewrites only the questions of another type and opens no document of a
    // usable question: their documents are damaged now, and no failure is reported.
    void sampleBankRepeatedCheck()
    {
        QVERIFY(!m_sample.isEmpty());
        for (const QString &path : std::as_const(m_usableDocuments))
            QVERIFY(overwrite(path, damagedBytes.toUtf8()));
        QVERIFY(execute(m_sample, u"DELETE FROM flag_writes"_s));
        const Table before = readTable(m_sample);

        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(m_sample)));
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, m_sample + u'\\', nullptr);
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).text, reportText(m_sampleCounts));
        QCOMPARE(readTable(m_sample), before);
        QList<qint64> otherType = m_otherTypeIds;
        std::sort(otherType.begin(), otherType.end());
        QCOMPARE(writtenIds(m_sample), otherType);
        for (const QString &path : std::as_const(m_usableDocuments))
            QCOMPARE(contents(path), damagedBytes.toUtf8());
    }

    // One made bank with a question for each case and each failure, checked once.
    void caseBank()
    {
        m_cases = m_dir.filePath(u"cases"_s);
        QVERIFY(makeTestBank(m_cases, caseQuestions()));
        const QString mdbDir = m_cases + u'\\';
        for (const CaseDoc &doc : caseDocuments()) {
            const QString path
                = nativepath::resolve(questionplaces::bankDocument(mdbDir, doc.value));
            if (doc.kind == CaseDoc::Folder)
                QVERIFY(QDir().mkpath(path));
            else if (doc.kind == CaseDoc::Damaged)
                QVERIFY(QDir().mkpath(QFileInfo(path).path())
                        && overwrite(path, damagedBytes.toUtf8()));
            else
                QVERIFY(makeDocument(path, true));
            if (doc.kind == CaseDoc::Outside)
                QVERIFY2(!path.startsWith(m_cases), qPrintable(path));
        }
        QVERIFY(recordWrites(m_cases));
        m_casesBefore = readTable(m_cases);

        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(m_cases)));
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, mdbDir, nullptr);
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);

        const QList<dialogs::BoxRecord> &boxes = responder.records();
        QCOMPARE(boxes.size(), 4);
        // The damaged document: Word's "cannot open", and the check goes on.
        QCOMPARE(boxes.at(1).style, ErrorBox);
        QCOMPARE(boxes.at(1).title, title);
        QCOMPARE(boxes.at(1).text, u"试题对应的WORD文档没找到或已损坏，文件打开失败！ id= 9"_s);
        // A row without a file name: the failure's number and description, then the Id.
        QCOMPARE(boxes.at(2).style, ErrorBox);
        QVERIFY2(boxes.at(2).text.endsWith(u" id= 10"_s), qPrintable(boxes.at(2).text));
        QVERIFY(boxes.at(2).text.at(0).isDigit());
        // The failed rows were counted in their case (9) or in none (10).
        Counts counts;
        counts.ok = 3, counts.noAnswer = 2, counts.otherType = 2, counts.missing = 4;
        counts.encrypted = 2;
        QCOMPARE(boxes.at(3).style, ReportBox);
        QCOMPARE(boxes.at(3).text, reportText(counts));
        m_casesAfter = readTable(m_cases);
        m_casesWritten = writtenIds(m_cases);
    }

    void caseRows_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("keyRemoved");
        const QVariant none;
        QTest::newRow("@ with answer and document") << qint64(1) << QVariant(5) << true << false;
        QTest::newRow("@ of another type, already 5") << qint64(2) << QVariant(5) << false << false;
        QTest::newRow("fill-in, already 1, rewritten") << qint64(3) << QVariant(1) << true << false;
        QTest::newRow("no type") << qint64(4) << QVariant(1) << true << false;
        QTest::newRow("blank answer") << qint64(5) << QVariant(2) << true << false;
        QTest::newRow("no answer, already 2") << qint64(6) << QVariant(2) << false << false;
        QTest::newRow("missing document") << qint64(7) << QVariant(4) << true << false;
        QTest::newRow("document in a sub-folder, with suffix")
            << qint64(8) << QVariant(1) << true << true;
        QTest::newRow("damaged document keeps its flag")
            << qint64(9) << QVariant(4) << false << false;
        QTest::newRow("no file name keeps its flag") << qint64(10) << none << false << false;
        QTest::newRow("blocked") << qint64(11) << QVariant(7) << false << false;
        QTest::newRow("usable, not opened again") << qint64(12) << QVariant(1) << false << false;
        QTest::newRow("a folder is no document") << qint64(13) << QVariant(4) << true << false;
        QTest::newRow("missing document, already 4") << qint64(15) << QVariant(4) << false << false;
        QTest::newRow("a value leading out of tkdata")
            << qint64(14) << QVariant(4) << true << false;
    }

    void caseRows()
    {
        QFETCH(qint64, id);
        QFETCH(QVariant, flag);
        QFETCH(bool, written);
        QFETCH(bool, keyRemoved);
        QVERIFY(m_casesAfter.contains(id));
        QVariantList expected = m_casesBefore.value(id);
        expected[m_flagIndex] = flag;
        QCOMPARE(m_casesAfter.value(id), expected);
        QCOMPARE(m_casesWritten.contains(id), written);
        const auto doc = std::find_if(caseDocuments().cbegin(),
                                      caseDocuments().cend(),
                                      [id](const CaseDoc &d) { return d.id == id; });
        if (doc != caseDocuments().cend()
            && (doc->kind == CaseDoc::Good || doc->kind == CaseDoc::Outside)) {
            const QString path
                = nativepath::resolve(questionplaces::bankDocument(m_cases + u'\\', doc->value));
            Document opened = m_word->documents().open(path);
            const QString text = opened.text();
            opened.close();
            QCOMPARE(text, keyRemoved ? u"题目 解析"_s : u"题目 答案 解析 提示"_s);
        }
    }

    // The word processor dies in the middle: the check ends at once with "找不到WORD窗口！",
    // the main window comes back, no report, and the rows after it keep their flags.
    void killedWordEndsTheCheck()
    {
        const QString folder = m_dir.filePath(u"killed"_s);
        QVERIFY(makeTestBank(folder,
                             {
                                 {1, u"填空题"_s, {}, u"#k1"_s, 0, {}},
                                 {2, u"单选题"_s, u"A"_s, u"#k2"_s, 0, {}},
                                 {3, u"单选题"_s, u"B"_s, u"#k3"_s, 0, {}},
                                 {4, u"多选题"_s, u"AB"_s, u"#k4"_s, 0, {}},
                                 {5, u"判断题"_s, u"对"_s, u"#k5"_s, 0, {}},
                             }));
        const QString mdbDir = folder + u'\\';
        for (const QString &v : {u"#k2"_s, u"#k4"_s})
            QVERIFY(
                makeDocument(nativepath::resolve(questionplaces::bankDocument(mdbDir, v)), true));
        const QString k4 = nativepath::resolve(questionplaces::bankDocument(mdbDir, u"#k4"_s));
        const QByteArray k4Before = contents(k4);

        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(folder)));
        QWidget mainWindow;
        mainWindow.show();
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, mdbDir, &mainWindow);
        RunWatch watch;
        watch.killAtRow = 2;
        watch.attach(check, mainWindow, this);
        QCOMPARE(check.run(), BankCheck::Outcome::WordLost);

        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).style, ErrorBox);
        QCOMPARE(responder.records().at(1).title, title);
        QCOMPARE(responder.records().at(1).text, u"找不到WORD窗口！"_s);
        QCOMPARE(watch.rows, 3); // rows 1 to 3; row 4 needed the word processor
        QVERIFY(watch.mainHiddenThroughout);
        QVERIFY(mainWindow.isVisible());
        QVERIFY(!check.progressWindow());
        QVERIFY(!processExists(watch.wordPid));

        const Table after = readTable(folder);
        const QList<QVariant> flags = {1, 1, 4, QVariant(), QVariant()};
        for (qint64 id = 1; id <= 5; ++id)
            QCOMPARE(after.value(id).at(m_flagIndex), flags.at(id - 1));
        QCOMPARE(contents(k4), k4Before);
    }

    // The word processor does not start (here: no folder for its profile can be made): the
    // generic failure with the first row's Id, and the check ends before touching a row.
    void wordThatCannotStartEndsTheCheck()
    {
        const QString folder = m_dir.filePath(u"nostart"_s);
        QVERIFY(makeTestBank(folder,
                             {
                                 {21, u"填空题"_s, {}, u"#n1"_s, 0, {}},
                                 {22, u"单选题"_s, u"A"_s, u"#n2"_s, 0, {}},
                             }));
        const Table before = readTable(folder);
        // The office keeps its profiles in the temporary folder under "exam-office-<uid>";
        // a file of that name leaves no room for one.
        const QString tmpFolder = m_dir.filePath(u"tmp"_s);
        QVERIFY(QDir().mkpath(tmpFolder));
        QVERIFY(overwrite(tmpFolder + u"/exam-office-"_s + QString::number(getuid()), "x"));
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmpFolder.toLocal8Bit());
        const auto restore = qScopeGuard([&] {
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        });

        QuestionBank bank;
        QVERIFY(bank.open(mdbFileOf(folder)));
        QWidget mainWindow;
        mainWindow.show();
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, folder + u'\\', &mainWindow);
        RunWatch watch;
        watch.attach(check, mainWindow, this);
        QCOMPARE(check.run(), BankCheck::Outcome::NotRun);
        QCOMPARE(watch.wordStarts, 0);
        QCOMPARE(watch.rows, 0);
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).style, ErrorBox);
        const QString text = responder.records().at(1).text;
        QVERIFY2(text.startsWith(QString::number(OfficeError::CannotStart)), qPrintable(text));
        QVERIFY2(text.endsWith(u" id= 21"_s), qPrintable(text));
        QVERIFY(mainWindow.isVisible());
        QVERIFY(!check.progressWindow());
        QCOMPARE(readTable(folder), before);
    }

    void cleanupTestCase() { m_word.reset(); }

private:
    struct CaseDoc
    {
        enum Kind { Good, Damaged, Folder, Outside };
        qint64 id;
        QString value;
        Kind kind;
    };

    static QList<TestQuestion> caseQuestions()
    {
        return {
            {1, u"单选题"_s, u"A"_s, u"@c1"_s, 0, {}},
            {2, u"填空题"_s, {}, u"@c2"_s, 0, 5},
            {3, u"填空题"_s, {}, u"#c3"_s, 0, 1},
            {4, {}, u"x"_s, u"#c4"_s, 0, 4},
            {5, u"单选题"_s, u"  \t "_s, u"#c5"_s, 0, 1},
            {6, u"判断题"_s, {}, u"#c6"_s, 0, 2},
            {7, u"多选题"_s, u"AC"_s, u"#c7"_s, 0, {}},
            {8, u"是非题"_s, u"对"_s, u"#tk00001\\c8~1"_s, 0, 4},
            {9, u"单选题"_s, u"B"_s, u"#c9"_s, 0, 4},
            {10, u"单选题"_s, u"C"_s, {}, 0, {}},
            {11, u"单选题"_s, u"A"_s, u"#c11"_s, 1, 7},
            {12, u"单选题"_s, u"D"_s, u"#c12"_s, 0, 1},
            {13, u"单选题"_s, u"E"_s, u"#c13"_s, 0, 1},
            {14, u"单选题"_s, u"A"_s, u"#..\\..\\..\\c14"_s, 0, {}},
            {15, u"是非题"_s, u"错"_s, u"#c15"_s, 0, 4},
        };
    }

    static const QList<CaseDoc> &caseDocuments()
    {
        static const QList<CaseDoc> docs = {
            {1, u"@c1"_s, CaseDoc::Good},
            {8, u"#tk00001\\c8~1"_s, CaseDoc::Good},
            {9, u"#c9"_s, CaseDoc::Damaged},
            // Usable already: damaged, so that opening it would be reported.
            {12, u"#c12"_s, CaseDoc::Damaged},
            {13, u"#c13"_s, CaseDoc::Folder},
            // Its value leads out of tkdata: a document there is not the bank's.
            {14, u"#..\\..\\..\\c14"_s, CaseDoc::Outside},
        };
        return docs;
    }

    QString copySample(const QString &name)
    {
        const QString folder = m_dir.filePath(name);
        return copyFolder(sampleBankDir, folder) ? folder : QString();
    }

    // A question document: question text, blue and green key text, a hint in another colour.
    bool makeDocument(const QString &path, bool withKey)
    {
        if (!nativepath::makeFolder(QFileInfo(path).path()))
            return false;
        Document doc = m_word->documents().add();
        const auto type = [this](const QString &text, int color) {
            m_word->selection().font().setColor(color);
            m_word->selection().typeText(text);
        };
        type(u"题目 "_s, wordcolor::Black);
        if (withKey)
            type(u"答案 "_s, wordcolor::Blue);
        type(u"解析"_s, wordcolor::Black);
        if (withKey)
            type(u" 提示"_s, wordcolor::Green);
        doc.saveAs(path);
        doc.close();
        return QFileInfo(path).isFile();
    }

    QTemporaryDir m_dir;
    std::optional<WordApplication> m_word;
    int m_flagIndex = bankschema::questionColumns().indexOf(u"选取标志"_s);

    QString m_sample;
    Counts m_sampleCounts;
    QList<qint64> m_otherTypeIds;
    QStringList m_usableDocuments;
    QStringList m_madeDocuments;

    QString m_cases;
    Table m_casesBefore;
    Table m_casesAfter;
    QList<qint64> m_casesWritten;
};

QTEST_MAIN(tst_BankCheck)
#include "tst_bankcheck.moc"
