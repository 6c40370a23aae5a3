/*
 * Runs the paper writer on a small question bank in a temporary folder and reads back what it
 * leaves in DATALIST. A test opens a bank, fills m_rows with a type row followed by its detail
 * rows, then calls make(), which needs the bank to be open. A made paper is three files per
 * ticket: the list, the index ending in _ASK and the key. The tests share their state through the
 * members, which init() resets and cleanup() releases, so they can run in any order.
 */
#include "server/composition/paperwriter.h"

#include "common/gbk.h"
#include "platform/dialogs.h"
#include "server/questionbank.h"

#include "papertestbank.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives a visible marker instead of an empty array, so a missing file
// is never mistaken for an empty one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lines of a paper file: every line must end in CR LF.
QStringList fileLines(const QString &path)
{
    const QString text = gbk::decode(readAll(path));
    // Text cut off in mid-line gives one marker line in place of its contents. The "<missing>" of
    // readAll() has no CR LF either and ends up here too.
    if (!text.isEmpty() && !text.endsWith(u"\r\n"_s))
        return {u"<no CR LF at the end>"_s};
    // Splitting leaves one empty element after the last CR LF: "a\r\nb\r\n" gives a, b and "", and
    // the last is dropped. An empty file splits into a single "" and so gives no lines.
    QStringList lines = text.split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}

// True only when every byte was taken. The file is closed on return, so the contents are in place
// before the writer runs. The folder must already exist, since QFile does not make it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_PaperWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingWritten_data();
    void nothingWritten();
    void twoHundredQuestions();
    void countLoweredToMatches();
    void filesByteForByte();
    void scoresFollowTheirRows();
    void idOfTwoRowsKeepsTheFirstScore();
    void valuesWithTabsAndLineBreaks();
    void samePaperMode();
    void differentPapers();
    void replacesOlderFiles();
    void unwritableFileLeavesOlderFiles();

private:
    void openBank(const QList<BankQuestion> &questions);
    PaperOutcome make(const QString &ticket, qint32 N, bool differentPapers = true);
    QString dataList(const QString &name) const { return m_dir->filePath(u"DATALIST/"_s + name); }
    // Folders are listed along with files so that anything left behind shows up. QDir sorts by
    // name without regard to case by default, which gives the comparisons a fixed order.
    QStringList dataListFiles() const
    {
        return QDir(m_dir->filePath(u"DATALIST"_s))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Optional so that init() can make a new folder for each test; destroying it deletes the
    // folder with all its contents.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<QuestionBank> m_bank;
    SelectionRows m_rows;
    // One writer serves every make() call of a test, as samePaperMode() needs for its three
    // tickets. init() replaces it so that nothing it holds reaches the next test.
    PaperWriter m_writer;
    // Passed to the writer with each call. make() sets it after the first paper made in same-paper
    // mode; with different papers it stays false.
    bool m_paperMadeFlag = false;
};

void tst_PaperWriter::init()
{
    m_dir.emplace();
    // The writer is handed this folder ready made. The bank goes into a folder beside it, so
    // dataListFiles() shows nothing but paper files and what a test put there.
    QVERIFY(QDir(m_dir->path()).mkdir(u"DATALIST"_s));
    m_rows.clear();
    m_writer = PaperWriter();
    m_paperMadeFlag = false;
}

// The order matters: the bank's file lies inside m_dir, so the bank is let go before the folder is
// deleted.
void tst_PaperWriter::cleanup()
{
    m_bank.reset();
    m_dir.reset();
}

void tst_PaperWriter::openBank(const QList<BankQuestion> &questions)
{
    const QString folder = m_dir->filePath(u"bank"_s);
    QVERIFY(makePaperBank(folder, questions));
    m_bank = std::make_unique<QuestionBank>();
    QVERIFY2(m_bank->open(folder + u"/obqbpro.mdb"_s), qPrintable(m_bank->lastError().text));
}

