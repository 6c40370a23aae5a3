#pragma once

#include "platform/dberror.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DbHandle;

// A connection to one encrypted database file, opened with its key. Either it is open on a file
// whose key was accepted, or it is closed: a failed open never leaves a half-open connection
// behind, and it leaves an earlier open connection as it was. The key is handed to the engine
// as bytes, never placed into statement text, and never appears in an error.
class DbConnection
{
public:
    DbConnection();
    ~DbConnection();
    DbConnection(DbConnection &&other) noexcept;
    DbConnection &operator=(DbConnection &&other) noexcept;

    // Opens an existing file. On success an earlier connection is replaced; on failure it stays.
    bool open(const QString &fileName, const QString &key);
    // Makes a new, empty database file keyed with key (the file must not exist yet).
    bool create(const QString &fileName, const QString &key);
    void close();
    bool isOpen() const;
    QString fileName() const;

    const DbError &lastError() const { return m_error; }

    // Tells whether the table exists and has every one of the columns; sets MissingTable or
    // MissingColumn otherwise.
    bool checkTable(const QString &table, const QStringList &columns);
    // Runs one statement that returns no rows (the bank builders' inserts), with bound values.
    bool execute(const QString &sql, const QVariantList &params = {});
    // Runs a script of statements without parameters (a schema).
    bool executeScript(const QString &sql);

    std::shared_ptr<DbHandle> handle() const { return m_handle; }

private:
    bool openFile(const QString &fileName, const QString &key, bool create);
    bool fail(DbError::Kind kind, const QString &text, int code = 0);

    std::shared_ptr<DbHandle> m_handle;
    DbError m_error;
};
