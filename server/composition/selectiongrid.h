#pragma once

#include "server/composition/selectionrows.h"

#include <QString>

class Grid;

// The selection grid of the paper settings: it shows the selection rows, row i of them in grid
// row i + 1 below the heading. Column 1 holds a header row's type cell, columns 2 to 10 the
// row's chapter, section, difficulty, level, matches, count, the two id lists and the score.
namespace selectiongrid {

enum Column : int {
    ColType = 1,
    ColChapter = 2,
    ColSection = 3,
    ColDifficulty = 4,
    ColLevel = 5,
    ColMatches = 6,
    ColCount = 7,
    ColIdsSel = 8,
    ColIdsAll = 9,
    ColScore = 10,
    ColumnCount = 11,
};

// The grid row that shows selection row `index`, and back.
constexpr int gridRow(int index)
{
    return index + 1;
}
constexpr int rowIndex(int gridRow)
{
    return gridRow - 1;
}

using selectionrows::Any;

// Colours of a header row (&HBBGGRR).
inline constexpr quint32 HeaderTypeColor = 0x993300;
inline constexpr quint32 HeaderCountColor = 0xFF0000;
inline constexpr quint32 HeaderScoreColor = 0x0000FF;

// Lays the grid out empty: the header row only, 11 columns with their titles, widths and
// alignments.
void layOut(Grid &grid);

bool isHeaderRow(const Grid &grid, int row); // column 1 not empty

// The text of a row's cell in a grid column.
QString cellText(const SelectionRow &row, int column);

// Inserts a row the examiner added at grid row `row`: a header row with the header look of its
// type, count and score columns.
void insertRow(Grid &grid, int row, const SelectionRow &shown);
// Appends a row of an applied strategy: a header row with the header look of its type and count
// columns only.
void appendStrategyRow(Grid &grid, const SelectionRow &shown);
// Brings the texts of the grid's rows to those of `rows` (as many rows as the grid shows).
void showTexts(Grid &grid, const SelectionRows &rows);

} // namespace selectiongrid