PaperOutcome tst_PaperWriter::make(const QString &ticket, qint32 N, bool differentPapers)
{
    // The values are matched by position, so their order has to follow the request type. The flag
    // goes in as it was before this call: false for the first paper of same-paper mode, true for
    // the later ones.
    const PaperOutcome outcome = m_writer.MakeSJ({m_rows,
                                                  N,
                                                  differentPapers,
                                                  ticket,
                                                  m_paperMadeFlag,
                                                  m_bank->bankCnn(),
                                                  m_dir->filePath(u"DATALIST"_s)});
    // As the dispatch's caller does: the first paper of same-paper mode is the one paper.
    if (outcome.kind == PaperOutcome::Kind::Made && !differentPapers)
        m_paperMadeFlag = true;
    return outcome;
}

// Both ends are included: 1 to 3 gives three questions. They share type and chapter and differ
// only in id and in the file name, "#q1" for id 1, so one type row covers them all.
QList<BankQuestion> plainQuestions(qint64 first, qint64 last, const QString &type = u"单选题"_s)
{
    QList<BankQuestion> questions;
    for (qint64 id = first; id <= last; ++id)
        questions.append(
            {id, type, u"01-第一章"_s, {}, 1, {}, u"#q"_s + QString::number(id), u"A"_s});
    return questions;
}

void tst_PaperWriter::nothingWritten_data()
{
    QTest::addColumn<int>("N");
    QTest::addColumn<QList<qint64>>("pool");
    QTest::addColumn<QString>("reason");

    // One above the limit; twoHundredQuestions() shows that 200 itself is still accepted.
    QTest::newRow("201 questions") << 201 << idRange(1, 3) << u"组卷试题总数不能超过200 道！"_s;
    QTest::newRow("no questions") << 0 << idRange(1, 3) << u"组卷试题题数为 0 ！"_s;
    // nothingWritten() fills the bank with ids 1 to 3, so none of these is found. This and the
    // empty pool end as NotMade with an empty reason, not as Failed.
    QTest::newRow("ids no longer in the bank") << 3 << idRange(500, 502) << QString();
    QTest::newRow("empty pool") << 3 << QList<qint64>{} << QString();
}

void tst_PaperWriter::nothingWritten()
{
    QFETCH(int, N);
    QFETCH(QList<qint64>, pool);
    QFETCH(QString, reason);

    openBank(plainQuestions(1, 3));
    addTypeRow(m_rows, u"单选题"_s, u"3"_s);
    addDetailRow(m_rows, pool, u"3"_s, u"2"_s, u"3"_s);
    // A list of the same ticket, so that a writer which cleared or replaced files before checking
    // its input would be noticed.
    QVERIFY(writeFile(dataList(u"2001.txt"_s), "old list\r\n"));

    // Has to exist before make() so that a box shown during the call is recorded.
    dialogs::ScriptedResponder boxes;
    const PaperOutcome outcome = make(u"2001"_s, N);
    QCOMPARE(int(outcome.kind), int(PaperOutcome::Kind::NotMade));
    // The limit is the caller's to show.
    QCOMPARE(outcome.reason, reason);
    QVERIFY(boxes.records().isEmpty());
    // The older list stays, nothing else appears.
    QCOMPARE(dataListFiles(), QStringList{u"2001.txt"_s});
    QCOMPARE(readAll(dataList(u"2001.txt"_s)), "old list\r\n"_ba);
    QVERIFY(!m_paperMadeFlag);
}

