/*
 * Checks opening, switching and closing of a QuestionBank against real bank files. makeBank writes
 * a bank with a chosen password and number of questions, and poolQuery selects exactly those rows,
 * so a record count shows which bank is connected. The password comes from the settings store,
 * with a default when none is saved. open and reopen differ on failure: after a failed open the
 * bank is closed, while a failed reopen keeps the previous one.
 */
#include "platform/dbconnection.h"
#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/questionbank.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_QuestionBank : public QObject
{
    Q_OBJECT

    // A bank folder with a bank of `questions` usable rows, keyed with password; `drop` names a
    // table to leave out.
    QString makeBank(const QString &folder,
                     const QString &password,
                     int questions,
                     const QString &drop = {})
    {
        QDir(m_dir->path()).mkpath(folder);
        const QString file = m_dir->filePath(folder + u'/' + bankschema::fileName());
        DbConnection db;
        // The QVERIFY macro returns without a value, which a function returning QString cannot do,
        // so a failed setup aborts the run through qFatal.
        if (!db.create(file, password) || !bankschema::create(db))
            qFatal("cannot make a bank: %s", qPrintable(db.lastError().text));
        if (!drop.isEmpty() && !db.executeScript(u"DROP TABLE \"%1\""_s.arg(drop)))
            qFatal("cannot drop: %s", qPrintable(db.lastError().text));
        // The folder name goes into column 章, so a row read later tells which bank it came from.
        // The two flags, 0 and 1, are the values poolQuery asks for.
        for (int id = 1; id <= questions; ++id)
            db.execute(
                u"INSERT INTO 数据表 (Id, 章, 题型, 屏蔽标志, 选取标志) VALUES (?, ?, ?, 0, 1)"_s,
                {id, folder, u"单选题"_s});
        return file;
    }

    static QString poolQuery()
    {
        return bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s);
    }

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_settings = m_dir->filePath(u"settings"_s);
        // A new settings root for each test means that no saved password is left over, and a bank
        // opens with the default one unless the test saves its own.
        SettingsStore::setRootFolder(m_settings);
    }

    void opensWithThePasswordSetting()
    {
        const QString defaultBank = makeBank(u"a"_s, defaultBankPassword(), 3);
        const QString ownBank = makeBank(u"b"_s, u"o'wn;pass"_s, 2);

        QuestionBank bank;
        QVERIFY2(bank.open(defaultBank), qPrintable(bank.lastError().text));
        QVERIFY(bank.isOpen());
        // The default password is still in use, so the second bank is refused. The first bank,
        // open until now, is closed by the failed attempt.
        QVERIFY(!bank.open(ownBank));
        QCOMPARE(bank.lastError().kind, DbError::WrongKey);
        QVERIFY(!bank.isOpen());

        // The quote and the semicolon would break a password pasted unescaped into an SQL
        // statement or a connection string. Once it is saved, the roles swap: the second bank
        // opens and the first is refused.
        SettingsStore().saveSetting(u"setting"_s, u"mdbpassword"_s, u"o'wn;pass"_s);
        QCOMPARE(bankPassword(), u"o'wn;pass"_s);
        QVERIFY2(bank.open(ownBank), qPrintable(bank.lastError().text));
        QVERIFY(bank.rsMain().open(bank.bankCnn(), poolQuery()));
        QCOMPARE(bank.rsMain().recordCount(), 2);
        QVERIFY(!bank.open(defaultBank));
        QCOMPARE(bank.lastError().kind, DbError::WrongKey);
        // An error text can end up in front of a user, so it must contain neither the password
        // that was tried nor the default.
        QVERIFY(!bank.lastError().text.contains(u"o'wn;pass"_s));
        QVERIFY(!bank.lastError().text.contains(defaultBankPassword()));
    }

    void findsTheFileWithoutRegardToCase()
    {
        makeBank(u"Bank"_s, defaultBankPassword(), 2);
        QuestionBank bank;
        // The folder was made as "Bank" and the file in lower case, while this path uses other
        // cases and backslashes. fileName has to report the spelling found on disk.
        const QString written = m_dir->path() + u"\\bank\\OBQBPRO.MDB"_s;
        QVERIFY2(bank.open(written), qPrintable(bank.lastError().text));
        QCOMPARE(bank.fileName(),
                 QFileInfo(m_dir->filePath(u"Bank/obqbpro.mdb"_s)).absoluteFilePath());
    }

    void passwordIsNeverWritten()
    {
        QuestionBank bank;
        QVERIFY(bank.open(makeBank(u"a"_s, defaultBankPassword(), 1)));
        QVERIFY(!SettingsStore().getSetting(u"setting"_s, u"mdbpassword"_s).size());
        // The walk covers the bank file as well as anything in the settings folder, since both lie
        // under the temporary directory. It looks for the password as plain UTF-8 bytes.
        for (QDirIterator it(m_dir->path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(defaultBankPassword().toUtf8()),
                     qPrintable(file.fileName()));
        }
    }

    void refusesABankWithoutATable_data()
    {
        QTest::addColumn<QString>("table");
        // Rows come from the schema itself, so a table added there is tested without a change
        // here.
        for (const bankschema::Table &table : bankschema::tables())
            QTest::newRow(table.name.toUtf8().constData()) << table.name;
    }
    void refusesABankWithoutATable()
    {
        QFETCH(QString, table);
        QuestionBank bank;
        QVERIFY(!bank.open(makeBank(u"a"_s, defaultBankPassword(), 1, table)));
        QCOMPARE(bank.lastError().kind, DbError::MissingTable);
        QVERIFY(bank.lastError().text.contains(table));
        QVERIFY(!bank.isOpen());
        // This query needs no table, so it can only fail because the connection itself was closed
        // after the refusal.
        QVERIFY(!bank.rsAux().open(bank.bankCnn(), u"SELECT 1"_s));
    }

    void refusesAQuestionTableWithoutAColumn()
    {
        const QString file = m_dir->filePath(u"obqbpro.mdb"_s);
        DbConnection db;
        QVERIFY(db.create(file, defaultBankPassword()));
        QVERIFY(bankschema::create(db));
        QVERIFY(db.executeScript(
            u"DROP TABLE 数据表; CREATE TABLE 数据表 (Id INTEGER PRIMARY KEY, 章 TEXT)"_s));
        // The connection is closed so that the file is released before QuestionBank opens it.
        db.close();
        QuestionBank bank;
        QVERIFY(!bank.open(file));
        QCOMPARE(bank.lastError().kind, DbError::MissingColumn);
        QVERIFY(!bank.isOpen());
    }

    void reopensOnAnotherBank()
    {
        const QString first = makeBank(u"first"_s, defaultBankPassword(), 3);
        const QString second = makeBank(u"second"_s, defaultBankPassword(), 5);
        const QString broken = m_dir->filePath(u"broken.mdb"_s);
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A file of plain filler is reported as WrongKey, the same error as a real bank opened
            // with the wrong password.
            f.write(QByteArray(4096, 'x'));
        }

        QuestionBank bank;
        QVERIFY(bank.open(first));
        QVERIFY(bank.rsMain().open(bank.bankCnn(), poolQuery()));
        // The address is kept to show that reopen does not replace the recordset object, so
        // callers may hold a reference to it across a switch.
        Recordset *pool = &bank.rsMain();

        QVERIFY2(bank.reopen(second), qPrintable(bank.lastError().text));
        QCOMPARE(bank.fileName(), QFileInfo(second).absoluteFilePath());
        // The shared recordsets are the same objects; rows read before keep their values but can
        // no longer be written, since they belong to the other bank.
        QCOMPARE(&bank.rsMain(), pool);
        QCOMPARE(bank.rsMain().recordCount(), 3);
        QVERIFY(!bank.rsMain().setValue(u"选取标志"_s, 4));
        QCOMPARE(bank.rsMain().lastError().kind, DbError::NotOpen);
        QVERIFY(bank.rsMain().open(bank.bankCnn(), poolQuery()));
        QCOMPARE(bank.rsMain().recordCount(), 5);
        QCOMPARE(bank.rsMain().text(u"章"_s), u"second"_s);

        // A failed switch leaves the bank open before as it was.
        QVERIFY(!bank.reopen(broken));
        QCOMPARE(bank.lastError().kind, DbError::WrongKey);
        QVERIFY(!bank.reopen(m_dir->filePath(u"nowhere/obqbpro.mdb"_s)));
        QCOMPARE(bank.lastError().kind, DbError::FileNotFound);
        // Here the file opens with the right password and fails only when its tables are checked.
        // The new bank therefore has to pass every check before the old connection is given up.
        QVERIFY(!bank.reopen(makeBank(u"third"_s, defaultBankPassword(), 1, u"分类节"_s)));
        QCOMPARE(bank.lastError().kind, DbError::MissingTable);
        QVERIFY(bank.isOpen());
        QCOMPARE(bank.fileName(), QFileInfo(second).absoluteFilePath());
        // An unchanged file name would not prove that the connection survived. Reading the five
        // rows of the second bank does.
        QVERIFY(bank.rsAux().open(bank.bankCnn(), poolQuery()));
        QCOMPARE(bank.rsAux().recordCount(), 5);

        bank.close();
        QVERIFY(!bank.isOpen());
        QVERIFY(!bank.rsMain().isOpen());
        QVERIFY(!bank.rsAux().isOpen());
    }

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_settings;
};

QTEST_GUILESS_MAIN(tst_QuestionBank)
#include "tst_questionbank.moc"
