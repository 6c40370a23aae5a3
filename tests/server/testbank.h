#pragma once

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks made by the server's tests: a bank folder with obqbpro.mdb keyed with the
// default password and an empty tkdata.
struct TestQuestion
{
    int id = 0;
    QString type;
    QVariant answer;
    QVariant fileName;
    int blocked = 0;
    QVariant flag; // 选取标志; invalid = no value
};

inline bool makeTestBank(const QString &folder, const QList<TestQuestion> &questions = {})
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db))
        return false;
    for (const TestQuestion &q : questions) {
        if (!db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 题型, 答案, 试题文件名, "
                                       "屏蔽标志, 选取标志) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {q.id,
                         QStringLiteral("01-第一章"),
                         q.type,
                         q.answer,
                         q.fileName,
                         q.blocked,
                         q.flag}))
            return false;
    }
    return true;
}
