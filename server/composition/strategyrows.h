#pragma once

#include <QString>
#include <QStringList>

class Grid;
class Recordset;

// Applying a composition strategy: its lines become the rows of the selection grid again, each
// detail row with the matches and the id pool of the question pool as it is now.
namespace strategyrows {

struct AddedRow
{
    qint32 count = 0;  // questions the row draws; 0 when the line was dropped
    qint64 points = 0; // count times the score, when the line carries a score field
};

// Turns one detail line of the group of type `curTX` into a detail row appended to the grid.
// The pool gets the line's filter: chapter, type, section (a pattern: "*" and "%" are wildcards,
// a text without them must match in full), difficulty and level, the last three unless the field
// begins with "<", and no date; every value is compared as a value. The line is dropped (nothing
// added) when it has fewer than 5 fields, its chapter begins with "<", its difficulty or its count
// is no whole number of 1 or more, no question matches or the count is more than the matches (at
// most 100).
AddedRow addrow(Grid &flex, Recordset &pool, const QString &str1, const QString &curTX);

struct Totals
{
    qint64 count = 0;
    qint64 points = 0;
};

// Replaces the grid's rows below the heading by the strategy's lines, in their order: a line with
// a TAB is a detail line of the current type (addrow), any other line starts a new type group.
// Each group's total count stands in column 7 of its header, which stays empty when the total is
// 0. Header rows get the header look of the type and count columns. The pool's filter is the same
// afterwards as before: the window's next row is drawn from the window's own choice.
Totals load(Grid &flex, Recordset &pool, const QStringList &lines);

} // namespace strategyrows