void tst_PaperWriter::twoHundredQuestions()
{
    openBank(plainQuestions(1, 250));
    addTypeRow(m_rows, u"单选题"_s, u"200"_s);
    addDetailRow(m_rows, idRange(1, 250), u"200"_s, u"1"_s);
    dialogs::ScriptedResponder boxes;
    QCOMPARE(int(make(u"2002"_s, 200).kind), int(PaperOutcome::Kind::Made));
    QVERIFY(boxes.records().isEmpty());
    const QStringList index = fileLines(dataList(u"2002_ASK.txt"_s));
    QCOMPARE(index.size(), 200);
    // One line more than there are questions: the first line is the path of the index, then comes
    // one document line per question.
    QCOMPARE(fileLines(dataList(u"2002.txt"_s)).size(), 201);
    QCOMPARE(fileLines(dataList(u"2002_key.txt"_s)).size(), 200);
    QSet<QString> ids;
    for (int i = 0; i < index.size(); ++i) {
        const QStringList fields = index.at(i).split(u'\t');
        // Thirteen fields mean twelve tabs. The first field is the id, the second the position in
        // the paper counted from 1.
        QCOMPARE(fields.size(), 13);
        QCOMPARE(fields.at(1), QString::number(i + 1));
        ids.insert(fields.at(0));
    }
    // The set swallows repeated ids, so a size of 200 proves that no question was drawn twice.
    QCOMPARE(ids.size(), 200);
}

// Five questions are asked for, by the row and by N, but the pool holds three. The paper is still
// made, with the three there are.
void tst_PaperWriter::countLoweredToMatches()
{
    openBank(plainQuestions(1, 3));
    addTypeRow(m_rows, u"单选题"_s, u"5"_s);
    addDetailRow(m_rows, idRange(1, 3), u"5"_s, u"2"_s, u"3"_s);
    QCOMPARE(int(make(u"2003"_s, 5).kind), int(PaperOutcome::Kind::Made));
    QCOMPARE(fileLines(dataList(u"2003_ASK.txt"_s)).size(), 3);
    // The rows are the settings' own: the draw leaves them as they were.
    QCOMPARE(m_rows.at(1).count, u"5"_s);
}

// Each type on a row of its own; the types sort as their leading digits, so the paper's order
// is known.
void tst_PaperWriter::filesByteForByte()
{
    // Stored with 13 first, so the expected order 11, 12, 13 cannot come from the order of
    // insertion.
    openBank({
        {13, u"3问答题"_s, u"02-第二章"_s, u"2.1 应用"_s, 5, u"期末卷"_s, {}, u"略"_s},
        {11, u"1单选题"_s, u"01-第一章"_s, u"1.1 概念"_s, 2, u"期中卷"_s, u"#abcdefg\\q1"_s, u"AC"_s},
        {12, u"2判断题"_s, u"01-第一章"_s, {}, 3, {}, u"#q2"_s, {}},
    });
    addTypeRow(m_rows, u"1单选题"_s, u"1"_s);
    addDetailRow(m_rows, {11}, u"1"_s, u"2"_s);
    addTypeRow(m_rows, u"2判断题"_s, u"1"_s);
    // A Null score is written as 0, as the third field of this question's index line shows.
    addDetailRow(m_rows, {12}, u"1"_s, QString());
    addTypeRow(m_rows, u"3问答题"_s, u"1"_s);
    addDetailRow(m_rows, {13}, u"1"_s, u"5"_s);

    QCOMPARE(int(make(u"2004"_s, 3).kind), int(PaperOutcome::Kind::Made));
    // On disk the index is spelled _ASK, while the first line of the list spells it _ask. Both
    // spellings are checked exactly.
    QCOMPARE(dataListFiles(), (QStringList{u"2004.txt"_s, u"2004_ASK.txt"_s, u"2004_key.txt"_s}));

    // Sub-folder, "\", the stored name of the marker and the base name; a Null file name gives
    // an empty line.
    const QString list = u"\\DATALIST\\2004_ask.txt\r\n"
                         u"abcdefg\\0nl0gi55tdavda8mh3fg.doc\r\n"
                         u"jj87gqtj-nhd5rixgbbh.doc\r\n"
                         u"\r\n"_s;
    QCOMPARE(readAll(dataList(u"2004.txt"_s)), gbk::encode(list));

    // After id, position and score come three fields of a single blank, then chapter, section and
    // type; the next to last field is a blank as well. Null values give empty fields, not blanks:
    // question 12 has nothing in fields 8 and 11, question 13 nothing in field 13.
    const QString index
        = u"11\t1\t2\t \t \t \t01-第一章\t1.1 概念\t1单选题\t2\t期中卷\t \t#abcdefg\\q1\r\n"_s
          u"12\t2\t0\t \t \t \t01-第一章\t\t2判断题\t3\t\t \t#q2\r\n"_s
          u"13\t3\t5\t \t \t \t02-第二章\t2.1 应用\t3问答题\t5\t期末卷\t \t\r\n"_s;
    QCOMPARE(readAll(dataList(u"2004_ASK.txt"_s)), gbk::encode(index));
    // 第一章 in GBK.
    QVERIFY(readAll(dataList(u"2004_ASK.txt"_s)).contains("\xB5\xDA\xD2\xBB\xD5\xC2"));

    // A Null answer is an empty line; 略 is C2 D4 in GBK.
    QCOMPARE(readAll(dataList(u"2004_key.txt"_s)), "AC\r\n\r\n\xC2\xD4\r\n"_ba);
}

