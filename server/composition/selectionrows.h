#pragma once

#include <QList>
#include <QString>

// The selection rows of the paper settings: the paper definition. Each question type has one
// header row followed by its detail rows: draw `count` questions from the ids `ids`, each worth
// `score` points. The selection grid shows them, one grid row per row below its heading.
struct SelectionRow
{
    // A header row's type cell (a blank and the type name); empty on a detail row.
    QString type;
    QString chapter;
    QString section;
    QString difficulty;
    QString level;
    QString matches;
    // A header row: its group's total (empty until the totals are counted).
    QString count;
    QString idsSel;
    QString ids; // " 12 57 301 "
    // A header row: the score last given to the whole group.
    QString score;

    bool isHeader() const { return !type.isEmpty(); }
    // Header rows have no chapter: that is how the totals and the score commit find a group.
    bool isGroupStart() const { return chapter.isEmpty(); }
    bool operator==(const SelectionRow &) const = default;
};
using SelectionRows = QList<SelectionRow>;

namespace selectionrows {

// The text of a detail row's section, difficulty or level that stands for "any".
inline const QString Any = QStringLiteral("<不限>");

// The type cell of a type's header row.
QString headerText(const QString &type);
SelectionRow header(const QString &type);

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
SelectionRow detail(const DetailRow &row);

// Where a new detail row of a type and chapter goes: the index of the type's header row (-1 when
// the type has no group yet) and the index to insert at.
struct RowPlace
{
    int headerRow = -1;
    int insertRow = 0;
};
RowPlace findPlace(const SelectionRows &rows, const QString &type, const QString &chapter);

// The first detail row of the group under headerRow that covers questions the new row would
// cover too; -1 when none does (or when there is no group).
int overlappingRow(const SelectionRows &rows, int headerRow, const DetailRow &row);

// The detail rows of the group that starts at a header row (up to the next header row).
int detailRowsOfGroup(const SelectionRows &rows, int headerRow);

// Gives the row the score; a group's header row gives it to every row of its group as well.
void setScore(SelectionRows &rows, int index, const QString &score);

struct Totals
{
    qint32 count = 0;
    qint32 score = 0;
    QString difficulty = QStringLiteral("0"); // "2.8", or "-"
};
// Writes each group's count into its header row and returns the paper's totals.
Totals toZongfen(SelectionRows &rows);
// The average difficulty d / n with one decimal, half rounded up; "-" unless both are above 0.
QString averageDifficulty(qint64 difficultySum, qint64 count, bool valid);

} // namespace selectionrows
