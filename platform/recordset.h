#pragma once

#include "platform/dberror.h"
#include "platform/rowfilter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DbConnection;
class DbHandle;

// The rows of one query, read into memory at once (a client-side cursor): filtered, counted and
// walked without going back to the database. The current filter decides which rows the count,
// the moves and the reads see. One column of the current row can be written; the write goes to
// the database at once, by the row's key, and only if the stored value is still the one read.
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs a query with bound parameters and keeps its rows; an earlier content is dropped.
    // Statements that would change the database are refused.
    bool open(const DbConnection &connection, const QString &sql, const QVariantList &params = {});
    void close();
    bool isOpen() const { return m_open; }

    // Replaces the current filter; the current row becomes the first row that passes it. An
    // unknown column leaves the previous filter in place.
    bool setFilter(const RowFilter &filter);
    void clearFilter(); // the tests use it; the programs open a new recordset instead
    const RowFilter &filter() const { return m_filter; }

    // Rows that pass the current filter (all rows without one).
    int recordCount() const { return int(m_view.size()); }
    void moveFirst();
    void moveNext();
    // The backward moves: only the tests use them now; kept beside the forward ones.
    void movePrevious();
    void moveLast();
    bool isEOF() const { return m_view.isEmpty() || m_position >= m_view.size(); }
    bool isBOF() const { return m_view.isEmpty() || m_position < 0; }
    // Position of the current row among the rows that pass the filter, from 0; -1 at BOF or EOF.
    int position() const;

    int columnCount() const { return int(m_columns.size()); }
    QStringList columnNames() const { return m_columns; }
    // Column names are found without regard to letter case; -1 when there is none.
    int columnIndex(const QString &name) const;

    // The current row's value; a Null is an invalid QVariant.
    QVariant value(const QString &column) const;
    QVariant value(int column) const;
    // The current row's value as text; a Null reads as the empty text.
    QString text(const QString &column) const;
    // A value of row `row` of those that pass the filter, without moving (for whole-view loops).
    QVariant valueAt(int row, int column) const;

    // Writes one column of the current row and saves it to the database at once.
    bool setValue(const QString &column, const QVariant &value);

    const DbError &lastError() const { return m_error; }

private:
    bool fail(DbError::Kind kind, const QString &text, int code = 0) const;
    int currentRow() const;
    bool saveCell(int row, int column, const QVariant &value);

    std::weak_ptr<DbHandle> m_handle;
    bool m_open = false;
    QStringList m_columns;
    QStringList m_tables;  // the table each column reads, empty for an expression
    QStringList m_origins; // the table's column name
    QHash<QString, int> m_index;
    QList<QVariant> m_cells; // row after row
    QList<int> m_view;       // rows that pass the filter, in query order
    RowFilter m_filter;
    qsizetype m_position = -1;
    mutable DbError m_error;
};
