#pragma once

#include "platform/dberror.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with its parameters bound, finalised when it goes out of scope.
// Parameters are positional ("?"); values are always bound, never pasted into the text. A text
// that holds more than one statement is refused, so nothing can ride along behind the first.
class DbStatement
{
public:
    DbStatement() = default;
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    bool prepare(sqlite3 *db, const QString &sql, const QVariantList &params);
    // SQLITE_ROW, SQLITE_DONE or an error code; on an error error() says what failed.
    int step();

    bool isReadOnly() const;
    int columnCount() const;
    QString columnName(int column) const;
    // The table and column a result column reads, empty for an expression.
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    QVariant value(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }
    const DbError &error() const { return m_error; }

    // The engine's error of the last call on db, as a statement failure.
    static DbError failure(sqlite3 *db, int code, const QString &what);

private:
    bool bind(int index, const QVariant &value);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    DbError m_error;
};
