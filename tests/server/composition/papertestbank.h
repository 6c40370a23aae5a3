/*
 * Prepares the two inputs of the paper-file tests: a bank filled from a list of questions, and a
 * selection grid filled cell by cell. For the grid, prepareSelectionGrid() comes first because it
 * sets the columns and the heading; addTypeRow() and addDetailRow() then append at the bottom, so
 * the order of the calls is the order of the rows. idRange() makes the id lists for longer pools.
 */
#pragma once

#include "platform/dbconnection.h"
#include "platform/grid.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks and selection grids for the paper-file tests.
struct BankQuestion
{
    qint64 id = 0;
    QString type;
    QVariant chapter = QStringLiteral("01-第一章");
    QVariant section;
    // Goes into the column 难度; 适用级别 is not written by makePaperBank().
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
        // The fixed 0 and 1 mark the question as not blocked and selectable, which is what the
        // filter in poolbank.h asks for. A failed insert returns before COMMIT.
        if (!db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 节, 题型, 难度, 所属试卷名, "
                                       "试题文件名, 答案, 屏蔽标志, 选取标志) VALUES (?, ?, ?, "
                                       "?, ?, ?, ?, ?, 0, 1)"),
                        {q.id, q.chapter, q.section, q.type, q.level, q.source, q.fileName, q.answer}))
            return false;
    }
    return db.execute(QStringLiteral("COMMIT"));
}

// The selection grid of the paper settings: 11 columns, row 0 the heading, then type header
// rows (column 1 = blank + type) and detail rows.
inline void prepareSelectionGrid(Grid &flex)
{
    flex.setCols(11);
    // Keeps the heading alone, so the first row appended becomes row 1.
    flex.setRows(1);
    const QStringList headings{QString(),
                               QStringLiteral("题型"),
                               QStringLiteral("章"),
                               QStringLiteral("节"),
                               QStringLiteral("难度"),
                               QStringLiteral("适用级别"),
                               QStringLiteral("可选题数"),
                               QStringLiteral("选取题数"),
                               QStringLiteral("IDsSel"),
                               QStringLiteral("IDsALL"),
                               QStringLiteral("每小题分值")};
    for (int col = 0; col < headings.size(); ++col)
        flex.setTextMatrix(0, col, headings.at(col));
}

inline void addTypeRow(Grid &flex, const QString &type, const QString &count = {})
{
    // The old row count is the index of the new row: with just the heading, rows() is 1, the grid
    // grows to 2 and row 1 is filled.
    const int row = flex.rows();
    flex.setRows(row + 1);
    flex.setTextMatrix(row, 1, u' ' + type);
    flex.setTextMatrix(row, 7, count);
}

// A detail row drawing `count` of the ids in `pool` (written " 1 2 3 "), each worth `score`.
inline void addDetailRow(Grid &flex,
                         const QList<qint64> &pool,
                         const QString &count,
                         const QString &score,
                         const QString &matches = {})
{
    // Starting with a blank and adding one after each id puts every id between two blanks; an
    // empty pool gives a single blank.
    QString ids = QStringLiteral(" ");
    for (qint64 id : pool)
        ids += QString::number(id) + u' ';
    const int row = flex.rows();
    flex.setRows(row + 1);
    flex.setTextMatrix(row, 2, QStringLiteral("01-第一章"));
    flex.setTextMatrix(row, 3, QStringLiteral("<不限>"));
    flex.setTextMatrix(row, 4, QStringLiteral("<不限>"));
    flex.setTextMatrix(row, 5, QStringLiteral("<不限>"));
    // Passing `matches` lets the stated number of matches differ from the pool's real size.
    flex.setTextMatrix(row, 6, matches.isEmpty() ? QString::number(pool.size()) : matches);
    flex.setTextMatrix(row, 7, count);
    // Column 8, IDsSel, is left unset: the row names the ids to draw from, not the ones drawn.
    flex.setTextMatrix(row, 9, ids);
    flex.setTextMatrix(row, 10, score);
}

// Both ends are included: 3 and 5 give 3, 4, 5. If first is greater than last the list is empty.
inline QList<qint64> idRange(qint64 first, qint64 last)
{
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}
