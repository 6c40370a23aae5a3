#pragma once

#include "platform/twipsgeometry.h"

#include <QList>

// The row of controls in the paper settings window's filter bar, laid out for the font in use:
// the design places assume narrower text than the fonts here give, so a list that needs more
// width to show its entries whole gets it. Pure geometry in twips.
namespace filterbar {

// The smallest gap kept between two controls of the row.
constexpr int MinGap = 105;

struct Item
{
    twipsgeometry::Place design;
    // The width the control needs; a control never gets narrower than its design width.
    int needed = 0;
};

// The places of the row's items, left to right as given: each widened to what it needs; each
// left where it was designed unless the control before it (with MinGap) reaches that far, then
// right after it. When the row would pass barWidth, the widened controls give back what does not
// fit, the last one first, down to their design widths.
QList<twipsgeometry::Place> layOut(const QList<Item> &items, int barWidth);

} // namespace filterbar
