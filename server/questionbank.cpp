#include "server/questionbank.h"

#include "server/bankpassword.h"
#include "server/bankschema.h"

#include "platform/nativepath.h"

bool QuestionBank::openInto(DbConnection &connection, const QString &mdbFile)
{
    m_error = {};
    // The password is read at every open, so a changed setting takes effect on the next one.
    // mdbFile is written as the program writes paths ("\" separators, any letter case).
    if (!connection.open(nativepath::resolve(mdbFile), bankPassword())
        || !bankschema::check(connection)) {
        m_error = connection.lastError();
        connection.close();
        return false;
    }
    return true;
}

bool QuestionBank::open(const QString &mdbFile)
{
    close();
    return openInto(m_connection, mdbFile);
}

bool QuestionBank::reopen(const QString &mdbFile)
{
    DbConnection next;
    if (!openInto(next, mdbFile))
        return false;
    m_connection = std::move(next);
    return true;
}

void QuestionBank::close()
{
    m_main.close();
    m_aux.close();
    m_connection.close();
}
