#pragma once

#include "platform/dbconnection.h"
#include "platform/dberror.h"
#include "platform/recordset.h"

#include <QString>

// The question bank the server works on, for the life of the process: the one connection
// bankCnn and the two shared recordsets, rsMain (the pool of the paper settings) and rsAux (the
// lookups). The recordsets stay the same objects across a switch to another bank.
class QuestionBank
{
public:
    QuestionBank() = default;
    QuestionBank(const QuestionBank &) = delete;
    QuestionBank &operator=(const QuestionBank &) = delete;

    // Opens the bank file with the bank password. The path may be written with "\" separators
    // and in any letter case (the bank folder followed by "obqbpro.mdb"). A file that does not open,
    // or lacks a table or column the server reads, leaves the bank closed and lastError() says why.
    bool open(const QString &mdbFile);
    // Switches to another bank file. On failure the bank open before stays open and unchanged,
    // so the caller can keep its bank folder; lastError() says why.
    bool reopen(const QString &mdbFile);
    // Closes both recordsets and the connection.
    void close();
    bool isOpen() const { return m_connection.isOpen(); }
    QString fileName() const { return m_connection.fileName(); }

    DbConnection &bankCnn() { return m_connection; }
    Recordset &rsMain() { return m_main; }
    Recordset &rsAux() { return m_aux; }

    const DbError &lastError() const { return m_error; }

private:
    bool openInto(DbConnection &connection, const QString &mdbFile);

    DbConnection m_connection;
    Recordset m_main;
    Recordset m_aux;
    DbError m_error;
};
