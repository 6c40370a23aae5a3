/*
 * Runs recordsets over a small table q in a database file that is new for each test, covering
 * movement, filters and writing single cells. init() fills the file through one connection and
 * then opens m_db on it, which the tests read through. Where a write or a refusal matters, dump()
 * turns the whole table into text before and after, or a second connection reads the file, so that
 * a change to another cell would be seen.
 */
#include "platform/dbconnection.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString key = u"k-ey"_s;

// Every row and column of q, as text, for comparing whole tables.
QStringList dump(const DbConnection &db)
{
    Recordset rs;
    if (!rs.open(db, u"SELECT * FROM q ORDER BY Id"_s))
        return {u"<failed>"_s};
    QStringList lines;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant v = rs.value(c);
            // Keeps a Null apart from an empty text: the answer is Null in row 3 and empty in row
            // 5.
            cells.append(v.isNull() ? u"<null>"_s : v.toString());
        }
        lines.append(cells.join(u'|'));
    }
    return lines;
}

} // namespace

class tst_Recordset : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_file = m_dir->filePath(u"obqbpro.mdb"_s);
        DbConnection db;
        QVERIFY(db.create(m_file, key));
        QVERIFY(db.executeScript(u"CREATE TABLE q (Id INTEGER PRIMARY KEY, 章 TEXT, 节 TEXT,"
                                 u" 难度 INTEGER, 添加日期 TEXT, 答案 TEXT, 选取标志 INTEGER)"_s));
        // The values are picked for the filters: quotes, the wildcard characters "%", "_" and "*",
        // Nulls, and one date that also has a time.
        const QList<QVariantList> rows = {
            {1, u"01-a"_s, u"03-b"_s, 1, u"2025-01-09"_s, u"A"_s, QVariant()},
            {2, u"01-a"_s, u"03-b\\01-x"_s, 2, u"2025-01-10"_s, u"AC"_s, 1},
            {3, u"01-a"_s, u"03-b\\02-y"_s, 3, u"2025-01-10 17:30:00"_s, QVariant(), 2},
            {4, u"O'Brien"_s, u"50%"_s, 3, u"2026-06-01"_s, u"对"_s, 4},
            {5, u"O'Brien"_s, u"5*"_s, 4, u"2024-12-31"_s, u""_s, 5},
            {6, u"a*"_s, u"a_b"_s, 5, QVariant(), u"错"_s, 1},
            {7, u"abc"_s, QVariant(), 5, u"2025-05-05"_s, u"B"_s, 1},
        };
        for (const QVariantList &row : rows)
            QVERIFY2(db.execute(u"INSERT INTO q VALUES (?, ?, ?, ?, ?, ?, ?)"_s, row),
                     qPrintable(db.lastError().text));
        QVERIFY(m_db.open(m_file, key));
    }
    // Closes the file before the next init() deletes the directory it lies in.
    void cleanup() { m_db.close(); }

    void movesThroughTheRows()
    {
        Recordset rs;
        // The value is bound to the "?", so the quote in it needs no escaping. A recordset with
        // rows opens on the first one.
        QVERIFY(rs.open(m_db, u"SELECT Id FROM q WHERE 章 = ? ORDER BY Id"_s, {u"O'Brien"_s}));
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(!rs.isBOF() && !rs.isEOF());
        QCOMPARE(rs.value(u"id"_s).toInt(), 4);
        rs.moveNext();
        QCOMPARE(rs.value(u"Id"_s).toInt(), 5);
        rs.moveNext();
        QVERIFY(rs.isEOF());
        // Past the last row there is nothing to read: the value is Null, and the reason is left in
        // lastError().
        QVERIFY(rs.value(u"Id"_s).isNull());
        QCOMPARE(rs.lastError().kind, DbError::NoCurrentRow);
        rs.moveNext(); // past the end stays at the end
        QVERIFY(rs.isEOF());
        rs.moveLast();
        QCOMPARE(rs.value(u"Id"_s).toInt(), 5);
        // From the second of two rows the first step reaches the first row and the next one goes
        // before it.
        rs.movePrevious();
        rs.movePrevious();
        QVERIFY(rs.isBOF());
        rs.moveFirst();
        QCOMPARE(rs.position(), 0);
        QCOMPARE(rs.value(u"Id"_s).toInt(), 4);

        QVERIFY(rs.open(m_db, u"SELECT Id FROM q WHERE 章 = ?"_s, {u"nobody"_s}));
        QCOMPARE(rs.recordCount(), 0);
        // Without rows both ends are true at once, and moving does not change that.
        QVERIFY(rs.isBOF() && rs.isEOF());
        rs.moveLast();
        QVERIFY(rs.isBOF() && rs.isEOF());
    }

    void nullReadsAsEmptyText()
    {
        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT * FROM q WHERE Id = ?"_s, {3}));
        QVERIFY(rs.value(u"答案"_s).isNull());
        QCOMPARE(rs.text(u"答案"_s), QString());
        QCOMPARE(rs.text(u"难度"_s), u"3"_s);
        // A column that does not exist gives an invalid value and sets an error, whereas a Null
        // cell is an ordinary result that text() turns into an empty string.
        QVERIFY(!rs.value(u"no such column"_s).isValid());
        QCOMPARE(rs.lastError().kind, DbError::UnknownColumn);
    }

    void refusesStatementsThatWrite()
    {
        Recordset rs;
        const QStringList before = dump(m_db);
        QVERIFY(!rs.open(m_db, u"DELETE FROM q"_s));
        QVERIFY(!rs.isOpen());
        // The statement begins as a harmless query, so looking at its first word is not enough;
        // the second statement must make open() fail before anything is deleted.
        QVERIFY(!rs.open(m_db, u"SELECT * FROM q; DELETE FROM q"_s));
        QCOMPARE(dump(m_db), before);
    }

    // A row holds the name of a filter, and filtersByValue() looks the filter up in its table, so
    // the names must agree in both places.
    void filtersByValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("text") << u"chapter 01-a"_s << QList<int>{1, 2, 3};
        QTest::newRow("quote in value") << u"chapter O'Brien"_s << QList<int>{4, 5};
        // Row 7 has the chapter "abc", which "a*" would match if the star were a wildcard.
        QTest::newRow("star in value is literal") << u"chapter a*"_s << QList<int>{6};
        QTest::newRow("number") << u"difficulty 3"_s << QList<int>{3, 4};
        QTest::newRow("number as text") << u"difficulty '5'"_s << QList<int>{6, 7};
        QTest::newRow("two conditions") << u"chapter O'Brien, difficulty 4"_s << QList<int>{5};
        // Row 2 has that very day and row 3 the same day with a time; both count. Row 1 is one day
        // earlier, row 5 is from 2024, and the Null date in row 6 matches nothing.
        QTest::newRow("date on or after") << u"from 2025-01-10"_s << QList<int>{2, 3, 4, 7};
        // A literal comparison covers the whole value, so "03-b\\01-x" and "03-b\\02-y" in rows 2
        // and 3 do not match.
        QTest::newRow("section literal") << u"section 03-b"_s << QList<int>{1};
        QTest::newRow("section percent literal") << u"section 50%"_s << QList<int>{4};
        QTest::newRow("section star literal") << u"section 5*"_s << QList<int>{5};
        QTest::newRow("section underscore literal") << u"section a_b"_s << QList<int>{6};
        QTest::newRow("section pattern") << u"section pattern 03-b*"_s << QList<int>{1, 2, 3};
        // As a pattern "5*" takes both "50%" and "5*"; the literal form above finds just row 5.
        QTest::newRow("section pattern 5*") << u"section pattern 5*"_s << QList<int>{4, 5};
        // Row 5 has an empty answer. The Null in row 3 is not equal to an empty text.
        QTest::newRow("null matches nothing") << u"empty answer"_s << QList<int>{5};
        QTest::newRow("no match") << u"chapter none"_s << QList<int>{};
        QTest::newRow("no condition") << u"all"_s << QList<int>{1, 2, 3, 4, 5, 6, 7};
    }
    void filtersByValue()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, ids);
        const QHash<QString, RowFilter> filters = {
            {u"chapter 01-a"_s, RowFilter().equals(u"章"_s, u"01-a"_s)},
            {u"chapter O'Brien"_s, RowFilter().equals(u"章"_s, u"O'Brien"_s)},
            {u"chapter a*"_s, RowFilter().equals(u"章"_s, u"a*"_s)},
            {u"difficulty 3"_s, RowFilter().equals(u"难度"_s, 3)},
            {u"difficulty '5'"_s, RowFilter().equals(u"难度"_s, u"5"_s)},
            {u"chapter O'Brien, difficulty 4"_s,
             RowFilter().equals(u"章"_s, u"O'Brien"_s).equals(u"难度"_s, 4)},
            {u"from 2025-01-10"_s, RowFilter().onOrAfter(u"添加日期"_s, QDate(2025, 1, 10))},
            {u"section 03-b"_s, RowFilter().like(u"节"_s, u"03-b"_s)},
            {u"section 50%"_s, RowFilter().like(u"节"_s, u"50%"_s)},
            {u"section 5*"_s, RowFilter().like(u"节"_s, u"5*"_s)},
            {u"section a_b"_s, RowFilter().like(u"节"_s, u"a_b"_s)},
            {u"section pattern 03-b*"_s,
             RowFilter().like(u"节"_s, u"03-b*"_s, RowFilter::Match::Pattern)},
            {u"section pattern 5*"_s, RowFilter().like(u"节"_s, u"5*"_s, RowFilter::Match::Pattern)},
            {u"empty answer"_s, RowFilter().equals(u"答案"_s, u""_s)},
            {u"chapter none"_s, RowFilter().equals(u"章"_s, u"none"_s)},
            {u"all"_s, RowFilter()},
        };
        // An unknown name would otherwise yield an empty filter, which lets all rows through.
        QVERIFY(filters.contains(name));

        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT * FROM q ORDER BY Id"_s));
        QVERIFY2(rs.setFilter(filters.value(name)), qPrintable(rs.lastError().text));
        QCOMPARE(rs.recordCount(), ids.size());
        QList<int> seen;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            seen.append(rs.value(u"Id"_s).toInt());
        QCOMPARE(seen, ids);
        // The loop over the view without moving sees the same rows.
        QList<int> viaIndex;
        // The row number counts within the filtered view: for "difficulty 3", r = 0 is the row
        // with Id 3.
        for (int r = 0; r < rs.recordCount(); ++r)
            viaIndex.append(rs.valueAt(r, rs.columnIndex(u"Id"_s)).toInt());
        QCOMPARE(viaIndex, ids);
    }

    void badFilterKeepsThePreviousOne()
    {
        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT * FROM q"_s));
        QVERIFY(rs.setFilter(RowFilter().equals(u"难度"_s, 3)));
        // The unknown column makes the call fail, and the filter on difficulty 3 stays in force
        // with its two rows, 3 and 4.
        QVERIFY(!rs.setFilter(RowFilter().equals(u"nonsense"_s, 1)));
        QCOMPARE(rs.lastError().kind, DbError::UnknownColumn);
        QCOMPARE(rs.recordCount(), 2);
        rs.clearFilter();
        QCOMPARE(rs.recordCount(), 7);
    }

    void writesOneCellOnly()
    {
        const QStringList before = dump(m_db);
        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT Id, 答案, 选取标志 FROM q ORDER BY Id"_s));
        // Leaves one row and makes it current, so setValue() needs no move before it.
        QVERIFY(rs.setFilter(RowFilter().equals(u"Id"_s, 1)));
        QVERIFY2(rs.setValue(u"选取标志"_s, 2), qPrintable(rs.lastError().text));
        QCOMPARE(rs.value(u"选取标志"_s), QVariant(2LL));

        QStringList expected = before;
        expected[0] = u"1|01-a|03-b|1|2025-01-09|A|2"_s;
        // Saved at once: another connection to the file sees it.
        DbConnection other;
        QVERIFY(other.open(m_file, key));
        QCOMPARE(dump(other), expected);

        // Writing the same value again and then a Null works as well.
        QVERIFY(rs.setValue(u"选取标志"_s, 2));
        QVERIFY(rs.setValue(u"选取标志"_s, QVariant()));
        expected[0] = u"1|01-a|03-b|1|2025-01-09|A|<null>"_s;
        QCOMPARE(dump(other), expected);
    }

    void writeOfARowChangedMeanwhileIsRefused()
    {
        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT Id, 选取标志 FROM q WHERE Id = 2"_s));
        DbConnection other;
        QVERIFY(other.open(m_file, key));
        QVERIFY(other.execute(u"UPDATE q SET 选取标志 = 4 WHERE Id = 2"_s));
        // The recordset read 1, but the file now holds 4, so writing 5 would overwrite a change it
        // has not seen. The refusal leaves both values as they are.
        QVERIFY(!rs.setValue(u"选取标志"_s, 5));
        QCOMPARE(rs.lastError().kind, DbError::RowChanged);
        QCOMPARE(rs.value(u"选取标志"_s), QVariant(1LL));
        Recordset check;
        QVERIFY(check.open(other, u"SELECT 选取标志 FROM q WHERE Id = 2"_s));
        QCOMPARE(check.value(u"选取标志"_s), QVariant(4LL));
    }

    void writeNeedsTheKeyAndATableColumn()
    {
        Recordset rs;
        // The result lacks Id, so there is no telling which table row a cell belongs to.
        QVERIFY(rs.open(m_db, u"SELECT 章, 选取标志, 难度 + 1 AS d FROM q"_s));
        QVERIFY(!rs.setValue(u"选取标志"_s, 1));
        QCOMPARE(rs.lastError().kind, DbError::NotUpdatable);
        // Here the row can be found, but "d" is computed and has no table column to store into.
        QVERIFY(rs.open(m_db, u"SELECT Id, 难度 + 1 AS d FROM q"_s));
        QVERIFY(!rs.setValue(u"d"_s, 1));
        QCOMPARE(rs.lastError().kind, DbError::NotUpdatable);
    }

    void rowsStayAfterTheConnectionCloses()
    {
        Recordset rs;
        QVERIFY(rs.open(m_db, u"SELECT Id, 选取标志 FROM q ORDER BY Id"_s));
        const QStringList before = dump(m_db);
        m_db.close();
        // The rows are held in memory, so reading goes on after the connection is closed.
        QCOMPARE(rs.recordCount(), 7);
        QCOMPARE(rs.value(u"Id"_s).toInt(), 1);
        // The connection went away (or moved to another bank): nothing may be written.
        QVERIFY(!rs.setValue(u"选取标志"_s, 1));
        QCOMPARE(rs.lastError().kind, DbError::NotOpen);
        QVERIFY(m_db.open(m_file, key));
        // Opening the same file again does not revive the link: a recordset may write just while
        // the connection stays open from the time it was read.
        QVERIFY(!rs.setValue(u"选取标志"_s, 1));
        QCOMPARE(dump(m_db), before);
    }

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_file;
    // Declared after m_dir and therefore destroyed before it, so the file is closed before its
    // directory is removed.
    DbConnection m_db;
};

QTEST_GUILESS_MAIN(tst_Recordset)
#include "tst_recordset.moc"
