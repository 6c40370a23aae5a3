#include "server/flextools.h"

#include "common/tolong.h"
#include "platform/grid.h"

using namespace Qt::StringLiterals;

namespace {

// The first column whose right edge lies beyond x; 0 when x lies right of every column.
int columnAt(const Grid &grid, double x)
{
    for (int c = 0; c < grid.cols(); ++c) {
        // The comparison is strict, so a point exactly on a right edge belongs to the next column.
        if (grid.colPos(c) + grid.colWidth(c) > x)
            return c;
    }
    return 0;
}

Grid::Sort order(int col, bool ascending)
{
    if (col == FlexTools::NumericColumn)
        return ascending ? Grid::SortNumericAscending : Grid::SortNumericDescending;
    return ascending ? Grid::SortStringNoCaseAscending : Grid::SortStringNoCaseDescending;
}

} // namespace

void FlexTools::Sort(Grid &sgrd, double X, double Y)
{
    if (const std::optional<Choice> choice = markHeader(sgrd, X, Y))
        sgrd.sort(choice->col, choice->order);
}

std::optional<FlexTools::Choice> FlexTools::markHeader(Grid &sgrd, double X, double Y)
{
    if (sgrd.rows() <= 1)
        return std::nullopt;
    if (Y < 0 || Y >= sgrd.rowHeight(1))
        return std::nullopt;

    const int c = columnAt(sgrd, X);
    if (!sgrd.tag().isEmpty()) {
        const int last = toLong(sgrd.tag());
        if (last != c)
            sgrd.setTextMatrix(0, last, sgrd.textMatrix(0, last).mid(1));
    }
    sgrd.setCol(c);

    QString header = sgrd.textMatrix(0, c);
    bool ascending = false;
    if (header.startsWith(DescendingMark)) {
        ascending = true;
        header.replace(DescendingMark, AscendingMark);
    } else if (header.startsWith(AscendingMark)) {
        ascending = false;
        header.replace(AscendingMark, DescendingMark);
    } else if (c == 0) {
        ascending = false;
        header.prepend(DescendingMark);
    } else {
        ascending = true;
        header.prepend(AscendingMark);
    }
    sgrd.setTextMatrix(0, c, header);
    sgrd.setTag(QString::number(c));
    return Choice{c, order(c, ascending)};
}
