/*
 * Builds the two inputs of a paper-file test: a question bank written to a folder, and the
 * selection rows that draw from it. makePaperBank turns its questions into test-bank rows, while
 * addTypeRow and addDetailRow append to a SelectionRows in call order, so a header goes in before
 * its details.
 */
#pragma once

#include "server/composition/selectionrows.h"
#include "tests/server/testbank.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks (made by the test-bank builder) and selection rows for the paper-file tests.
struct BankQuestion
{
    qint64 id = 0;
    QString type;
    // Same chapter as addDetailRow writes, so a question left at its defaults agrees with those
    // rows.
    QVariant chapter = QStringLiteral("01-第一章");
    QVariant section;
    QVariant level = 1;
    QVariant source;
    QVariant fileName;
    QVariant answer;
};

inline bool makePaperBank(const QString &folder, const QList<BankQuestion> &questions)
{
    QList<TestQuestion> rows;
    for (const BankQuestion &q : questions) {
        TestQuestion row{q.id, q.type, q.answer, q.fileName, 0, 1};
        row.chapter = q.chapter;
        row.section = q.section;
        row.difficulty = q.level;
        row.source = q.source;
        rows.append(row);
    }
    return makeTestBank(folder, rows);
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
    // Without an explicit text the match count is the pool size; pass `matches` to make the two
    // disagree.
    row.matches = matches.isEmpty() ? QString::number(pool.size()) : matches;
    row.count = count;
    // The leading space puts a space on both sides of each id; an empty pool leaves a single
    // space.
    row.ids = QStringLiteral(" ");
    for (qint64 id : pool)
        row.ids += QString::number(id) + u' ';
    row.score = score;
    rows.append(row);
}

// Both ends are included; first greater than last gives an empty list.
inline QList<qint64> idRange(qint64 first, qint64 last)
{
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}