// Rows scored 2 and 5, the first row holding the ids the bank returns last.
void tst_PaperWriter::scoresFollowTheirRows()
{
    openBank(plainQuestions(1, 10));
    addTypeRow(m_rows, u"单选题"_s, u"6"_s);
    addDetailRow(m_rows, idRange(6, 10), u"3"_s, u"2"_s);
    addDetailRow(m_rows, idRange(1, 5), u"3"_s, u"5"_s);
    QCOMPARE(int(make(u"2005"_s, 6).kind), int(PaperOutcome::Kind::Made));
    const QStringList index = fileLines(dataList(u"2005_ASK.txt"_s));
    QCOMPARE(index.size(), 6);
    int low = 0;
    for (const QString &line : index) {
        const QStringList fields = line.split(u'\t');
        const int id = fields.at(0).toInt();
        // Ids 1 to 5 occur only in the second row, which scores 5, and ids 6 to 10 only in the
        // first, which scores 2. The id alone therefore tells which score is due.
        QCOMPARE(fields.at(2), id <= 5 ? u"5"_s : u"2"_s);
        low += id <= 5;
    }
    // Each row draws three of its five ids, so half of the six lines must have a low id.
    QCOMPARE(low, 3);
}

// Both rows draw their whole pool, so id 2 comes up twice. It is written once, with the 3 of the
// first row and not the 7 of the second, and the paper has three questions although four were
// asked for.
void tst_PaperWriter::idOfTwoRowsKeepsTheFirstScore()
{
    openBank(plainQuestions(1, 3));
    addTypeRow(m_rows, u"单选题"_s, u"4"_s);
    addDetailRow(m_rows, {1, 2}, u"2"_s, u"3"_s);
    addDetailRow(m_rows, {2, 3}, u"2"_s, u"7"_s);
    QCOMPARE(int(make(u"2006"_s, 4).kind), int(PaperOutcome::Kind::Made));
    QStringList got;
    for (const QString &line : fileLines(dataList(u"2006_ASK.txt"_s))) {
        const QStringList fields = line.split(u'\t');
        got.append(fields.at(0) + u'=' + fields.at(2));
    }
    QCOMPARE(got, (QStringList{u"1=3"_s, u"2=3"_s, u"3=7"_s}));
    QCOMPARE(fileLines(dataList(u"2006_key.txt"_s)).size(), 3);
    QCOMPARE(fileLines(dataList(u"2006.txt"_s)).size(), 4);
}

