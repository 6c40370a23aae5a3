#pragma once

#include "platform/dbconnection.h"
#include "platform/recordset.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/questionbank.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks for the composition tests: a bank folder with obqbpro.mdb (default password)
// holding questions with the columns the pool filters on, and the pool as the paper settings
// window reads it.
struct PoolQuestion
{
    int id = 0;
    QString chapter;
    QString section;
    QString type;
    int difficulty = 0;
    QString level;
    QString added; // 添加日期, yyyy-mm-dd
    int blocked = 0;
    int flag = 1; // 选取标志
};

inline bool makePoolBank(const QString &folder, const QList<PoolQuestion> &questions)
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db))
        return false;
    for (const PoolQuestion &q : questions) {
        if (!db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 节, 题型, 难度, 适用级别, "
                                       "添加日期, 屏蔽标志, 选取标志) VALUES (?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?)"),
                        {q.id,
                         q.chapter,
                         q.section,
                         q.type,
                         q.difficulty,
                         q.level,
                         q.added,
                         q.blocked,
                         q.flag}))
            return false;
    }
    return true;
}

// Opens the bank of `folder` and reads the pool into rsMain.
inline bool openPool(QuestionBank &bank, const QString &folder)
{
    return bank.open(folder + u'/' + bankschema::fileName())
           && bank.rsMain().open(bank.bankCnn(),
                                 bankschema::selectQuestions(
                                     QStringLiteral("where 屏蔽标志=0 and 选取标志=1")));
}
