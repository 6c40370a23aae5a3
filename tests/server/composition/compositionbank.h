/*
 * Turns a plain description of a bank into a database that the server code can open. A test fills
 * a CompositionBank, with poolQuestion() as a shortcut for single questions, and
 * makeCompositionBank() writes the lookup tables first and the questions after them, all in one
 * transaction. It returns false as soon as the folder, the database or a statement fails.
 */
#pragma once

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"

#include <QDate>
#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Banks for the paper composition's tests: lookup tables and questions with the columns the
// pool filters read, in a bank folder keyed with the default password.
struct PoolQuestion
{
    // strategyBank() fills this struct by position, so the order of the fields matters: the 1 that
    // ends the entry for id 9 lands in blocked.
    int id = 0;
    QString chapter;
    QString section;
    QString type = QStringLiteral("单选题");
    int difficulty = 1;
    QString level = QStringLiteral("不限");
    QVariant added; // 添加日期: a yyyy-mm-dd text, or invalid for no value
    int blocked = 0;
    QVariant flag = 1; // 选取标志
};

// Leaves the rest at the defaults: difficulty 1, level 不限, no date, not blocked and flag 1.
inline PoolQuestion poolQuestion(int id,
                                 const QString &chapter,
                                 const QString &section = {},
                                 const QString &type = QStringLiteral("单选题"))
{
    PoolQuestion q;
    q.id = id;
    q.chapter = chapter;
    q.section = section;
    q.type = type;
    return q;
}

struct CompositionBank
{
    QStringList chapters;
    QList<QPair<QString, QString>> sections; // 节名称, 章名称 (without its sort prefix)
    // The starting type and level match the defaults of PoolQuestion, so a test that sets just
    // chapters and questions still has lookup rows for them.
    QStringList types{QStringLiteral("单选题")};
    QStringList levels{QStringLiteral("不限")};
    QList<PoolQuestion> questions;
};

inline bool makeCompositionBank(const QString &folder, const CompositionBank &bank)
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db))
        return false;
    // From here ok remembers the first failure: && skips the later statements, COMMIT included.
    bool ok = db.executeScript(QStringLiteral("BEGIN"));
    for (const QString &chapter : bank.chapters)
        ok = ok && db.execute(QStringLiteral("INSERT INTO 分类章 (章名称) VALUES (?)"), {chapter});
    for (const auto &[section, chapter] : bank.sections)
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 分类节 (节名称, 章名称) VALUES (?, ?)"),
                           {section, chapter});
    for (const QString &type : bank.types)
        ok = ok && db.execute(QStringLiteral("INSERT INTO 分类题型 (题型名称) VALUES (?)"), {type});
    for (const QString &level : bank.levels)
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 适用级别 (级别名称) VALUES (?)"), {level});
    for (const PoolQuestion &q : bank.questions) {
        // Bound values let names with quotes, such as those of strategyBank(), arrive unchanged.
        // The file name derives from the id: 100 gives "#q100".
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 节, 题型, 难度, 适用级别, "
                                          "添加日期, 屏蔽标志, 选取标志, 试题文件名, 答案) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {q.id,
                            q.chapter,
                            q.section,
                            q.type,
                            q.difficulty,
                            q.level,
                            q.added,
                            q.blocked,
                            q.flag,
                            QStringLiteral("#q%1").arg(q.id),
                            QStringLiteral("A")});
    }
    return ok && db.executeScript(QStringLiteral("COMMIT"));
}
