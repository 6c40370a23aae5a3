#include "server/composition/selectiongrid.h"

#include "common/tolong.h"
#include "platform/grid.h"

#include <algorithm>
#include <compare>

using namespace Qt::StringLiterals;

namespace selectiongrid {
namespace {

struct ColumnLayout
{
    QString title;
    int width;
    Grid::Alignment alignment;
};

const ColumnLayout kColumns[ColumnCount] = {
    {QString(), 0, Grid::AlignGeneral},
    {u"题型"_s, 1200, Grid::AlignLeftCenter},
    {u"章"_s, 1400, Grid::AlignLeftCenter},
    {u"节"_s, 2400, Grid::AlignLeftCenter},
    {u"难度"_s, 800, Grid::AlignCenterCenter},
    {u"适用级别"_s, 800, Grid::AlignCenterCenter},
    {u"可选题数"_s, 800, Grid::AlignCenterCenter},
    {u"选取题数"_s, 800, Grid::AlignCenterCenter},
    {u"IDsSel"_s, 0, Grid::AlignGeneral},
    {u"IDsALL"_s, 0, Grid::AlignGeneral},
    {u"每小题分值"_s, 1300, Grid::AlignCenterCenter},
};

void setCellLook(Grid &grid, int row, int col, quint32 color, bool centre)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellFontBold(true);
    grid.setCellForeColor(color);
    if (centre)
        grid.setCellAlignment(Grid::AlignCenterCenter);
}

} // namespace

void layOut(Grid &grid)
{
    grid.setRows(1);
    grid.setCols(ColumnCount);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < ColumnCount; ++c) {
        grid.setTextMatrix(0, c, kColumns[c].title);
        grid.setColWidth(c, kColumns[c].width);
        grid.setColAlignment(c, kColumns[c].alignment);
    }
}

QString headerText(const QString &type)
{
    return u' ' + type;
}

bool isHeaderRow(const Grid &grid, int row)
{
    return !grid.textMatrix(row, ColType).isEmpty();
}

bool isGroupStart(const Grid &grid, int row)
{
    return grid.textMatrix(row, ColChapter).isEmpty();
}

int compareOrdinal(const QString &a, const QString &b)
{
    // UTF-16 order differs from code point order only around surrogates: compare code points.
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    const auto result
        = std::lexicographical_compare_three_way(ua.begin(), ua.end(), ub.begin(), ub.end());
    return std::is_lt(result) ? -1 : (std::is_gt(result) ? 1 : 0);
}

RowPlace findPlace(const Grid &grid, const QString &type, const QString &chapter)
{
    const QString header = headerText(type);
    RowPlace place;
    place.insertRow = grid.rows();
    for (int r = 1; r < grid.rows(); ++r) {
        const QString c1 = grid.textMatrix(r, ColType);
        if (place.headerRow < 0) {
            if (c1 == header) {
                place.headerRow = r;
                continue;
            }
            if (compareOrdinal(c1, header) > 0) {
                place.insertRow = r;
                break;
            }
        } else if (!c1.isEmpty() || compareOrdinal(grid.textMatrix(r, ColChapter), chapter) > 0) {
            place.insertRow = r;
            break;
        }
    }
    return place;
}

int overlappingRow(const Grid &grid, int headerRow, const DetailRow &row)
{
    if (headerRow < 0)
        return -1;
    auto covers = [](const QString &a, const QString &b) { return a == b || a == Any || b == Any; };
    for (int r = headerRow + 1; r < grid.rows() && !isHeaderRow(grid, r); ++r) {
        if (grid.textMatrix(r, ColChapter) == row.chapter
            && covers(grid.textMatrix(r, ColSection), row.section)
            && covers(grid.textMatrix(r, ColDifficulty), row.difficulty)
            && covers(grid.textMatrix(r, ColLevel), row.level))
            return r;
    }
    return -1;
}

void insertHeader(Grid &grid, int row, const QString &type)
{
    grid.addItem(u'\t' + headerText(type), row);
    setCellLook(grid, row, ColType, HeaderTypeColor, false);
    setCellLook(grid, row, ColCount, HeaderCountColor, true);
    setCellLook(grid, row, ColScore, HeaderScoreColor, true);
}

void insertDetail(Grid &grid, int row, const DetailRow &detail)
{
    const QStringList cells{QString(),
                            QString(),
                            detail.chapter,
                            detail.section,
                            detail.difficulty,
                            detail.level,
                            detail.matches,
                            detail.count,
                            QString(),
                            detail.ids};
    grid.addItem(cells.join(u'\t'), row);
}

int detailRowsOfGroup(const Grid &grid, int headerRow)
{
    int count = 0;
    for (int r = headerRow + 1; r < grid.rows() && !isHeaderRow(grid, r); ++r)
        ++count;
    return count;
}

QString averageDifficulty(qint64 difficultySum, qint64 count, bool valid)
{
    if (!valid || difficultySum <= 0 || count <= 0)
        return u"-"_s;
    // Tenths, half rounded up, in integers: floor((10 d / n) + 1/2).
    const qint64 tenths = (20 * difficultySum + count) / (2 * count);
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

Totals toZongfen(Grid &grid)
{
    Totals totals;
    qint64 count = 0, score = 0, difficulty = 0;
    bool difficultyValid = true;
    int header = -1;
    qint64 groupSum = 0;
    auto closeGroup = [&] {
        if (header >= 0)
            grid.setTextMatrix(header, ColCount, QString::number(groupSum));
    };
    for (int r = 1; r < grid.rows(); ++r) {
        if (isGroupStart(grid, r)) {
            closeGroup();
            header = r;
            groupSum = 0;
            continue;
        }
        const qint64 c = toLong(grid.textMatrix(r, ColCount));
        groupSum += c;
        count += c;
        score += c * toLong(grid.textMatrix(r, ColScore));
        const qint64 d = toLong(grid.textMatrix(r, ColDifficulty));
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

} // namespace selectiongrid
