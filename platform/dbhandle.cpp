#include "platform/dbhandle.h"

#include <sqlcipher/sqlite3.h>

DbHandle::DbHandle(sqlite3 *db, QString fileName)
    : m_db(db)
    , m_fileName(std::move(fileName))
{}

DbHandle::~DbHandle()
{
    // close_v2 defers the close until every statement is finalised; statements never outlive
    // the call that made them, so the file is closed here.
    sqlite3_close_v2(m_db);
}
