/*
 * Exercises a keyed database connection against real files: opening, refusing, replacing, checking
 * tables and running statements. init() gives each run a fresh folder, makeDatabase() puts a
 * one-row database there, and a second DbConnection then works on it by path. rowCount() is the
 * probe for whether a connection really serves data.
 */
#include "platform/dbconnection.h"
#include "platform/recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_DbConnection : public QObject
{
    Q_OBJECT

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A keyed database file with one table of one row.
    QString makeDatabase(const QString &name, const QString &key)
    {
        DbConnection db;
        // A failed setup ends the process through qFatal(): QVERIFY returns without a value, which
        // a function returning QString cannot do.
        if (!db.create(path(name), key))
            qFatal("cannot create %s", qPrintable(db.lastError().text));
        if (!db.executeScript(u"CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                              u"INSERT INTO t VALUES (1, 'one');"_s))
            qFatal("cannot fill %s", qPrintable(db.lastError().text));
        return path(name);
    }

    // Returns -1 when the query does not open, which is how the callers prove that a connection
    // serves no data.
    static int rowCount(const DbConnection &db)
    {
        Recordset rs;
        if (!rs.open(db, u"SELECT * FROM t"_s))
            return -1;
        return rs.recordCount();
    }

private slots:
    void init()
    {
        // Runs before each test function and each data row. Replacing the object removes the
        // previous folder, so the same file names can be created again; create() would refuse a
        // leftover bank.db.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void opensWithTheRightKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << u"zq9.tobmare.vuk"_s;
        // Quotes and statement characters in a key are only bytes of the key.
        QTest::newRow("quotes") << u"a'b\"c;--"_s;
        QTest::newRow("chinese") << u"密码 口令"_s;
    }
    void opensWithTheRightKey()
    {
        QFETCH(QString, key);
        const QString file = makeDatabase(u"bank.db"_s, key);
        DbConnection db;
        QVERIFY2(db.open(file, key), qPrintable(db.lastError().text));
        QVERIFY(db.isOpen());
        QCOMPARE(db.lastError().kind, DbError::None);
        QCOMPARE(rowCount(db), 1);
        // A file made with a key is encrypted: its header is no plain database header.
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // An unencrypted SQLite file begins with this text and a zero byte, 16 bytes together.
        QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
    }

    void refusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("wrong key") << u"wrongkey"_s << int(DbError::WrongKey);
        QTest::newRow("no file") << u"missing"_s << int(DbError::FileNotFound);
        QTest::newRow("folder") << u"folder"_s << int(DbError::CannotOpen);
        QTest::newRow("empty file") << u"empty"_s << int(DbError::NotADatabase);
        QTest::newRow("text file") << u"text"_s << int(DbError::NotADatabase);
        QTest::newRow("unencrypted database") << u"plain"_s << int(DbError::NotEncrypted);
    }
    void refusesWhatItCannotOpen()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        const QString key = u"secret-key"_s;
        // The kind doubles as the file name. "missing" has no branch below, so its path stays
        // absent, while the two rows that need a database replace the path with the one
        // makeDatabase() returns.
        QString file = path(kind);
        if (kind == u"wrongkey"_s) {
            file = makeDatabase(u"bank.db"_s, u"another key"_s);
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir(m_dir->path()).mkdir(kind));
        } else if (kind == u"empty"_s || kind == u"text"_s) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == u"text"_s)
                f.write("Standard Jet DB\nthis is not a bank\n");
        } else if (kind == u"plain"_s) {
            // An empty key makes create() produce an unencrypted file, which open() must tell
            // apart from a wrong key.
            file = makeDatabase(u"plain.db"_s, QString());
        }
        // The bytes are taken before the attempt, so that a change made by open() would show. The
        // missing file and the folder have no contents and give a null array, which skips the
        // comparison at the end.
        const QByteArray before = QFile::exists(file) && QFileInfo(file).isFile()
                                      ? [&] {
                                            QFile f(file);
                                            f.open(QIODevice::ReadOnly);
                                            return f.readAll();
                                        }()
                                      : QByteArray();

        DbConnection db;
        QVERIFY(!db.open(file, key));
        QVERIFY(!db.isOpen());
        QCOMPARE(int(db.lastError().kind), expected);
        QVERIFY(!db.lastError().text.isEmpty());
        // The message may end up on screen or in a log, so the key must not appear in it.
        QVERIFY(!db.lastError().text.contains(key));
        QCOMPARE(rowCount(db), -1);
        // Nothing was written into the file that did not open.
        if (!before.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void failedOpenKeepsTheOpenConnection()
    {
        const QString first = makeDatabase(u"first.db"_s, u"k1"_s);
        const QString second = makeDatabase(u"second.db"_s, u"k2"_s);
        DbConnection db;
        QVERIFY(db.open(first, u"k1"_s));
        // The key of the first file does not fit the second. The failure is reported, yet the
        // connection stays on the first file, so isOpen() alone does not tell whether the latest
        // open() worked.
        QVERIFY(!db.open(second, u"k1"_s));
        QCOMPARE(db.lastError().kind, DbError::WrongKey);
        QVERIFY(db.isOpen());
        QCOMPARE(db.fileName(), QFileInfo(first).absoluteFilePath());
        // A successful open() replaces the current connection without a close() in between.
        QVERIFY(db.open(second, u"k2"_s));
        QCOMPARE(db.fileName(), QFileInfo(second).absoluteFilePath());
        db.close();
        QVERIFY(!db.isOpen());
        QCOMPARE(rowCount(db), -1);
    }

    void checkTableNamesWhatIsMissing()
    {
        DbConnection db;
        QVERIFY(db.open(makeDatabase(u"bank.db"_s, u"k"_s), u"k"_s));
        // Column names match regardless of case: "NAME" finds the column "name".
        QVERIFY(db.checkTable(u"t"_s, {u"id"_s, u"NAME"_s}));
        QVERIFY(!db.checkTable(u"数据表"_s, {u"Id"_s}));
        QCOMPARE(db.lastError().kind, DbError::MissingTable);
        QVERIFY(db.lastError().text.contains(u"数据表"_s));
        // "id" exists, so the error has to name the second column and not just the table.
        QVERIFY(!db.checkTable(u"t"_s, {u"id"_s, u"选取标志"_s}));
        QCOMPARE(db.lastError().kind, DbError::MissingColumn);
        QVERIFY(db.lastError().text.contains(u"选取标志"_s));
    }

    void runsOneStatementOnly()
    {
        DbConnection db;
        QVERIFY(db.open(makeDatabase(u"bank.db"_s, u"k"_s), u"k"_s));
        // execute() refuses a string with two statements, unlike executeScript(), which
        // makeDatabase() uses for exactly that.
        QVERIFY(!db.execute(u"UPDATE t SET name = 'x'; DROP TABLE t"_s));
        QCOMPARE(db.lastError().kind, DbError::StatementFailed);
        // The semicolon is harmless inside a bound value: it is stored as text and never parsed as
        // SQL. Reading it back from t also shows that the table is still there.
        QVERIFY(db.execute(u"UPDATE t SET name = ? WHERE id = ?"_s, {u"it's; DROP TABLE t"_s, 1}));
        Recordset rs;
        QVERIFY(rs.open(db, u"SELECT name FROM t"_s));
        QCOMPARE(rs.text(u"name"_s), u"it's; DROP TABLE t"_s);
        // A wrong number of parameters is an error, not a Null.
        QVERIFY(!db.execute(u"UPDATE t SET name = ? WHERE id = ?"_s, {u"x"_s}));
    }

    void createRefusesAnExistingFile()
    {
        const QString file = makeDatabase(u"bank.db"_s, u"k"_s);
        DbConnection db;
        // Refusal must leave the file as it was: the old key still opens it below and its row is
        // still there.
        QVERIFY(!db.create(file, u"k"_s));
        QVERIFY(!db.isOpen());
        QVERIFY(db.open(file, u"k"_s));
        QCOMPARE(rowCount(db), 1);
    }

private:
    // Empty until init() has run. path() dereferences it unchecked, so the helpers may be called
    // only from within a test function.
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_DbConnection)
#include "tst_dbconnection.moc"