// A raw tab would add a field and a raw line break a line, which would shift everything after it.
// Each such character becomes one blank, so CR LF turns into two, and a blank at the end of a
// value is kept.
void tst_PaperWriter::valuesWithTabsAndLineBreaks()
{
    openBank({
        {1, u"单选题"_s, u"01-第一章"_s, u"a\tb"_s, 1, u"卷\r\n一"_s, u"#q\t1"_s, u"A\nB"_s},
        {2, u"单选题"_s, u"01-第一章"_s, {}, 1, {}, u"#q2"_s, u"C\r"_s},
        {3, u"单选题"_s, u"01-第一章"_s, {}, 1, {}, u"#q3"_s, u"D"_s},
    });
    addTypeRow(m_rows, u"单选题"_s, u"3"_s);
    addDetailRow(m_rows, idRange(1, 3), u"3"_s, u"1"_s);
    QCOMPARE(int(make(u"2007"_s, 3).kind), int(PaperOutcome::Kind::Made));
    QCOMPARE(fileLines(dataList(u"2007_key.txt"_s)), (QStringList{u"A B"_s, u"C "_s, u"D"_s}));
    const QStringList index = fileLines(dataList(u"2007_ASK.txt"_s));
    QCOMPARE(index.size(), 3);
    const QStringList first = index.at(0).split(u'\t');
    QCOMPARE(first.size(), 13);
    QCOMPARE(first.at(7), u"a b"_s);
    QCOMPARE(first.at(10), u"卷  一"_s);
    QCOMPARE(first.at(12), u"#q 1"_s);
    const QStringList list = fileLines(dataList(u"2007.txt"_s));
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(1), u"f4uu5xih430dr8sd6s3e.doc"_s);
}

// With 10 of 60 questions drawn, separate draws would hardly ever agree, so equal files show that
// the first paper was reused.
void tst_PaperWriter::samePaperMode()
{
    openBank(plainQuestions(1, 60));
    addTypeRow(m_rows, u"单选题"_s, u"10"_s);
    addDetailRow(m_rows, idRange(1, 60), u"10"_s, u"4"_s);
    const QStringList tickets{u"3001"_s, u"3002"_s, u"3003"_s};
    for (const QString &ticket : tickets) {
        QCOMPARE(int(make(ticket, 10, false).kind), int(PaperOutcome::Kind::Made));
        QVERIFY(m_paperMadeFlag);
    }
    const QByteArray index = readAll(dataList(u"3001_ASK.txt"_s));
    const QByteArray key = readAll(dataList(u"3001_key.txt"_s));
    const QStringList list = fileLines(dataList(u"3001.txt"_s));
    QCOMPARE(list.size(), 11);
    for (const QString &ticket : tickets) {
        QCOMPARE(readAll(dataList(ticket + u"_ASK.txt"_s)), index);
        QCOMPARE(readAll(dataList(ticket + u"_key.txt"_s)), key);
        const QStringList own = fileLines(dataList(ticket + u".txt"_s));
        QCOMPARE(own.at(0), u"\\DATALIST\\"_s + ticket + u"_ask.txt"_s);
        // Only the first line differs between the lists, as it names the ticket's own index; the
        // document lines are the same.
        QCOMPARE(own.mid(1), list.mid(1));
    }
}

// There are about 75 billion ways to choose 10 of 60 questions, so five equal or partly equal
// papers by chance are out of the question. Comparing the index is enough because it holds the
// ids.
void tst_PaperWriter::differentPapers()
{
    openBank(plainQuestions(1, 60));
    addTypeRow(m_rows, u"单选题"_s, u"10"_s);
    addDetailRow(m_rows, idRange(1, 60), u"10"_s, u"4"_s);
    QSet<QByteArray> papers;
    for (int examinee = 0; examinee < 5; ++examinee) {
        const QString ticket = QString::number(3100 + examinee);
        QCOMPARE(int(make(ticket, 10).kind), int(PaperOutcome::Kind::Made));
        papers.insert(readAll(dataList(ticket + u"_ASK.txt"_s)));
    }
    QVERIFY(!m_paperMadeFlag);
    QCOMPARE(papers.size(), 5);
}

