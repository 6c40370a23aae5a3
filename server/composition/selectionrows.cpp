/*
 * Keeps selection rows in groups, a type's header followed by its detail rows, and computes the
 * header counts and the totals. findPlace gives the position that keeps types, and chapters within
 * a group, in code point order; overlappingRow and detailRowsOfGroup walk one group up to the next
 * header. They rely on details standing directly below their header. After a count, score or
 * difficulty changes, toZongfen has to run again to renew the totals.
 */
#include "server/composition/selectionrows.h"

#include "common/tolong.h"

#include <algorithm>
#include <compare>

using namespace Qt::StringLiterals;

namespace selectionrows {

QString headerText(const QString &type)
{
    return u' ' + type;
}

SelectionRow header(const QString &type)
{
    SelectionRow row;
    row.type = headerText(type);
    return row;
}

SelectionRow detail(const DetailRow &row)
{
    SelectionRow shown;
    shown.chapter = row.chapter;
    shown.section = row.section;
    shown.difficulty = row.difficulty;
    shown.level = row.level;
    shown.matches = row.matches;
    shown.count = row.count;
    shown.ids = row.ids;
    return shown;
}

// U+1F600 is stored as D83D DE00 and would sort before U+FF01 by UTF-16 units; by code points it
// sorts after.
int compareOrdinal(const QString &a, const QString &b)
{
    // UTF-16 order differs from code point order only around surrogates: compare code points.
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    const auto result
        = std::lexicographical_compare_three_way(ua.begin(), ua.end(), ub.begin(), ub.end());
    return std::is_lt(result) ? -1 : (std::is_gt(result) ? 1 : 0);
}

// With rows " A", chapter 1, chapter 3, " B", type A and chapter 2 give headerRow 0 and insertRow
// 2. An equal chapter goes after those present. When the type has no header, insertRow is where
// its group belongs.
RowPlace findPlace(const SelectionRows &rows, const QString &type, const QString &chapter)
{
    const QString header = headerText(type);
    RowPlace place;
    place.insertRow = int(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const SelectionRow &row = rows.at(r);
        if (place.headerRow < 0) {
            if (row.type == header) {
                place.headerRow = r;
                continue;
            }
            // Detail rows have an empty type, which sorts before any header text, so they do not
            // end the search.
            if (compareOrdinal(row.type, header) > 0) {
                place.insertRow = r;
                break;
            }
        } else if (row.isHeader() || compareOrdinal(row.chapter, chapter) > 0) {
            place.insertRow = r;
            break;
        }
    }
    return place;
}

int overlappingRow(const SelectionRows &rows, int headerRow, const DetailRow &row)
{
    if (headerRow < 0)
        return -1;
    // Any on either side matches every value, so section Any overlaps section 2 if difficulty and
    // level match too. The chapter has to be equal; Any does not widen it.
    auto covers = [](const QString &a, const QString &b) { return a == b || a == Any || b == Any; };
    for (int r = headerRow + 1; r < rows.size() && !rows.at(r).isHeader(); ++r) {
        const SelectionRow &other = rows.at(r);
        if (other.chapter == row.chapter && covers(other.section, row.section)
            && covers(other.difficulty, row.difficulty) && covers(other.level, row.level))
            return r;
    }
    return -1;
}

int detailRowsOfGroup(const SelectionRows &rows, int headerRow)
{
    int count = 0;
    for (int r = headerRow + 1; r < rows.size() && !rows.at(r).isHeader(); ++r)
        ++count;
    return count;
}

// A score set on a group start is copied to every row up to the next group start; on another row
// it changes that row alone. index must be a valid position.
void setScore(SelectionRows &rows, int index, const QString &score)
{
    rows[index].score = score;
    if (!rows.at(index).isGroupStart())
        return;
    for (int r = index + 1; r < rows.size() && !rows.at(r).isGroupStart(); ++r)
        rows[r].score = score;
}

QString averageDifficulty(qint64 difficultySum, qint64 count, bool valid)
{
    if (!valid || difficultySum <= 0 || count <= 0)
        return u"-"_s;
    // Tenths, half rounded up, in integers: floor((10 d / n) + 1/2).
    const qint64 tenths = (20 * difficultySum + count) / (2 * count);
    // 9 over 4 is 2.25: (180 + 4) / 8 gives 23 tenths, shown as 2.3.
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

Totals toZongfen(SelectionRows &rows)
{
    Totals totals;
    qint64 count = 0, score = 0, difficulty = 0;
    bool difficultyValid = true;
    int header = -1;
    qint64 groupSum = 0;
    // Runs at each new group start and once after the loop, as the last group has no successor to
    // close it. Rows before the first group start enter the totals but no header.
    auto closeGroup = [&] {
        if (header >= 0)
            rows[header].count = QString::number(groupSum);
    };
    for (int r = 0; r < rows.size(); ++r) {
        const SelectionRow &row = rows.at(r);
        if (row.isGroupStart()) {
            closeGroup();
            header = r;
            groupSum = 0;
            continue;
        }
        const qint64 c = toLong(row.count);
        groupSum += c;
        count += c;
        score += c * toLong(row.score);
        const qint64 d = toLong(row.difficulty);
        // One row whose difficulty reads as 0 makes the whole average "-", whatever its count.
        // Otherwise difficulties are weighted by count: 3 questions of 2 and 1 of 4 give 10 over
        // 4, shown as 2.5.
        if (d == 0)
            difficultyValid = false;
        else if (difficultyValid)
            difficulty += c * d;
    }
    closeGroup();
    totals.count = qint32(count);
    totals.score = qint32(score);
    totals.difficulty = averageDifficulty(difficulty, count, difficultyValid);
    return totals;
}

} // namespace selectionrows
