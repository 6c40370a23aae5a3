/*
 * Lays out the online and score grids, fills them from the session records and turns a sort by
 * column into a new order of those records. Sorting leaves the grid alone: an index order is
 * worked out from the cell texts and handed to SessionRecords, whose change signal tells listeners
 * to show the records again. The prepare functions set columns and headers, which the show
 * functions rely on.
 */
#include "server/sessiongrids.h"

#include "platform/grid.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sessiongrids {

namespace {

void setHeaders(Grid &grid, const QStringList &headers, const QList<int> &widths)
{
    grid.setRows(1);
    grid.setFixedRows(1);
    // Every column holds examinee data; only the header row is fixed.
    grid.setFixedCols(0);
    grid.setCols(int(headers.size()));
    grid.setRowHeightMin(RowHeightMinTwips);
    for (int col = 0; col < headers.size(); ++col) {
        grid.setTextMatrix(0, col, headers.at(col));
        // widths is read by the header's index, so it needs an entry for every header.
        grid.setColWidth(col, widths.at(col));
    }
}

template<typename Record>
void showRecords(Grid &grid, const QList<Record> &records)
{
    // The count includes the header, so an empty list leaves one row.
    grid.setRows(1 + int(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        const QStringList cells = records.at(i).cells();
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(1 + i, col, cells.at(col));
    }
}

template<typename Record>
QList<int> sortedOrder(const QList<Record> &records, int col, Grid::Sort order)
{
    QStringList keys;
    keys.reserve(records.size());
    // value() gives an empty key when col lies outside the cells, where at() would fail.
    for (const Record &record : records)
        keys.append(record.cells().value(col));
    return Grid::sortedOrder(keys, order);
}

} // namespace

void prepareOnlineGrid(Grid &grid)
{
    setHeaders(grid,
               {u"机器编号"_s, u"准考证号"_s, u"在线姓名"_s, u"ID"_s, u"备注"_s},
               {800, 1400, 1400, 400, 1000});
    for (int col = MachineCol; col <= SlotCol; ++col)
        grid.setColAlignment(col, Grid::AlignCenterCenter);
}

void prepareScoreGrid(Grid &grid, int gridWidthTwips)
{
    // The first five widths add up to 5000, so a grid 9000 wide gives the last column 3800 and
    // keeps 200 spare.
    setHeaders(grid,
               {u"机器编号"_s, u"准考证号"_s, u"考生姓名"_s, u"ID"_s, u"考试成绩"_s, u"错题记录"_s},
               {800, 1400, 1400, 400, 1000, gridWidthTwips - 5200});
}

void showOnline(Grid &grid, const QList<OnlineRecord> &records)
{
    showRecords(grid, records);
}

void showScores(Grid &grid, const QList<ScoreRecord> &records)
{
    showRecords(grid, records);
}

void sortOnline(SessionRecords &records, int col, Grid::Sort order)
{
    records.reorderOnline(sortedOrder(records.online(), col, order));
}

void sortScores(SessionRecords &records, int col, Grid::Sort order)
{
    records.reorderScores(sortedOrder(records.scores(), col, order));
}

} // namespace sessiongrids
