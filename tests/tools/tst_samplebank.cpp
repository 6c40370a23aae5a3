/*
 * Checks the sample question bank: its folder layout, its encryption, the variety of its rows, and
 * that filtering in memory picks the same rows as SQL. The tests that read rows each open a
 * QuestionBank of their own, with rsMain for the questions and rsAux for lookups or the expected
 * result. One test goes to the file through the sqlcipher tool instead, and the last one needs no
 * bank, feeding faulty descriptions to readSampleBank. The tests share the temporary settings
 * folder, which initTestCase sets before the others run.
 */
#include "platform/dbconnection.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/questionbank.h"
#include "tools/samplebankreader.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else.
const QString bankDir = QStringLiteral(SAMPLE_BANK_DIR);

// Runs the sqlcipher command-line tool on file with the given statements on its input.
QString runCli(const QString &file, const QByteArray &input, int *exitCode)
{
    QProcess cli;
    cli.start(u"sqlcipher"_s, {u"-batch"_s, file});
    // Both early returns leave exitCode as the caller set it. A caller that starts with -1
    // therefore sees a failure when the tool could not start or hung.
    if (!cli.waitForStarted())
        return u"<not started>"_s;
    cli.write(input);
    // Closing the channel gives the tool its end of input. Without it the tool would wait for more
    // statements and the call below would run into its 30 second limit.
    cli.closeWriteChannel();
    if (!cli.waitForFinished(30000))
        return u"<timed out>"_s;
    *exitCode = cli.exitCode();
    // Errors are appended to the normal output, so one string serves both the count and the
    // refusal message. Trimming takes off the final line break.
    return QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError()).trimmed();
}

} // namespace

