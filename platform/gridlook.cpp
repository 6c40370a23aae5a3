// The look of the grid's cells: alignment, colours and bold, per column and per cell.
#include "platform/grid.h"

#include "platform/bgrcolor.h"
#include "platform/decimaltext.h"
#include "platform/griddelegate.h"

#include <algorithm>

namespace {

// Takes 0 to 8 only: the quotient by 3 picks the horizontal part, the remainder the vertical one.
// AlignCenterBottom is 5, so 5 / 3 = 1 gives the centre and 5 % 3 = 2 the bottom. AlignGeneral (9)
// would index past the array, so displayAlignment resolves it first.
Qt::Alignment toQtAlignment(int alignment)
{
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

} // namespace

template<typename Change>
void Grid::changeSelectedCells(Change change)
{
    if (!validRow(m_row) || !validCol(m_col))
        return;
    // The selection may run either way from the current cell: with m_row 5 and m_rowSel 3 the rows
    // 3 to 5 are changed.
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
            change(cell(r, c));
    }
}

Grid::Alignment Grid::colAlignment(int col) const
{
    return validCol(col) ? m_colAlignments.at(col) : AlignGeneral;
}

void Grid::setColAlignment(int col, Alignment alignment)
{
    if (!validCol(col) || alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    m_colAlignments[col] = alignment;
    // The column setting is kept outside the model, so no model signal repaints the cells; the
    // grid and its frozen views each need an explicit update.
    for (QTableView *view : allViews())
        view->viewport()->update();
}

Qt::Alignment Grid::displayAlignment(int row, int col) const
{
    const QTableWidgetItem *it = cellOrNull(row, col);
    const QVariant own = it ? it->data(kGridAlignmentRole) : QVariant();
    // A cell's own setting wins even when it is AlignGeneral: in a centred column such a cell is
    // again placed by its content.
    const int alignment = own.isValid() ? own.toInt() : colAlignment(col);
    if (alignment == AlignGeneral) {
        // A cell without an item counts as text and goes left.
        const bool number = it && decimaltext::parseDecimal(it->text()).ok;
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    return toQtAlignment(alignment);
}

void Grid::setCellForeColor(quint32 color)
{
    const QBrush brush(bgrcolor::toColor(color));
    changeSelectedCells([&](QTableWidgetItem *it) { it->setForeground(brush); });
}

void Grid::setCellBackColor(quint32 color)
{
    const QBrush brush(bgrcolor::toColor(color));
    changeSelectedCells([&](QTableWidgetItem *it) { it->setBackground(brush); });
}

void Grid::setCellFontBold(bool bold)
{
    changeSelectedCells([&](QTableWidgetItem *it) { it->setData(kGridBoldRole, bold); });
}

void Grid::setCellAlignment(Alignment alignment)
{
    if (alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    changeSelectedCells(
        [&](QTableWidgetItem *it) { it->setData(kGridAlignmentRole, int(alignment)); });
}

quint32 Grid::cellForeColor() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(Qt::ForegroundRole) : QVariant();
    // Without a colour of its own a fixed cell reports ButtonText, the same fallback
    // GridDelegate::paint uses for its text.
    if (own.isValid())
        return bgrcolor::fromColor(own.value<QBrush>().color());
    return bgrcolor::fromColor(
        palette().color(isFixedCell(m_row, m_col) ? QPalette::ButtonText : QPalette::Text));
}

quint32 Grid::cellBackColor() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(Qt::BackgroundRole) : QVariant();
    if (own.isValid())
        return bgrcolor::fromColor(own.value<QBrush>().color());
    return bgrcolor::fromColor(
        palette().color(isFixedCell(m_row, m_col) ? QPalette::Button : QPalette::Base));
}

bool Grid::cellFontBold() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    // A missing item and an unset flag both read as not bold.
    return it && it->data(kGridBoldRole).toBool();
}

Grid::Alignment Grid::cellAlignment() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(kGridAlignmentRole) : QVariant();
    // Unlike displayAlignment, this may return AlignGeneral unresolved.
    return own.isValid() ? Alignment(own.toInt()) : colAlignment(m_col);
}
