/*
 * Lays the row out left to right with the wanted widths, then takes width back from the right
 * until it fits.
 */
#include "server/composition/filterbar.h"

#include <algorithm>

namespace filterbar {
namespace {

QList<twipsgeometry::Place> placeAll(const QList<Item> &items, const QList<int> &widths)
{
    QList<twipsgeometry::Place> places;
    int reached = 0; // the right edge of the previous control plus the gap
    for (qsizetype i = 0; i < items.size(); ++i) {
        twipsgeometry::Place p = items.at(i).design;
        p.width = widths.at(i);
        if (i > 0)
            p.left = std::max(p.left, reached);
        reached = p.left + p.width + MinGap;
        places.append(p);
    }
    return places;
}

int rightEdge(const QList<twipsgeometry::Place> &places)
{
    return places.isEmpty() ? 0 : places.last().left + places.last().width;
}

} // namespace

QList<twipsgeometry::Place> layOut(const QList<Item> &items, int barWidth)
{
    QList<int> widths;
    for (const Item &item : items)
        widths.append(std::max(item.design.width, item.needed));
    QList<twipsgeometry::Place> places = placeAll(items, widths);
    // With design left/width 0/1000 and 1200/1000, needs 1500 and 1300 and a bar of 2500, the row
    // first ends at 2905. The last control gives back its 300, the first 105, and the row ends at
    // 2500. Controls at design width give nothing, so a row may still pass the bar.
    for (qsizetype i = items.size() - 1; i >= 0 && rightEdge(places) > barWidth; --i) {
        const int excess = rightEdge(places) - barWidth;
        const int growth = widths.at(i) - items.at(i).design.width;
        widths[i] -= std::min(excess, growth);
        places = placeAll(items, widths);
    }
    return places;
}

} // namespace filterbar
