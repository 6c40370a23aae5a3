#pragma once

#include "server/composition/selectionrows.h"

#include <QStringList>

// Selection rows written as the grid shows them: TAB-separated cells, the grid's unused first
// column first, then type, chapter, section, difficulty, level, matches, count, the two id
// lists and the score.
inline SelectionRow selectionRow(const QString &cells)
{
    QStringList c = cells.split(u'\t');
    while (c.size() < 11)
        c.append(QString());
    SelectionRow row;
    row.type = c.at(1);
    row.chapter = c.at(2);
    row.section = c.at(3);
    row.difficulty = c.at(4);
    row.level = c.at(5);
    row.matches = c.at(6);
    row.count = c.at(7);
    row.idsSel = c.at(8);
    row.ids = c.at(9);
    row.score = c.at(10);
    return row;
}

inline SelectionRows selectionRows(const QStringList &rows)
{
    SelectionRows shown;
    for (const QString &cells : rows)
        shown.append(selectionRow(cells));
    return shown;
}
