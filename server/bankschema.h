#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

// The layout of a question bank: its tables, the columns the server relies on, and the
// statements that make an empty bank. This is the one place that defines them; bankschema.sql
// beside it carries the same statements for bank authors.
namespace bankschema {

// The bank file in the bank folder.
inline QString fileName()
{
    return QStringLiteral("obqbpro.mdb");
}

// The columns every statement on the question table selects, in this order and spelling.
QString tiFields();
// tiFields as a list of column names.
QStringList questionColumns();

// "SELECT <tiFields> from 数据表" followed by a blank and rest (a where and order clause with
// "?" parameters only; never values).
QString selectQuestions(const QString &rest = {});

struct Table
{
    QString name;
    QStringList columns; // the columns the server reads
};
// The five tables of a bank and the columns the server reads from each.
QList<Table> tables();

// The statements that make the tables of an empty bank.
QStringList createStatements();
// Makes the tables on an open, empty database.
bool create(DbConnection &connection);
// Tells whether every table and column the server reads is there (the connection's error says
// which one is missing).
bool check(DbConnection &connection);

} // namespace bankschema