class tst_SampleBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QTemporaryDir deletes its folder when destroyed, so it is kept in a member for the life
        // of the test object.
        m_settings.emplace();
        SettingsStore::setRootFolder(m_settings->path());
    }

    void folderHasTheBankAndItsFolders()
    {
        QVERIFY(QFileInfo(QDir(bankDir).filePath(u"obqbpro.mdb"_s)).isFile());
        QVERIFY(QFileInfo(QDir(bankDir).filePath(u"tkdata"_s)).isDir());
        QVERIFY(QFileInfo(QDir(bankDir).filePath(u"zujuan"_s)).isDir());
    }

    void opensWithTheCommandLineTool()
    {
        const QString file = QDir(bankDir).filePath(u"obqbpro.mdb"_s);
        int exitCode = -1;
        // The key has to be the first statement, because SQLCipher needs it before anything reads
        // the database. The password sits inside a quoted SQL literal.
        const QString out = runCli(file,
                                   "PRAGMA key = '" + defaultBankPassword().toUtf8()
                                       + "';\nSELECT count(*) FROM 数据表;\n",
                                   &exitCode);
        QCOMPARE(exitCode, 0);
        bool ok = false;
        // The left operand runs first, so ok is already set when it is read. An error message in
        // out parses as 0 with ok false and is shown as the failure text.
        QVERIFY2(out.toInt(&ok) >= 200 && ok, qPrintable(out));

        // Without the password the tool cannot read it: the file is encrypted.
        const QString refused = runCli(file,
                                       "PRAGMA key = 'not the password';\n"
                                       "SELECT count(*) FROM 数据表;\n",
                                       &exitCode);
        // A wrong key decrypts the first page to noise, which SQLite reports as "file is not a
        // database". The text is checked rather than the exit code, since it names the reason.
        QVERIFY2(refused.contains(u"not a database"_s), qPrintable(refused));
    }

    // The sample holds every kind of value that composition and the bank check deal with.
    void holdsTheVarietyTheServerNeeds()
    {
        QuestionBank bank;
        QVERIFY2(bank.open(QDir(bankDir).filePath(u"obqbpro.mdb"_s)),
                 qPrintable(bank.lastError().text));
        Recordset &rs = bank.rsMain();
        QVERIFY(rs.open(bank.bankCnn(), bankschema::selectQuestions()));

        QSet<QString> types, chapters, sections;
        QSet<int> difficulties, blocked;
        // The start values are set the wrong way round on purpose: today for the oldest and 1900
        // for the newest, so that the first dated row can move both.
        QDate oldest = QDate::currentDate(), newest(1900, 1, 1);
        int withoutAnswer = 0, blankAnswer = 0, encrypted = 0, inSubFolder = 0, suffixed = 0;
        int nullSection = 0;
        for (; !rs.isEOF(); rs.moveNext()) {
            types.insert(rs.text(u"题型"_s));
            chapters.insert(rs.text(u"章"_s));
            // Null sections are counted apart, so that sections holds real names only and can be
            // compared with the lookup table further down.
            if (rs.value(u"节"_s).isNull())
                ++nullSection;
            else
                sections.insert(rs.text(u"节"_s));
            difficulties.insert(rs.value(u"难度"_s).toInt());
            blocked.insert(rs.value(u"屏蔽标志"_s).toInt());
            QVERIFY(rs.value(u"选取标志"_s).isNull());
            // A value that is no date becomes an invalid QDate, which the next line refuses.
            const QDate added = RowFilter::dateOf(rs.value(u"添加日期"_s)).value_or(QDate());
            QVERIFY(added.isValid());
            oldest = qMin(oldest, added);
            newest = qMax(newest, added);
            // A null answer and an answer of nothing but spaces are two different cases, and the
            // sample must contain both.
            if (rs.value(u"答案"_s).isNull())
                ++withoutAnswer;
            else if (rs.text(u"答案"_s).trimmed().isEmpty())
                ++blankAnswer;
            const QString name = rs.text(u"试题文件名"_s);
            QVERIFY(name.startsWith(u'#') || name.startsWith(u'@'));
            encrypted += name.startsWith(u'@');
            if (name.contains(u'\\')) {
                ++inSubFolder;
                // The first backslash stands at index 8: one mark character and a folder name of
                // seven, as in #abcdefg\Q1.doc.
                QCOMPARE(name.indexOf(u'\\'), 8);
            }
            suffixed += name.contains(u'~');
        }
        QCOMPARE(types,
                 (QSet<QString>{u"单选题"_s,
                                u"多选题"_s,
                                u"判断题"_s,
                                u"是非题"_s,
                                u"填空题"_s,
                                u"简答题"_s}));
        QCOMPARE(difficulties, (QSet<int>{1, 2, 3, 4, 5}));
        QCOMPARE(blocked, (QSet<int>{0, 1}));
        // More than 1095 days, the same span as the longest date filter in the pool test.
        QVERIFY(oldest.daysTo(newest) > 3 * 365);
        QVERIFY(withoutAnswer > 0 && blankAnswer > 0 && nullSection > 0);
        QVERIFY(encrypted > 0 && inSubFolder > 0 && suffixed > 0);
        // These chapters cover a plain numbered prefix, a prefix with a fullwidth hyphen, no
        // prefix at all, and an apostrophe in the name.
        QVERIFY(chapters.contains(u"01-力学"_s) && chapters.contains(u"A1－光学"_s)
                && chapters.contains(u"电磁学"_s) && chapters.contains(u"03-Newton's laws"_s));
        QVERIFY(sections.contains(u"03-曲线运动"_s)
                && sections.contains(u"03-曲线运动\\01-平抛运动"_s));

        // Every question's chapter and section are in the lookup tables.
        Recordset &aux = bank.rsAux();
        // rsAux is reused for each lookup from here on, so a result must be read before the next
        // open replaces it.
        QVERIFY(aux.open(bank.bankCnn(), u"SELECT 章Id,章名称  from 分类章 order by 章名称"_s));
        QSet<QString> listed;
        for (; !aux.isEOF(); aux.moveNext())
            listed.insert(aux.text(u"章名称"_s));
        QCOMPARE(listed, chapters);
        QVERIFY(aux.open(bank.bankCnn(), u"SELECT * from 分类节"_s));
        QSet<QString> listedSections;
        for (; !aux.isEOF(); aux.moveNext())
            listedSections.insert(aux.text(u"节名称"_s));
        // The table may list sections that no question uses, so this is a superset test, while the
        // chapters above must match exactly.
        QVERIFY(listedSections.contains(sections));
        // The section table names its chapter without the number: "Newton's laws" here,
        // "03-Newton's laws" in the questions. Binding the name as a parameter spares quoting the
        // apostrophe.
        QVERIFY(aux.open(bank.bankCnn(),
                         u"SELECT 节名称 from 分类节 where 章名称 = ? order by 节名称"_s,
                         {u"Newton's laws"_s}));
        QCOMPARE(aux.recordCount(), 3);

        // The first level in name order is the one that means "any level".
        QVERIFY(aux.open(bank.bankCnn(), u"SELECT * from 适用级别 order by 级别名称"_s));
        QCOMPARE(aux.text(u"级别名称"_s), u"不限"_s);
        QVERIFY(aux.open(bank.bankCnn(), u"SELECT * from 分类题型 order by 题型名称"_s));
        QCOMPARE(aux.recordCount(), 6);
    }

    // The pool filtered in memory holds the rows the database selects for the same conditions.
    void poolFiltersAgreeWithTheDatabase_data()
    {
        // An empty string or a zero in a column means that the row sets no condition for it. The
        // values below must follow this column order.
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("days");
        QTest::newRow("chapter") << u"01-力学"_s << QString() << QString() << 0 << QString() << 0;
        QTest::newRow("section, type")
            << u"01-力学"_s << u"01-运动的描述"_s << u"单选题"_s << 0 << QString() << 0;
        // The sample also holds 03-曲线运动\01-平抛运动. The SQL side compares with =, so the filter must
        // take the outer section without its nested one.
        QTest::newRow("sub-section only")
            << u"01-力学"_s << u"03-曲线运动"_s << u"单选题"_s << 0 << QString() << 0;
        QTest::newRow("fullwidth prefix, nested section")
            << u"A1－光学"_s << u"几何光学\\01-光的反射"_s << u"单选题"_s << 0 << QString() << 0;
        // The asterisk here and the percent sign in the next row are part of the names. As the SQL
        // side uses =, the filter's like must not select more because of them.
        QTest::newRow("quote and wildcard names")
            << u"03-Newton's laws"_s << u"02-a*b 提高"_s << u"单选题"_s << 0 << QString() << 0;
        QTest::newRow("percent in section")
            << u"03-Newton's laws"_s << u"01-50% 基础"_s << QString() << 0 << QString() << 0;
        QTest::newRow("difficulty 3")
            << u"电磁学"_s << QString() << u"单选题"_s << 3 << QString() << 0;
        QTest::newRow("level") << u"电磁学"_s << QString() << QString() << 0 << u"初级"_s << 0;
        // The span counts back from the day of the run, so the bank must hold a question of this
        // chapter added within the last 365 days.
        QTest::newRow("one year") << u"01-力学"_s << QString() << QString() << 0 << QString()
                                  << 365;
        QTest::newRow("three years")
            << u"01-力学"_s << QString() << u"单选题"_s << 0 << QString() << 1095;
        QTest::newRow("all at once")
            << u"01-力学"_s << u"01-运动的描述"_s << u"单选题"_s << 2 << u"中级"_s << 1095;
    }
    void poolFiltersAgreeWithTheDatabase()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, section);
        QFETCH(QString, type);
        QFETCH(int, difficulty);
        QFETCH(QString, level);
        QFETCH(int, days);

        QuestionBank bank;
        QVERIFY(bank.open(QDir(bankDir).filePath(u"obqbpro.mdb"_s)));
        // The sample's flags are unset: take every unblocked row as the pool.
        QVERIFY(
            bank.rsMain().open(bank.bankCnn(), bankschema::selectQuestions(u"where 屏蔽标志=0"_s)));

        RowFilter filter;
        // The filter and the SQL text grow side by side, and each ? takes the next entry of
        // params. The row "difficulty 3" ends with 章=? and 题型=? and 难度=?, bound to 电磁学, 单选题 and 3.
        QString where = u"where 屏蔽标志=0 and 章=?"_s;
        QVariantList params{chapter};
        filter.equals(u"章"_s, chapter);
        if (!section.isEmpty()) {
            filter.like(u"节"_s, section);
            where += u" and 节=?"_s;
            params.append(section);
        }
        if (!type.isEmpty()) {
            filter.equals(u"题型"_s, type);
            where += u" and 题型=?"_s;
            params.append(type);
        }
        if (difficulty > 0) {
            filter.equals(u"难度"_s, difficulty);
            where += u" and 难度=?"_s;
            params.append(difficulty);
        }
        if (!level.isEmpty()) {
            filter.equals(u"适用级别"_s, level);
            where += u" and 适用级别=?"_s;
            params.append(level);
        }
        if (days > 0) {
            // The date is worked out once and given to both sides, so they agree even if midnight
            // passes. Both include the day itself.
            const QDate since = QDate::currentDate().addDays(-days);
            filter.onOrAfter(u"添加日期"_s, since);
            where += u" and 添加日期>=?"_s;
            params.append(since);
        }
        filter.equals(u"屏蔽标志"_s, 0);
        QVERIFY(bank.rsMain().setFilter(filter));

        Recordset &expected = bank.rsAux();
        QVERIFY2(expected.open(bank.bankCnn(), bankschema::selectQuestions(where), params),
                 qPrintable(expected.lastError().text));
        // Two empty results would agree without proving anything, so each data row must match at
        // least one question.
        QVERIFY(expected.recordCount() > 0);
        QCOMPARE(bank.rsMain().recordCount(), expected.recordCount());
        // Column 0 is compared position by position, so the filter must also keep the order in
        // which the database returns the rows.
        for (int r = 0; r < expected.recordCount(); ++r)
            QCOMPARE(bank.rsMain().valueAt(r, 0), expected.valueAt(r, 0));
    }

    void descriptionFaultsNameTheLine()
    {
        QString error;
        QVERIFY(!readSampleBank(u"level\tA\nsection\tx\n"_s, QDate(2026, 1, 1), &error));
        QVERIFY2(error.startsWith(u"line 2"_s), qPrintable(error));
        QVERIFY(!readSampleBank(u"levels\tA\n"_s, QDate(2026, 1, 1), &error));
        QVERIFY(error.startsWith(u"line 1"_s));
    }

private:
    std::optional<QTemporaryDir> m_settings;
};

QTEST_GUILESS_MAIN(tst_SampleBank)
#include "tst_samplebank.moc"
