#pragma once

#include <QString>

struct sqlite3;

// One open database file. Owned through a shared pointer by the connection; recordsets keep a
// weak pointer, so a recordset whose connection was closed or switched to another file sees that
// and never writes into the wrong bank.
class DbHandle
{
public:
    DbHandle(sqlite3 *db, QString fileName);
    ~DbHandle();
    DbHandle(const DbHandle &) = delete;
    DbHandle &operator=(const DbHandle &) = delete;

    sqlite3 *db() const { return m_db; }
    const QString &fileName() const { return m_fileName; }

private:
    sqlite3 *m_db;
    QString m_fileName;
};
