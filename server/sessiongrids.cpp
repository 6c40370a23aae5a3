/*
 * Lays out the online and score grids through one shared helper, which sets the rows and columns
 * before it writes headers and widths. Both grids keep the same first four columns, because the
 * session server copies those cells across by column index.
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
        // Both lists are read by the same index, so there must be a width for each header.
        grid.setTextMatrix(0, col, headers.at(col));
        grid.setColWidth(col, widths.at(col));
    }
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
    // A grid 9000 twips wide leaves 3800 for the last column.
    setHeaders(grid,
               {u"机器编号"_s, u"准考证号"_s, u"考生姓名"_s, u"ID"_s, u"考试成绩"_s, u"错题记录"_s},
               {800, 1400, 1400, 400, 1000, gridWidthTwips - 5200});
}

} // namespace sessiongrids
