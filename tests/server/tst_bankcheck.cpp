#include "server/bankcheck.h"

#include "common/questionplaces.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "server/form6.h"
#include "server/questionbank.h"
#include "testbank.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A damaged word-processor file: the signature of the format and nothing usable after it.
const QByteArray kDamaged = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x');

} // namespace

class tst_BankCheck : public QObject
{
    Q_OBJECT

    // The flags of the bank by question Id (invalid: no value).
    QMap<int, QVariant> flags()
    {
        QMap<int, QVariant> result;
        QuestionBank bank;
        if (!bank.open(m_folder + u"\\obqbpro.mdb"_s))
            return result;
        Recordset rs;
        rs.open(bank.bankCnn(), bankschema::selectQuestions());
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            result.insert(rs.value(u"Id"_s).toInt(), rs.value(u"选取标志"_s));
        return result;
    }

    QString documentOf(const QString &value) const
    {
        return nativepath::resolve(questionplaces::bankDocument(m_folder + u'\\', value));
    }

    void addDocument(const QString &value) { QVERIFY(writeFile(documentOf(value), m_document)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SettingsStore::setRootFolder(m_dir.filePath(u"settings"_s));
        // One question document with key material in blue and green.
        WordApplication word;
        Document doc = word.documents().add();
        word.selection().font().setColor(wordcolor::Black);
        word.selection().typeText(u"题目：下列说法正确的是 "_s);
        word.selection().font().setColor(wordcolor::Blue);
        word.selection().typeText(u"答案 B"_s);
        word.selection().font().setColor(wordcolor::Green);
        word.selection().typeText(u" 解析"_s);
        const QString path = m_dir.filePath(u"question.doc"_s);
        doc.saveAs(path);
        doc.close();
        word.quit();
        m_document = contents(path);
        QVERIFY(!m_document.isEmpty());
    }

    void init()
    {
        m_folder = m_dir.filePath(u"bank%1"_s.arg(++m_bankNumber));
        m_main.emplace();
        m_main->show();
    }

    void cleanup() { m_main.reset(); }

    // Every case of the table, with flags written only where they differ, per-row failures
    // reported while the check goes on, and a repeated check that opens no document.
    void checksTheBank()
    {
        const QList<TestQuestion> questions = {
            {1, u"单选题"_s, u"A"_s, u"#q001"_s, 0, {}},            // document ok, cleaned
            {2, u"多选题"_s, u"AC"_s, u"#tk00001\\q002~1"_s, 0, 1}, // ok, already usable
            {3, u"判断题"_s, u"对"_s, u"#q003"_s, 0, 4},            // ok, was missing
            {4, u"单选题"_s, u"B"_s, u"#q004"_s, 0, {}},            // document missing
            {5, u"是非题"_s, u"错"_s, u"#q005"_s, 0, 4},            // missing, already 4
            {6, u"单选题"_s, u"   "_s, u"#q006"_s, 0, {}},          // blanks only: no answer
            {7, u"多选题"_s, {}, u"#q007"_s, 0, 2},                 // no answer, already 2
            {8, u"填空题"_s, {}, u"#q008"_s, 0, 1},                 // other type: always 1
            {9, u"简答题"_s, u"x"_s, u"#q009"_s, 0, {}},            // other type
            {10, u"单选题"_s, u"A"_s, u"@q010"_s, 0, 1},            // encrypted
            {11, u"填空题"_s, {}, u"@q011"_s, 0, 5},                // encrypted, already 5
            {12, u"单选题"_s, u"A"_s, u"#q012"_s, 0, {}},           // damaged document
            {13, u"单选题"_s, u"A"_s, {}, 0, 3},                    // no file-name value
            {14, u"单选题"_s, u"A"_s, u"#q014"_s, 1, 7},            // blocked: not read
        };
        QVERIFY(makeTestBank(m_folder, questions));
        addDocument(u"#q001"_s);
        addDocument(u"#tk00001\\q002~1"_s);
        addDocument(u"#q003"_s);
        addDocument(u"#q009"_s);
        QVERIFY(writeFile(documentOf(u"#q012"_s), kDamaged));
        const QByteArray untouched = contents(documentOf(u"#tk00001\\q002~1"_s));

        QuestionBank bank;
        QVERIFY(bank.open(m_folder + u"\\obqbpro.mdb"_s));
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, m_folder + u'\\', &*m_main);
        QStringList counters;
        bool hidden = true;
        bool onTop = true;
        connect(&check, &BankCheck::rowDone, this, [&](int, int) {
            counters.append(check.progressWindow()->Label2->text());
            hidden = hidden && !m_main->isVisible();
            onTop = onTop && check.progressWindow()->isVisible()
                    && check.progressWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);

        QCOMPARE(counters.size(), 13);
        QCOMPARE(counters.last(), u"13 / 13"_s);
        QVERIFY(hidden);
        QVERIFY(onTop);
        QVERIFY(m_main->isVisible());

        const BankCheck::Counts c = check.counts();
        QCOMPARE(c.documentOk, 4); // 1, 2, 3 and the damaged 12 (counted before it failed)
        QCOMPARE(c.documentMissing, 2);
        QCOMPARE(c.noAnswer, 2);
        QCOMPARE(c.otherType, 2);
        QCOMPARE(c.encrypted, 2);
        // Every row read is counted, except the one whose value could not be read.
        QCOMPARE(c.total(), 12);

        // Boxes: the question, the two failures (damaged document, no value) in row order, the
        // report.
        const QList<dialogs::BoxRecord> boxes = responder.records();
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.at(0).text, BankCheck::question());
        QCOMPARE(boxes.at(1).text, u"试题对应的WORD文档没找到或已损坏，文件打开失败！ id= 12"_s);
        QCOMPARE(boxes.at(1).icon(), int(dialogs::Critical));
        QVERIFY2(boxes.at(2).text.startsWith(u"94"_s), qPrintable(boxes.at(2).text));
        QVERIFY(boxes.at(2).text.endsWith(u" id= 13"_s));
        QCOMPARE(boxes.at(3).text, BankCheck::report(c));
        QVERIFY(boxes.at(3).text.contains(u"  1：标记题库中适合考试用的试题数：4\r\n"_s));
        QVERIFY(boxes.at(3).systemModal());

        const QMap<int, QVariant> f = flags();
        const QMap<int, int> expected = {{1, 1},
                                         {2, 1},
                                         {3, 1},
                                         {4, 4},
                                         {5, 4},
                                         {6, 2},
                                         {7, 2},
                                         {8, 1},
                                         {9, 1},
                                         {10, 5},
                                         {11, 5},
                                         {13, 3},
                                         {14, 7}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(f.value(it.key()).toInt(), it.value());
        QVERIFY(!f.value(12).isValid()); // its document failed: flag left as it was

        // Written: 1, 3, 4, 6, 8, 9, 10. Cleaned: 1 and 3; question 2 was already usable.
        QCOMPARE(check.flagsWritten(), 7);
        QCOMPARE(check.documentsCleaned(), 2);
        QCOMPARE(contents(documentOf(u"#tk00001\\q002~1"_s)), untouched);
        QVERIFY(contents(documentOf(u"#q001"_s)) != m_document);

        // Again: no document opened; only the other-type rows are written.
        dialogs::ScriptedResponder again;
        BankCheck second(bank, m_folder + u'\\', &*m_main);
        QCOMPARE(second.run(), BankCheck::Outcome::Reported);
        QCOMPARE(second.documentsCleaned(), 0);
        QCOMPARE(second.flagsWritten(), 2);
        QCOMPARE(second.counts().documentOk, 4);
    }

    // The sample bank: the five counts agree with the rows read, and every row read gets the flag
    // of its case.
    void sampleBank()
    {
        const QDir source(QStringLiteral(SAMPLE_BANK_DIR));
        QVERIFY(source.exists(u"obqbpro.mdb"_s));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::copy(source.filePath(u"obqbpro.mdb"_s), m_folder + u"/obqbpro.mdb"_s));
        // The documents, where the build has written them.
        QDirIterator it(source.filePath(u"tkdata"_s), QDir::Files, QDirIterator::Subdirectories);
        int documents = 0;
        while (it.hasNext()) {
            ++documents;
            const QString from = it.next();
            const QString to = m_folder + u"/tkdata/"_s + source.relativeFilePath(from).mid(7);
            QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
            QVERIFY(QFile::copy(from, to));
        }

        QuestionBank bank;
        QVERIFY(bank.open(m_folder + u"\\obqbpro.mdb"_s));
        BankCheck::Counts expected;
        QMap<int, int> expectedFlags;
        int rows = 0;
        {
            Recordset rs;
            QVERIFY(rs.open(bank.bankCnn(), bankschema::selectQuestions(u"where 屏蔽标志=0"_s)));
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext(), ++rows) {
                const QString v = rs.text(u"试题文件名"_s);
                const QString type = rs.text(u"题型"_s);
                int flag = 0;
                if (v.startsWith(u'@')) {
                    ++expected.encrypted;
                    flag = 5;
                } else if (!type.contains(u"选"_s) && !type.contains(u"是非"_s)
                           && !type.contains(u"判断"_s)) {
                    ++expected.otherType;
                    flag = 1;
                } else if (rs.text(u"答案"_s).trimmed().isEmpty()) {
                    ++expected.noAnswer;
                    flag = 2;
                } else if (QFile::exists(documentOf(v))) {
                    ++expected.documentOk;
                    flag = 1;
                } else {
                    ++expected.documentMissing;
                    flag = 4;
                }
                expectedFlags.insert(rs.value(u"Id"_s).toInt(), flag);
            }
        }
        QVERIFY(rows > 50);
        if (documents > 0)
            QVERIFY(expected.documentOk > 0 && expected.documentMissing < expected.documentOk);
        QVERIFY(expected.encrypted > 0 && expected.otherType > 0 && expected.noAnswer > 0);

