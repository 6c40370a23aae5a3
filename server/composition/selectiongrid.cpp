/*
 * Shows the selection rows in a Grid, one grid row each below the heading, and does not write back
 * to them. The functions that fill rows get their texts through field, which maps a column number
 * to a member of SelectionRow, so a new column needs an entry there, in the Column enum and in
 * kColumns. layOut has to run first, since the others count on its heading row and columns.
 */
#include "server/composition/selectiongrid.h"

#include "platform/grid.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace selectiongrid {
namespace {

struct ColumnLayout
{
    QString title;
    int width;
    Grid::Alignment alignment;
};

// Indexed by column number, so the order here has to match the Column enum. The first column and
// the two id lists have width 0.
const ColumnLayout kColumns[ColumnCount] = {
    {QString(), 0, Grid::AlignGeneral},
    {u"题型"_s, 1200, Grid::AlignLeftCenter},
    {u"章"_s, 1400, Grid::AlignLeftCenter},
    {u"节"_s, 2400, Grid::AlignLeftCenter},
    {u"难度"_s, 800, Grid::AlignCenterCenter},
    {u"适用级别"_s, 800, Grid::AlignCenterCenter},
    {u"可选题数"_s, 800, Grid::AlignCenterCenter},
    {u"选取题数"_s, 800, Grid::AlignCenterCenter},
    {u"IDsSel"_s, 0, Grid::AlignGeneral},
    {u"IDsALL"_s, 0, Grid::AlignGeneral},
    {u"每小题分值"_s, 1300, Grid::AlignCenterCenter},
};

// The cell setters take no position and work on the current cell, so row and column are set first.
// The current cell is left there afterwards.
void setCellLook(Grid &grid, int row, int col, quint32 color, bool centre)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellFontBold(true);
    grid.setCellForeColor(color);
    if (centre)
        grid.setCellAlignment(Grid::AlignCenterCenter);
}

// The row's text in a grid column; nothing for the first column.
const QString *field(const SelectionRow &row, int column)
{
    switch (column) {
    case ColType:
        return &row.type;
    case ColChapter:
        return &row.chapter;
    case ColSection:
        return &row.section;
    case ColDifficulty:
        return &row.difficulty;
    case ColLevel:
        return &row.level;
    case ColMatches:
        return &row.matches;
    case ColCount:
        return &row.count;
    case ColIdsSel:
        return &row.idsSel;
    case ColIdsAll:
        return &row.ids;
    case ColScore:
        return &row.score;
    // cellText turns this null into an empty text. The other results point into row and last no
    // longer than it does.
    default:
        return nullptr;
    }
}

// The leading empty cell stands for column 0; without it each text would land one column too far
// left.
QString rowItem(const SelectionRow &row)
{
    QStringList cells{QString()};
    for (int c = ColType; c < ColumnCount; ++c)
        cells.append(cellText(row, c));
    return cells.join(u'\t');
}

} // namespace

void layOut(Grid &grid)
{
    grid.setRows(1);
    grid.setCols(ColumnCount);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < ColumnCount; ++c) {
        grid.setTextMatrix(0, c, kColumns[c].title);
        grid.setColWidth(c, kColumns[c].width);
        grid.setColAlignment(c, kColumns[c].alignment);
    }
}

// A header's type text starts with a blank, so it is not empty even when the type name is.
bool isHeaderRow(const Grid &grid, int row)
{
    return !grid.textMatrix(row, ColType).isEmpty();
}

QString cellText(const SelectionRow &row, int column)
{
    const QString *text = field(row, column);
    return text ? *text : QString();
}

void insertRow(Grid &grid, int row, const SelectionRow &shown)
{
    grid.addItem(rowItem(shown), row);
    if (!shown.isHeader())
        return;
    setCellLook(grid, row, ColType, HeaderTypeColor, false);
    setCellLook(grid, row, ColCount, HeaderCountColor, true);
    setCellLook(grid, row, ColScore, HeaderScoreColor, true);
}

void appendStrategyRow(Grid &grid, const SelectionRow &shown)
{
    // Read before the grid grows, this is the index of the new last row: the heading and 4 rows
    // give 5.
    const int row = grid.rows();
    grid.setRows(row + 1);
    for (int c = ColType; c < ColumnCount; ++c)
        grid.setTextMatrix(row, c, cellText(shown, c));
    if (!shown.isHeader())
        return;
    setCellLook(grid, row, ColType, HeaderTypeColor, false);
    setCellLook(grid, row, ColCount, HeaderCountColor, true);
}

void showTexts(Grid &grid, const SelectionRows &rows)
{
    // Stops at the shorter side, so surplus rows in the grid or in rows are left alone. Cells that
    // already hold the right text are not written again.
    for (int i = 0; i < rows.size() && gridRow(i) < grid.rows(); ++i) {
        for (int c = ColType; c < ColumnCount; ++c) {
            const QString text = cellText(rows.at(i), c);
            if (grid.textMatrix(gridRow(i), c) != text)
                grid.setTextMatrix(gridRow(i), c, text);
        }
    }
}

} // namespace selectiongrid
