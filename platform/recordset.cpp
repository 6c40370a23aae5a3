/*
 * Runs a read-only query once and copies its result into memory: open() fills m_cells as one flat
 * list, and m_view lists the row numbers that pass the filter. Moves change m_position, an index
 * into m_view, and reads go through m_view to a cell, so filtering never copies or reorders cells.
 * setValue() goes from the current cell to an UPDATE in the database and then back into m_cells.
 * The database handle is held weakly: rows stay readable once it is gone, while writing needs it
 * alive.
 */
#include "platform/recordset.h"

#include "platform/dbconnection.h"
#include "platform/dbhandle.h"
#include "platform/dbstatement.h"

#include <sqlcipher/sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

QString quoteIdentifier(const QString &name)
{
    // Inner quotes are doubled so that the name stays one SQL identifier: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// Texts of one column that repeat from row to row (chapter, section, type, level, date) are
// kept once and shared by every row: that saves most of the memory of a large pool and the
// conversion of each repeat. A column with many distinct texts stops being collected.
class TextDictionary
{
public:
    QVariant value(sqlite3_stmt *stmt, int column)
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        // Asked for after the text, because sqlite3_column_text may convert the cell and the size
        // must be that of the UTF-8 form.
        const int size = sqlite3_column_bytes(stmt, column);
        // The limit counts UTF-8 bytes, not characters: 64 bytes hold 21 Chinese characters of
        // three bytes each. Longer texts are converted each time and never stored.
        if (m_full || size > maxLength)
            return QVariant(QString::fromUtf8(data, size));
        const std::string_view bytes(data, size_t(size));
        // Runs of equal texts (questions entered chapter by chapter) need no look-up.
        if (m_last && m_last->first == bytes)
            return QVariant(m_last->second);
        if (const auto found = m_texts.find(bytes); found != m_texts.end()) {
            m_last = &*found;
            return QVariant(found->second);
        }
        QString text = QString::fromUtf8(data, size);
        if (m_texts.size() >= maxEntries) {
            // Reached by a new text when 4096 are already kept. m_last is reset because the clear
            // destroys the node it points at; texts already handed out live on through QString's
            // shared data.
            m_full = true;
            m_last = nullptr;
            m_texts.clear();
        } else {
            // The key is a copy, since the bytes belong to SQLite and do not outlast the row.
            m_last = &*m_texts.emplace(std::string(bytes), text).first;
        }
        return QVariant(text);
    }

private:
    static constexpr int maxLength = 64;
    static constexpr size_t maxEntries = 4096;

    // Together with std::equal_to<> this lets find() take a string_view, so a look-up builds no
    // std::string.
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Map = std::unordered_map<std::string, QString, Hash, std::equal_to<>>;
    Map m_texts;
    const Map::value_type *m_last = nullptr; // nodes stay where they are as the map grows
    bool m_full = false;
};

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

// Returns false so that callers can report and return in one statement. It is const, with m_error
// mutable, because the const reads report through it too.
bool Recordset::fail(DbError::Kind kind, const QString &text, int code) const
{
    m_error = {kind, code, text};
    return false;
}

// Results are gathered in locals and moved into the members only after the last row, so a failing
// query leaves the recordset closed and empty, not half filled.
bool Recordset::open(const DbConnection &connection, const QString &sql, const QVariantList &params)
{
    close();
    m_error = {};
    const std::shared_ptr<DbHandle> handle = connection.handle();
    if (!handle)
        return fail(DbError::NotOpen, u"数据库没有打开"_s);

    DbStatement statement;
    if (!statement.prepare(handle->db(), sql, params)) {
        m_error = statement.error();
        return false;
    }
    // Checked between prepare and the first step, so a refused statement has not run at all.
    if (!statement.isReadOnly())
        return fail(DbError::StatementFailed, u"记录集只能执行查询语句"_s, SQLITE_MISUSE);

    const int columns = statement.columnCount();
    QStringList names, tables, origins;
    QHash<QString, int> index;
    for (int c = 0; c < columns; ++c) {
        names.append(statement.columnName(c));
        tables.append(statement.columnTable(c));
        origins.append(statement.columnOrigin(c));
        // The first of two equal names wins, as a reader by name expects.
        if (!index.contains(names.last().toCaseFolded()))
            index.insert(names.last().toCaseFolded(), c);
    }

    QList<QVariant> cells;
    // One dictionary per column, needed only while reading; the cells keep the shared texts alive
    // afterwards.
    std::vector<TextDictionary> dictionaries(static_cast<size_t>(columns));
    sqlite3_stmt *stmt = statement.handle();
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // One type read per cell; integers and Nulls, most of a pool's cells, directly.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT:
                cells.append(dictionaries[size_t(c)].value(stmt, c));
                break;
            case SQLITE_INTEGER:
                cells.append(QVariant(qlonglong(sqlite3_column_int64(stmt, c))));
                break;
            case SQLITE_NULL:
                cells.append(QVariant());
                break;
            default:
                cells.append(statement.value(c));
                break;
            }
        }
    }
    // The loop also ends on an error in mid-query; the rows read so far are then dropped with the
    // locals.
    if (rc != SQLITE_DONE) {
        m_error = statement.error();
        return false;
    }

    m_handle = handle;
    m_columns = std::move(names);
    m_tables = std::move(tables);
    m_origins = std::move(origins);
    m_index = std::move(index);
    m_cells = std::move(cells);
    // A statement without columns would otherwise divide by zero.
    const int rows = columns ? int(m_cells.size() / columns) : 0;
    m_view.resize(rows);
    for (int r = 0; r < rows; ++r)
        m_view[r] = r;
    // Position 0 is also used when there are no rows; isBOF() and isEOF() test for an empty view
    // themselves, so both are then true.
    m_position = 0;
    m_open = true;
    return true;
}