        dialogs::ScriptedResponder responder;
        BankCheck check(bank, m_folder + u'\\', &*m_main);
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);
        QCOMPARE(responder.records().size(), 2); // the question and the report: no failure
        const BankCheck::Counts c = check.counts();
        QCOMPARE(c.total(), rows);
        QCOMPARE(c.encrypted, expected.encrypted);
        QCOMPARE(c.otherType, expected.otherType);
        QCOMPARE(c.noAnswer, expected.noAnswer);
        QCOMPARE(c.documentOk, expected.documentOk);
        QCOMPARE(c.documentMissing, expected.documentMissing);
        QCOMPARE(check.documentsCleaned(), expected.documentOk);

        const QMap<int, QVariant> f = flags();
        for (auto e = expectedFlags.cbegin(); e != expectedFlags.cend(); ++e)
            QCOMPARE(f.value(e.key()).toInt(), e.value());
        // Blocked questions are not read: they keep no flag.
        QCOMPARE(f.size() - int(expectedFlags.size()) > 0, true);
        for (auto e = f.cbegin(); e != f.cend(); ++e) {
            if (!expectedFlags.contains(e.key()))
                QVERIFY(!e.value().isValid());
        }
    }

    void declinedChangesNothing()
    {
        QVERIFY(makeTestBank(m_folder, {{1, u"填空题"_s, {}, u"#q1"_s, 0, {}}}));
        QuestionBank bank;
        QVERIFY(bank.open(m_folder + u"\\obqbpro.mdb"_s));
        dialogs::ScriptedResponder responder;
        responder.answer(dialogs::No);
        BankCheck check(bank, m_folder + u'\\', &*m_main);
        QCOMPARE(check.run(), BankCheck::Outcome::Declined);
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).buttons(), int(dialogs::YesNo));
        QVERIFY(!flags().value(1).isValid());
    }

    // No row to check: no word processor, no progress window, a report of five zeros.
    void emptyBank()
    {
        QVERIFY(makeTestBank(m_folder, {{1, u"单选题"_s, u"A"_s, u"#q1"_s, 1, {}}}));
        QuestionBank bank;
        QVERIFY(bank.open(m_folder + u"\\obqbpro.mdb"_s));
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, m_folder + u'\\', &*m_main);
        bool started = false;
        connect(&check, &BankCheck::wordStarted, this, [&] { started = true; });
        QCOMPARE(check.run(), BankCheck::Outcome::Reported);
        QVERIFY(!started);
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).text, BankCheck::report({}));
        QVERIFY(responder.records().at(1).text.contains(u"  5：标记加密试题：0\r\n"_s));
        QVERIFY(m_main->isVisible());
    }

    // The word processor killed in the middle: "找不到WORD窗口！", the main window back, no report,
    // the rows after it untouched.
    void wordKilledInTheMiddle()
    {
        QList<TestQuestion> questions;
        for (int id = 1; id <= 6; ++id)
            questions.append({id, u"单选题"_s, u"A"_s, u"#k%1"_s.arg(id), 0, {}});
        QVERIFY(makeTestBank(m_folder, questions));
        for (int id = 1; id <= 6; ++id)
            addDocument(u"#k%1"_s.arg(id));
        QuestionBank bank;
        QVERIFY(bank.open(m_folder + u"\\obqbpro.mdb"_s));
        dialogs::ScriptedResponder responder;
        BankCheck check(bank, m_folder + u'\\', &*m_main);
        qint64 pid = 0;
        connect(&check, &BankCheck::wordStarted, this, [&](WordApplication &word) {
            pid = word.processId();
            word.setCallTimeout(std::chrono::milliseconds(5000));
        });
        connect(&check, &BankCheck::rowDone, this, [&](int i, int) {
            if (i == 2 && pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        QCOMPARE(check.run(), BankCheck::Outcome::WordLost);
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.records().at(1).text, u"找不到WORD窗口！"_s);
        QCOMPARE(responder.records().at(1).icon(), int(dialogs::Critical));
        QVERIFY(m_main->isVisible());
        QVERIFY(!check.progressWindow());
        const QMap<int, QVariant> f = flags();
        QCOMPARE(f.value(1).toInt(), 1);
        QCOMPARE(f.value(2).toInt(), 1);
        for (int id = 3; id <= 6; ++id)
            QVERIFY(!f.value(id).isValid());
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_document;
    QString m_folder;
    int m_bankNumber = 0;
    std::optional<QWidget> m_main;
};

QTEST_MAIN(tst_BankCheck)
#include "tst_bankcheck.moc"
