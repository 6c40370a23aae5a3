// Sorting the grid's rows by the text of one column.
#include "platform/grid.h"

#include "platform/decimaltext.h"

#include <algorithm>
#include <numeric>

using decimaltext::compareDecimal;
using decimaltext::Decimal;
using decimaltext::parseDecimal;

namespace {

// QString::compare promises only the sign of its result; this brings it to the -1, 0 and 1 used
// beside it.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

QList<int> Grid::sortedOrder(const QStringList &keys, Sort order)
{
    QList<int> result(keys.size());
    std::iota(result.begin(), result.end(), 0);
    if (order <= SortNone || order > SortStringDescending)
        return result;

    struct Key
    {
        QString text;
        Decimal number;
    };
    QList<Key> parsed;
    parsed.reserve(keys.size());
    for (const QString &text : keys)
        parsed.append({text, parseDecimal(text)});

    const bool descending = order % 2 == 0;
    auto compareAscending = [order](const Key &a, const Key &b) {
        switch (order) {
        case SortGenericAscending:
        case SortGenericDescending:
            if (a.number.ok && b.number.ok)
                return compareDecimal(a.number, b.number);
            if (a.number.ok != b.number.ok)
                return a.number.ok ? -1 : 1;
            return sign(a.text.compare(b.text, Qt::CaseInsensitive));
        case SortStringNoCaseAscending:
        case SortStringNoCaseDescending:
            return sign(a.text.compare(b.text, Qt::CaseInsensitive));
        default:
            return sign(a.text.compare(b.text));
        }
    };
    const bool numeric = order == SortNumericAscending || order == SortNumericDescending;
    std::stable_sort(result.begin(), result.end(), [&](int i, int j) {
        const Key &a = parsed.at(i);
        const Key &b = parsed.at(j);
        if (numeric) {
            // Cells that are no number go after the numbers in both directions.
            if (a.number.ok != b.number.ok)
                return a.number.ok;
            if (!a.number.ok)
                return false;
            const int c = compareDecimal(a.number, b.number);
            return descending ? c > 0 : c < 0;
        }
        const int c = compareAscending(a, b);
        return descending ? c > 0 : c < 0;
    });
    return result;
}

void Grid::sort(int col, Sort order)
{
    if (!validCol(col) || order <= SortNone || order > SortStringDescending)
        return;
    const int first = m_fixedRows;
    const int count = rows() - first;
    if (count < 2)
        return;

    QStringList keys;
    keys.reserve(count);
    for (int r = first; r < rows(); ++r)
        keys.append(textMatrix(r, col));
    const QList<int> sorted = sortedOrder(keys, order);

    QList<QList<QTableWidgetItem *>> taken(count);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < cols(); ++c)
            taken[i].append(takeItem(first + i, c));
    }
    for (int i = 0; i < count; ++i) {
        const QList<QTableWidgetItem *> &source = taken.at(sorted.at(i));
        for (int c = 0; c < cols(); ++c)
            setItem(first + i, c, source.at(c) ? source.at(c) : newItem());
    }
    showSelection();
}