void tst_PaperWriter::replacesOlderFiles()
{
    openBank(plainQuestions(1, 3));
    addTypeRow(m_rows, u"单选题"_s, u"3"_s);
    addDetailRow(m_rows, idRange(1, 3), u"3"_s, u"1"_s);
    QVERIFY(writeFile(dataList(u"4001.txt"_s), "old\r\n"));
    // The older index is spelled in lower case, unlike the _ASK the writer uses for a new one.
    QVERIFY(writeFile(dataList(u"4001_ask.txt"_s), "old\r\n"));
    QVERIFY(writeFile(dataList(u"4001_key.txt"_s), "old\r\n"));
    QVERIFY(QDir(m_dir->filePath(u"DATALIST"_s)).mkdir(u"4001_ASK"_s));
    QVERIFY(writeFile(dataList(u"4001_ASK/stale.doc"_s), "old"));
    QCOMPARE(int(make(u"4001"_s, 3).kind), int(PaperOutcome::Kind::Made));
    // The index keeps the name it had; the folder named after it is emptied.
    QCOMPARE(dataListFiles(),
             (QStringList{u"4001.txt"_s, u"4001_ASK"_s, u"4001_ask.txt"_s, u"4001_key.txt"_s}));
    QCOMPARE(fileLines(dataList(u"4001_ask.txt"_s)).size(), 3);
    QCOMPARE(fileLines(dataList(u"4001.txt"_s)).size(), 4);
    QCOMPARE(fileLines(dataList(u"4001_key.txt"_s)).size(), 3);
    QVERIFY(QDir(dataList(u"4001_ASK"_s)).isEmpty());
}

void tst_PaperWriter::unwritableFileLeavesOlderFiles()
{
    openBank(plainQuestions(1, 3));
    addTypeRow(m_rows, u"单选题"_s, u"3"_s);
    addDetailRow(m_rows, idRange(1, 3), u"3"_s, u"1"_s);
    QVERIFY(writeFile(dataList(u"5001.txt"_s), "old list\r\n"));
    QVERIFY(writeFile(dataList(u"5001_ASK.txt"_s), "old index\r\n"));
    // A folder in place of the key blocks that file alone. The list and the index could be
    // written, so finding them unchanged shows that no file is replaced when one of the three
    // fails.
    QVERIFY(QDir(m_dir->filePath(u"DATALIST"_s)).mkdir(u"5001_key.txt"_s));
    const PaperOutcome outcome = make(u"5001"_s, 3);
    QCOMPARE(int(outcome.kind), int(PaperOutcome::Kind::Failed));
    QVERIFY2(outcome.file.endsWith(u"5001_key.txt"_s), qPrintable(outcome.file));
    QVERIFY(!outcome.reason.isEmpty());
    QCOMPARE(readAll(dataList(u"5001.txt"_s)), "old list\r\n"_ba);
    QCOMPARE(readAll(dataList(u"5001_ASK.txt"_s)), "old index\r\n"_ba);
    QCOMPARE(dataListFiles(), (QStringList{u"5001.txt"_s, u"5001_ASK.txt"_s, u"5001_key.txt"_s}));

    // A file that cannot be created: older files stay, no temporary file is left.
    QVERIFY(QDir(dataList(u"5001_key.txt"_s)).removeRecursively());
    // The key's place is free again, so the failure now comes from this folder, which occupies the
    // name of the index's temporary file. It is the test's own and therefore appears in the
    // listing below.
    QVERIFY(QDir(m_dir->filePath(u"DATALIST"_s)).mkdir(u"5001_ASK.txt.part"_s));
    QCOMPARE(int(make(u"5001"_s, 3).kind), int(PaperOutcome::Kind::Failed));
    QCOMPARE(readAll(dataList(u"5001.txt"_s)), "old list\r\n"_ba);
    QCOMPARE(readAll(dataList(u"5001_ASK.txt"_s)), "old index\r\n"_ba);
    QCOMPARE(dataListFiles(),
             (QStringList{u"5001.txt"_s, u"5001_ASK.txt"_s, u"5001_ASK.txt.part"_s}));
}

// Starts a QCoreApplication without any GUI. The .moc include below is needed because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_PaperWriter)
#include "tst_paperwriter.moc"
