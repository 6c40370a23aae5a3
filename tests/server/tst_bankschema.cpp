/*
 * Checks that the bank schema in the code and the one in the .sql file stay the same, and that a
 * database built from either one works. One test compares the two statement lists as text, one
 * builds a bank through the code and reads its columns back, and one builds a bank with the
 * external command-line tool and opens it through QuestionBank. Qt Test calls init before each
 * test, so no test depends on files left by another.
 */
#include "platform/dbconnection.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/questionbank.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString simplified(QString statement)
{
    return statement.simplified();
}

} // namespace

class tst_BankSchema : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the old value deletes its folder, so obqbpro.mdb does not exist yet when a
        // test creates it.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
    }

    // The file for bank authors holds the same statements as the code.
    void sqlFileMatchesTheCode()
    {
        QFile file(QStringLiteral(EXAM_SOURCE_DIR "/server/bankschema.sql"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            // Comment lines go before the split, so a semicolon inside one cannot cut a statement
            // in two. A comment after SQL on the same line is kept and would make the comparison
            // fail.
            if (!line.trimmed().startsWith(u"--"_s))
                lines.append(line);
        }
        QStringList fromFile;
        for (const QString &statement : lines.join(u'\n').split(u';')) {
            const QString s = simplified(statement);
            // The empty piece after the last semicolon is dropped, as are the transaction
            // statements, which are matched exactly and in upper case.
            if (!s.isEmpty() && s != u"BEGIN"_s && s != u"COMMIT"_s)
                fromFile.append(s);
        }
        QStringList fromCode;
        for (const QString &statement : bankschema::createStatements())
            fromCode.append(simplified(statement));
        // Order counts too. Line breaks and indentation do not, but "a (b" and "a(b" still differ.
        QCOMPARE(fromFile, fromCode);
    }

    void questionTableHoldsTheFixedColumns()
    {
        const QString file = m_dir->filePath(u"obqbpro.mdb"_s);
        DbConnection db;
        QVERIFY(db.create(file, u"k"_s));
        QVERIFY2(bankschema::create(db), qPrintable(db.lastError().text));
        QVERIFY(bankschema::check(db));

        Recordset rs;
        QVERIFY(rs.open(db, u"PRAGMA table_info(数据表)"_s));
        QStringList columns;
        for (; !rs.isEOF(); rs.moveNext())
            columns.append(rs.text(u"name"_s));
        QCOMPARE(columns, bankschema::questionColumns());
        // The fixed number catches a column added to both the table and the list, which the
        // comparison above would accept.
        QCOMPARE(columns.size(), 19);
        QVERIFY(columns.contains(u"key"_s));

        // The fixed list is a valid select on the table, column for column.
        QVERIFY2(rs.open(db, bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s)),
                 qPrintable(rs.lastError().text));
        QCOMPARE(rs.columnNames(), bankschema::questionColumns());
    }

    // A bank made from the .sql file with the command-line tool is one the server opens.
    void sqlFileMakesABankWithTheCommandLineTool()
    {
        const QString file = m_dir->filePath(u"obqbpro.mdb"_s);
        QProcess cli;
        // The relative name given to .read is resolved from this folder.
        cli.setWorkingDirectory(QStringLiteral(EXAM_SOURCE_DIR "/server"));
        cli.start(u"sqlcipher"_s, {u"-batch"_s, file});
        QVERIFY(cli.waitForStarted());
        // The key has to be set before the first statement that touches the database. It must
        // match the one QuestionBank uses, since open below receives only the path.
        cli.write("PRAGMA key = 'zq9.tobmare.vuk';\n.read bankschema.sql\n"
                  "INSERT INTO 数据表 (Id, 章, 屏蔽标志, 选取标志) VALUES (7, '01-a', 0, 1);\n");
        // End of input makes the tool exit; otherwise the wait below would time out.
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardError(), QByteArray());

        QuestionBank bank;
        QVERIFY2(bank.open(file), qPrintable(bank.lastError().text));
        QVERIFY(
            bank.rsMain().open(bank.bankCnn(),
                               bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s)));
        // The inserted row has flags 0 and 1, so the filter returns exactly that one.
        QCOMPARE(bank.rsMain().recordCount(), 1);
        QCOMPARE(bank.rsMain().text(u"章"_s), u"01-a"_s);
    }

private:
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_BankSchema)
#include "tst_bankschema.moc"
