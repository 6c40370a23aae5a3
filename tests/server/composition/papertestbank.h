#pragma once

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/composition/selectionrows.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks and selection rows for the paper-file tests.
struct BankQuestion
{
    qint64 id = 0;
    QString type;
    QVariant chapter = QStringLiteral("01-第一章");
    QVariant section;
    QVariant level = 1;
    QVariant source;
    QVariant fileName;
    QVariant answer;
};

inline bool makePaperBank(const QString &folder, const QList<BankQuestion> &questions)
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db) || !db.execute(QStringLiteral("BEGIN")))
        return false;
    for (const BankQuestion &q : questions) {
        if (!db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 节, 题型, 难度, 所属试卷名, "
                                       "试题文件名, 答案, 屏蔽标志, 选取标志) VALUES (?, ?, ?, "
                                       "?, ?, ?, ?, ?, 0, 1)"),
                        {q.id, q.chapter, q.section, q.type, q.level, q.source, q.fileName, q.answer}))
            return false;
    }
    return db.execute(QStringLiteral("COMMIT"));
}

inline void addTypeRow(SelectionRows &rows, const QString &type, const QString &count = {})
{
    SelectionRow row = selectionrows::header(type);
    row.count = count;
    rows.append(row);
}

// A detail row drawing `count` of the ids in `pool` (written " 1 2 3 "), each worth `score`.
inline void addDetailRow(SelectionRows &rows,
                         const QList<qint64> &pool,
                         const QString &count,
                         const QString &score,
                         const QString &matches = {})
{
    SelectionRow row;
    row.chapter = QStringLiteral("01-第一章");
    row.section = selectionrows::Any;
    row.difficulty = selectionrows::Any;
    row.level = selectionrows::Any;
    row.matches = matches.isEmpty() ? QString::number(pool.size()) : matches;
    row.count = count;
    row.ids = QStringLiteral(" ");
    for (qint64 id : pool)
        row.ids += QString::number(id) + u' ';
    row.score = score;
    rows.append(row);
}

inline QList<qint64> idRange(qint64 first, qint64 last)
{
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}
