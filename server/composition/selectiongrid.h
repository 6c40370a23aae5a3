#pragma once

#include <QString>

class Grid;

// The selection grid of the paper settings: the paper definition. Each type has one header row
// (column 1: a blank and the type name) followed by its detail rows (column 1 empty): draw
// column 7 questions from the ids of column 9, each worth column 10 points. Header rows also have
// an empty column 2, which is how the totals and the score commit recognise them.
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

// The text of a detail row's section, difficulty or level that stands for "any".
inline const QString Any = QStringLiteral("<不限>");

// Colours of a header row (&HBBGGRR).
inline constexpr quint32 HeaderTypeColor = 0x993300;
inline constexpr quint32 HeaderCountColor = 0xFF0000;
inline constexpr quint32 HeaderScoreColor = 0x0000FF;

// Lays the grid out empty: the header row only, 11 columns with their titles, widths and
// alignments.
void layOut(Grid &grid);

// The text of a type's header cell (column 1).
QString headerText(const QString &type);
bool isHeaderRow(const Grid &grid, int row);  // column 1 not empty
bool isGroupStart(const Grid &grid, int row); // column 2 empty

// Texts ordered by their Unicode code points.
int compareOrdinal(const QString &a, const QString &b);

struct DetailRow
{
    QString chapter;
    QString section = Any;
    QString difficulty = Any;
    QString level = Any;
    QString matches;
    QString count;
    QString ids; // " 12 57 301 "
};

// Where a new detail row of a type and chapter goes: the type's header row (-1 when the type has
// no group yet) and the row to insert at.
struct RowPlace
{
    int headerRow = -1;
    int insertRow = 0;
};
RowPlace findPlace(const Grid &grid, const QString &type, const QString &chapter);

// The first detail row of the group under headerRow that covers questions the new row would
// cover too; -1 when none does (or when there is no group).
int overlappingRow(const Grid &grid, int headerRow, const DetailRow &row);

// Inserts a header row with the header look at `row`.
void insertHeader(Grid &grid, int row, const QString &type);
// Inserts a detail row at `row`; its score stays empty.
void insertDetail(Grid &grid, int row, const DetailRow &detail);

// The rows of the group that starts at a header row (up to the next header row) that are
// detail rows.
int detailRowsOfGroup(const Grid &grid, int headerRow);

struct Totals
{
    qint32 count = 0;
    qint32 score = 0;
    QString difficulty; // "2.8", or "-"
};
// Writes each group's count into its header's column 7 and returns the paper's totals.
Totals toZongfen(Grid &grid);
// The average difficulty d / n with one decimal, half rounded up; "-" unless both are above 0.
QString averageDifficulty(qint64 difficultySum, qint64 count, bool valid);

} // namespace selectiongrid
