#pragma once

#include "platform/grid.h"

#include <optional>

// Sorts a grid's rows when the examiner releases the mouse on a column header, and marks the
// sorted column's header with the direction: "△" ascending, "▽" descending. What it needs between
// clicks lives in the grid itself: its tag holds the number of the column sorted last.
//
// The admission-number column (1) sorts as numbers, every other column as text without regard to
// letter case. A first click on column 0 sorts descending, on any other column ascending; later
// clicks on the same column turn the direction round.
class FlexTools
{
public:
    // Header text marks of the column sorted last.
    static constexpr char16_t AscendingMark = u'△';
    static constexpr char16_t DescendingMark = u'▽';
    // The column that sorts as numbers.
    static constexpr int NumericColumn = 1;

    // Sorts sgrd for a mouse release at (X, Y), in twips from the grid's top left corner. Nothing
    // happens when the grid has only its header row or the point lies outside the header row's
    // height.
    void Sort(Grid &sgrd, double X, double Y);

    // The column and order of a header click.
    struct Choice
    {
        int col = 0;
        Grid::Sort order = Grid::SortNone;
    };
    // What Sort does but the reordering of the rows, which the caller makes (a grid that shows
    // records of its own reorders them): the header marks, the tag, the current column.
    std::optional<Choice> markHeader(Grid &sgrd, double X, double Y);
};
