/*
 * Holds the bank's layout as text and lists from which the queries and checks are derived.
 * tiFields() feeds the select statement and, split into names, the question table's entry in
 * tables(), which check() walks. createStatements() spells the columns out again, so a column
 * added to tiFields() must be added there too.
 */
#include "server/bankschema.h"

#include "platform/dbconnection.h"

using namespace Qt::StringLiterals;

namespace bankschema {

QString tiFields()
{
    return u"Id,推荐程度,章,节,题型,难度,适用级别,提取次数,所属试卷名,试题标题,试题内容预览,"
           u"试题文件名, key ,添加日期,添加人姓名,屏蔽标志,校验码,答案,选取标志"_s;
}

QStringList questionColumns()
{
    QStringList columns = tiFields().split(u',');
    // tiFields() writes " key " with blanks around it; untrimmed, that name would not match the
    // column key.
    for (QString &column : columns)
        column = column.trimmed();
    return columns;
}

QString selectQuestions(const QString &rest)
{
    QString sql = u"SELECT "_s + tiFields() + u" from 数据表"_s;
    if (!rest.isEmpty())
        sql += u' ' + rest;
    return sql;
}

QList<Table> tables()
{
    // 题型Id and 级别Id are created below but not listed here, so check() does not ask for them.
    return {
        {u"数据表"_s, questionColumns()},
        {u"分类章"_s, {u"章Id"_s, u"章名称"_s}},
        {u"分类节"_s, {u"节Id"_s, u"节名称"_s, u"章名称"_s}},
        {u"分类题型"_s, {u"题型名称"_s}},
        {u"适用级别"_s, {u"级别名称"_s}},
    };
}

// Numbers are INTEGER, names and texts TEXT; 添加日期 holds "yyyy-mm-dd" (a time of day may
// follow after a blank). No column refuses a Null: banks may leave any value out.
QStringList createStatements()
{
    return {
        u"CREATE TABLE 数据表 (\n"
        u"    Id INTEGER PRIMARY KEY,\n"
        u"    推荐程度 INTEGER,\n"
        u"    章 TEXT,\n"
        u"    节 TEXT,\n"
        u"    题型 TEXT,\n"
        u"    难度 INTEGER,\n"
        u"    适用级别 TEXT,\n"
        u"    提取次数 INTEGER,\n"
        u"    所属试卷名 TEXT,\n"
        u"    试题标题 TEXT,\n"
        u"    试题内容预览 TEXT,\n"
        u"    试题文件名 TEXT,\n"
        u"    key TEXT,\n"
        u"    添加日期 TEXT,\n"
        u"    添加人姓名 TEXT,\n"
        u"    屏蔽标志 INTEGER DEFAULT 0,\n"
        u"    校验码 TEXT,\n"
        u"    答案 TEXT,\n"
        u"    选取标志 INTEGER\n"
        u")"_s,
        u"CREATE TABLE 分类章 (\n"
        u"    章Id INTEGER PRIMARY KEY,\n"
        u"    章名称 TEXT\n"
        u")"_s,
        u"CREATE TABLE 分类节 (\n"
        u"    节Id INTEGER PRIMARY KEY,\n"
        u"    节名称 TEXT,\n"
        u"    章名称 TEXT\n"
        u")"_s,
        u"CREATE TABLE 分类题型 (\n"
        u"    题型Id INTEGER PRIMARY KEY,\n"
        u"    题型名称 TEXT\n"
        u")"_s,
        u"CREATE TABLE 适用级别 (\n"
        u"    级别Id INTEGER PRIMARY KEY,\n"
        u"    级别名称 TEXT\n"
        u")"_s,
        u"CREATE INDEX 分类节_章名称 ON 分类节 (章名称)"_s,
    };
}

bool create(DbConnection &connection)
{
    // join() puts separators only between statements, so the last one gets its semicolon here.
    // BEGIN and COMMIT make the tables one transaction.
    return connection.executeScript(u"BEGIN;\n"_s + createStatements().join(u";\n"_s)
                                    + u";\nCOMMIT;"_s);
}

bool check(DbConnection &connection)
{
    // Stops at the first table that fails, so the connection's error is still about that one.
    for (const Table &table : tables()) {
        if (!connection.checkTable(table.name, table.columns))
            return false;
    }
    return true;
}

} // namespace bankschema