// Leaves m_error as it is; open() resets that itself.
void Recordset::close()
{
    m_handle.reset();
    m_open = false;
    m_columns.clear();
    m_tables.clear();
    m_origins.clear();
    m_index.clear();
    m_cells.clear();
    m_view.clear();
    m_filter = {};
    m_position = -1;
}

// Tests every row in m_cells, not just those in the current view, so a new filter replaces the old
// one instead of narrowing it. A row must meet all conditions, and a filter without conditions
// passes every row.
bool Recordset::setFilter(const RowFilter &filter)
{
    m_error = {};
    if (!m_open)
        return fail(DbError::NoCurrentRow, u"记录集没有打开"_s);
    struct Compiled
    {
        RowFilter::Prepared condition;
        int column;
    };
    // All columns are resolved before anything is assigned, so an unknown one returns with view,
    // filter and position unchanged.
    QList<Compiled> compiled;
    for (const RowFilter::Condition &condition : filter.conditions()) {
        const int column = columnIndex(condition.column);
        if (column < 0)
            return fail(DbError::UnknownColumn, u"记录集中没有字段：%1"_s.arg(condition.column));
        compiled.append({RowFilter::Prepared(condition), column});
    }
    const int columns = columnCount();
    const int rows = columns ? int(m_cells.size() / columns) : 0;
    QList<int> view;
    view.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        // With 3 columns, row 2 starts at cell 6.
        const QVariant *row = m_cells.constData() + qsizetype(r) * columns;
        bool passes = true;
        for (const Compiled &c : std::as_const(compiled)) {
            if (!c.condition.matches(row[c.column])) {
                passes = false;
                break;
            }
        }
        if (passes)
            view.append(r);
    }
    m_filter = filter;
    m_view = std::move(view);
    m_position = 0;
    return true;
}

void Recordset::clearFilter()
{
    // This also goes back to the first row, and on a closed recordset it leaves an error in
    // m_error.
    setFilter(RowFilter());
}

void Recordset::moveFirst()
{
    m_position = 0;
}

void Recordset::moveNext()
{
    // Stops one past the last row, which is EOF: with 3 rows the position goes no further than 3.
    // From BOF (-1) it reaches the first row.
    if (m_position < m_view.size())
        ++m_position;
}

void Recordset::movePrevious()
{
    // Stops at -1, which is BOF; from EOF it returns to the last row.
    if (m_position >= 0)
        --m_position;
}

void Recordset::moveLast()
{
    m_position = m_view.size() - 1;
    if (m_view.isEmpty())
        m_position = 0;
}

int Recordset::position() const
{
    return (isBOF() || isEOF()) ? -1 : int(m_position);
}

int Recordset::columnIndex(const QString &name) const
{
    return m_index.value(name.trimmed().toCaseFolded(), -1);
}

// Gives the row number in m_cells, not the position in the view: if rows 2 and 5 pass the filter,
// position 1 gives 5.
int Recordset::currentRow() const
{
    if (!m_open || isBOF() || isEOF())
        return -1;
    return m_view.at(m_position);
}

QVariant Recordset::value(int column) const
{
    // Cleared first, so that lastError() can tell a stored Null from a failed read; both return an
    // invalid QVariant.
    m_error = {};
    const int row = currentRow();
    if (row < 0) {
        fail(DbError::NoCurrentRow, u"没有当前记录"_s);
        return {};
    }
    if (column < 0 || column >= columnCount()) {
        fail(DbError::UnknownColumn, u"字段序号超出范围：%1"_s.arg(column));
        return {};
    }
    return m_cells.at(qsizetype(row) * columnCount() + column);
}

QVariant Recordset::value(const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0) {
        fail(DbError::UnknownColumn, u"记录集中没有字段：%1"_s.arg(column));
        return {};
    }
    return value(index);
}

// A failed read gives the empty text as well, with the reason in lastError().
QString Recordset::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QVariant Recordset::valueAt(int row, int column) const
{
    // Out-of-range indexes give an invalid QVariant and, unlike value(), leave m_error untouched.
    if (row < 0 || row >= m_view.size() || column < 0 || column >= columnCount())
        return {};
    return m_cells.at(qsizetype(m_view.at(row)) * columnCount() + column);
}

