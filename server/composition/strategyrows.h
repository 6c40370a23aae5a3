#pragma once

#include "server/composition/selectionrows.h"

#include <QString>
#include <QStringList>

#include <optional>

class Recordset;

// Applying a composition strategy: its lines become selection rows again, each detail row with
// the matches and the id pool of the question pool as it is now.
namespace strategyrows {

struct AddedRow
{
    qint32 count = 0;  // questions the row draws; 0 when the line was dropped
    qint64 points = 0; // count times the score, when the line carries a score field
    std::optional<SelectionRow> row;
};

// Turns one detail line of the group of type `curTX` into a detail row.
// The pool gets the line's filter: chapter, type, section (a pattern: "*" and "%" are wildcards,
// a text without them must match in full), difficulty and level, the last three unless the field
// begins with "<", and no date; every value is compared as a value. The line is dropped (no row) when
// it has fewer than 5 fields, its chapter begins with "<", its difficulty or its count is no whole
// number of 1 or more, no question matches or the count is more than the matches (at most 100).
AddedRow addrow(Recordset &pool, const QString &str1, const QString &curTX);

struct Loaded
{
    SelectionRows rows;
    qint64 count = 0;
    qint64 points = 0;
};

// The rows of the strategy's lines, in their order: a line with a TAB is a detail line of the
// current type (addrow), any other line starts a new type group with itself as the type cell.
// Each group's total count stands in its header row, which stays empty when the total is 0. The
// pool's filter is the same afterwards as before: the window's next row is drawn from the
// window's own choice.
Loaded load(Recordset &pool, const QStringList &lines);

} // namespace strategyrows