bool Recordset::setValue(const QString &column, const QVariant &value)
{
    m_error = {};
    const int row = currentRow();
    if (row < 0)
        return fail(DbError::NoCurrentRow, u"没有当前记录"_s);
    const int index = columnIndex(column);
    if (index < 0)
        return fail(DbError::UnknownColumn, u"记录集中没有字段：%1"_s.arg(column));
    return saveCell(row, index, value);
}

// The UPDATE names the row by its key and the old value, and must change exactly one row. m_cells
// is touched only after the savepoint has been released, so memory and database change together or
// not at all.
bool Recordset::saveCell(int row, int column, const QVariant &value)
{
    // Holding the shared pointer keeps the handle alive until the function returns.
    const std::shared_ptr<DbHandle> handle = m_handle.lock();
    if (!handle)
        return fail(DbError::NotOpen, u"数据库连接已关闭或已切换，记录无法保存"_s);
    sqlite3 *db = handle->db();

    const QString table = m_tables.at(column);
    if (table.isEmpty())
        return fail(DbError::NotUpdatable, u"字段 %1 不是数据表的字段"_s.arg(m_columns.at(column)));

    // The row's key: the table's primary-key columns among those the query read.
    QStringList keyColumns;
    QVariantList keyValues;
    const QByteArray tableName = table.toUtf8();
    for (int c = 0; c < columnCount(); ++c) {
        if (m_tables.at(c) != table)
            continue;
        int primaryKey = 0;
        const QByteArray origin = m_origins.at(c).toUtf8();
        if (sqlite3_table_column_metadata(db,
                                          "main",
                                          tableName.constData(),
                                          origin.constData(),
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          &primaryKey,
                                          nullptr)
                == SQLITE_OK
            && primaryKey && !keyColumns.contains(m_origins.at(c))) {
            keyColumns.append(m_origins.at(c));
            keyValues.append(m_cells.at(qsizetype(row) * columnCount() + c));
        }
    }
    // Part of a compound key is enough to get past here; the count of changed rows below catches a
    // match on several rows.
    if (keyColumns.isEmpty())
        return fail(DbError::NotUpdatable,
                    u"数据表 %1 的主键不在记录集中，记录无法保存"_s.arg(table));

    // The table's own column name is used, so a column read under an alias can still be written.
    const QString target = quoteIdentifier(m_origins.at(column));
    // For key id and column score this becomes "id" = ? AND "score" IS ?. IS also matches an old
    // Null, which = never does.
    QString where;
    for (const QString &key : std::as_const(keyColumns))
        where += quoteIdentifier(key) + u" = ? AND "_s;
    where += target + u" IS ?"_s;
    // The order follows the placeholders: new value, key values, old value.
    QVariantList params{value};
    params += keyValues;
    params.append(m_cells.at(qsizetype(row) * columnCount() + column));

    // In a savepoint, so that a write that would not hit exactly one row changes nothing.
    if (sqlite3_exec(db, "SAVEPOINT recordset_write", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_error = DbStatement::failure(db, sqlite3_errcode(db), u"记录无法保存"_s);
        return false;
    }
    // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE must follow to end
    // it.
    auto rollback = [db] {
        sqlite3_exec(db, "ROLLBACK TO recordset_write", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE recordset_write", nullptr, nullptr, nullptr);
    };
    {
        DbStatement update;
        if (!update.prepare(db,
                            u"UPDATE "_s + quoteIdentifier(table) + u" SET "_s + target
                                + u" = ? WHERE "_s + where,
                            params)) {
            m_error = update.error();
            rollback();
            return false;
        }
        if (update.step() != SQLITE_DONE) {
            m_error = update.error();
            rollback();
            return false;
        }
    }
    // Zero means that the row is gone or its cell no longer holds the value read.
    if (sqlite3_changes(db) != 1) {
        rollback();
        return fail(DbError::RowChanged, u"记录已被删除或已被修改，无法保存"_s);
    }

    // Keep in memory what the database now holds (the column's type may have converted it).
    QVariant stored = value;
    {
        // Searches by key alone, since the old value has been overwritten. Text "5" saved in an
        // INTEGER column comes back as the number 5. If no row is found, as after changing the key
        // itself, the value passed in is kept.
        DbStatement reread;
        QString keyWhere;
        for (const QString &key : std::as_const(keyColumns))
            keyWhere
                += (keyWhere.isEmpty() ? QString() : u" AND "_s) + quoteIdentifier(key) + u" = ?"_s;
        if (reread.prepare(db,
                           u"SELECT "_s + target + u" FROM "_s + quoteIdentifier(table)
                               + u" WHERE "_s + keyWhere,
                           keyValues)
            && reread.step() == SQLITE_ROW)
            stored = reread.value(0);
    }
    if (sqlite3_exec(db, "RELEASE recordset_write", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The error is taken before the rollback, whose own statements would replace it on the
        // connection.
        m_error = DbStatement::failure(db, sqlite3_errcode(db), u"记录无法保存"_s);
        rollback();
        return false;
    }
    // The view is not worked out again, so the row stays current even if its new value no longer
    // passes the filter.
    m_cells[qsizetype(row) * columnCount() + column] = stored;
    return true;
}
