// The grid's cells, rows and columns, sizes and the current cell; its looks, sorting, mouse and
// keyboard handling and the fixed rows and columns that stay in place are in the grid*.cpp files
// beside this one.
#include "platform/grid.h"

#include "platform/griddelegate.h"
#include "platform/twips.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int kDefaultColWidth = 960; // twips
constexpr int kRowPadding = 4;        // pixels above the font's height in a row of default height

} // namespace

Grid::Grid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection); // the grid keeps its own selection, see showSelection()
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setItemDelegate(new GridDelegate(this, this));
    // Without tracking Qt reports moves only while a button is down, and mouseRow() and mouseCol()
    // would lag behind the pointer.
    viewport()->setMouseTracking(true);

    // The three views must exist before the loop below and before setRows(), since both go through
    // allViews().
    m_frozenTop = makeFrozenView();
    m_frozenLeft = makeFrozenView();
    m_frozenCorner = makeFrozenView();
    for (QTableView *view : allViews()) {
        view->setHorizontalScrollMode(ScrollPerPixel);
        view->setVerticalScrollMode(ScrollPerPixel);
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->horizontalHeader()->setDefaultSectionSize(twips::toPixels(kDefaultColWidth));
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }

    // setRows() finds no columns yet and so creates no items; setCols() then fills all four cells.
    setRows(2);
    setCols(2);
    applyRowHeights();
    setCurrent(1, 1);
}

Grid::~Grid() = default;

QTableWidgetItem *Grid::newItem()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

int Grid::contentPosition(const QHeaderView *header, int index)
{
    int position = 0;
    for (int i = 0; i < index; ++i)
        position += header->sectionSize(i);
    return position;
}

// Cells

QTableWidgetItem *Grid::cell(int row, int col)
{
    // Needs a row and column inside the grid: the table takes ownership of a new item only when it
    // can place it.
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = newItem();
        setItem(row, col, it);
    }
    return it;
}

const QTableWidgetItem *Grid::cellOrNull(int row, int col) const
{
    return validRow(row) && validCol(col) ? item(row, col) : nullptr;
}

void Grid::fillItems(int fromRow, int toRow)
{
    for (int r = fromRow; r < toRow; ++r) {
        for (int c = 0; c < cols(); ++c) {
            // Items already there are kept, so growing the grid does not clear text.
            if (!item(r, c))
                setItem(r, c, newItem());
        }
    }
}

QString Grid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellOrNull(row, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (validRow(row) && validCol(col))
        cell(row, col)->setText(text);
}

QString Grid::text() const
{
    return textMatrix(m_row, m_col);
}

void Grid::setText(const QString &text)
{
    setTextMatrix(m_row, m_col, text);
}

bool Grid::isFixedCell(int row, int col) const
{
    return row < m_fixedRows || col < m_fixedCols;
}

// Rows and columns

int Grid::rows() const
{
    return rowCount();
}

void Grid::setRows(int count)
{
    if (count < m_fixedRows || count < 0)
        return;
    const int old = rows();
    setRowCount(count);
    if (count > old) {
        fillItems(old, count);
        applyRowHeights();
    }
    // Shrinking may have cut off the current cell: with row 4 current, going from 5 rows to 3
    // makes row 2 current.
    clampCurrent();
    layoutFrozen();
}

int Grid::cols() const
{
    return columnCount();
}

void Grid::setCols(int count)
{
    if (count < m_fixedCols || count < 0)
        return;
    const int old = cols();
    setColumnCount(count);
    // Both lists are indexed by column and must have the new length before applyColumnWidth()
    // reads them; -1 marks a width never set.
    m_colWidths.resize(count, -1);
    m_colAlignments.resize(count, AlignGeneral);
    if (count > old) {
        fillItems(0, rows());
        for (int c = old; c < count; ++c)
            applyColumnWidth(c);
    }
    clampCurrent();
    layoutFrozen();
}

int Grid::fixedRows() const
{
    return m_fixedRows;
}

void Grid::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        return;
    m_fixedRows = count;
    // The current cell leaves the fixed area: with row 1 current and 2 fixed rows it becomes row
    // 2. If every row is fixed there is nowhere to go and it stays.
    if (m_row < count && rows() > count)
        setCurrent(count, m_col);
    layoutFrozen();
    viewport()->update();
}

int Grid::fixedCols() const
{
    return m_fixedCols;
}

void Grid::setFixedCols(int count)
{
    if (count < 0 || count > cols())
        return;
    m_fixedCols = count;
    if (m_col < count && cols() > count)
        setCurrent(m_row, count);
    layoutFrozen();
    viewport()->update();
}

bool Grid::addItem(const QString &tabSeparated, int index)
{
    if (index == -1)
        index = rows();
    if (index < m_fixedRows || index > rows())
        return false;
    insertRow(index);
    fillItems(index, index + 1);
    const QStringList parts = tabSeparated.split(u'\t');
    // With two columns, three parts fill both cells and the third is dropped; with too few parts
    // the remaining cells stay empty.
    for (int c = 0; c < cols() && c < parts.size(); ++c)
        item(index, c)->setText(parts.at(c));
    applyRowHeights();
    // Qt shifts its selection along with the rows, but the current cell keeps its numbers: a row
    // inserted before row 2 moves a selection on row 3 to row 4, and this puts it back on 3.
    showSelection();
    layoutFrozen();
    return true;
}

bool Grid::removeItem(int row)
{
    if (row < m_fixedRows || row >= rows())
        return false;
    if (rows() - m_fixedRows == 1)
        setRowCount(m_fixedRows);
    else
        removeRow(row);
    // Without rows below the fixed ones the current cell falls back onto the last fixed row.
    clampCurrent();
    layoutFrozen();
    return true;
}

// Sizes and positions

int Grid::colWidth(int col) const
{
    if (!validCol(col))
        return 0;
    return m_colWidths.at(col) < 0 ? kDefaultColWidth : m_colWidths.at(col);
}

void Grid::setColWidth(int col, int twipsWidth)
{
    if (!validCol(col))
        return;
    // Negative widths become 0 (hidden), so -1 keeps its meaning of never set.
    m_colWidths[col] = std::max(0, twipsWidth);
    applyColumnWidth(col);
    layoutFrozen();
}

void Grid::applyColumnWidth(int col)
{
    const int width = m_colWidths.at(col) < 0 ? kDefaultColWidth : m_colWidths.at(col);
    const int pixels = twips::toPixels(width);
    for (QTableView *view : allViews()) {
        // Hiding goes by pixels, so a width in twips that rounds to 0 pixels hides the column too.
        view->setColumnHidden(col, pixels == 0);
        if (pixels > 0)
            view->horizontalHeader()->resizeSection(col, pixels);
    }
}

int Grid::rowHeightMin() const
{
    return m_rowHeightMin;
}

void Grid::setRowHeightMin(int twipsHeight)
{
    m_rowHeightMin = std::max(0, twipsHeight);
    applyRowHeights();
    layoutFrozen();
}

void Grid::applyRowHeights()
{
    // The font sets a floor: a font 16 pixels high gives 16 + 4 = 20, and a minimum of 30 pixels
    // gives 30.
    const int pixels
        = std::max(fontMetrics().height() + kRowPadding, twips::toPixels(m_rowHeightMin));
    for (QTableView *view : allViews()) {
        QHeaderView *header = view->verticalHeader();
        header->setDefaultSectionSize(pixels);
        for (int r = 0; r < rows(); ++r) {
            if (header->sectionSize(r) != pixels)
                header->resizeSection(r, pixels);
        }
    }
}

int Grid::rowHeight(int row) const
{
    return validRow(row) ? twips::fromPixels(verticalHeader()->sectionSize(row)) : 0;
}

int Grid::colPos(int col) const
{
    if (!validCol(col))
        return 0;
    // Fixed columns do not scroll, so only the others lose the scroll offset. With two columns of
    // 64 pixels before it, a view scrolled by 50 and a viewport starting at 1, a non-fixed column
    // 2 lies at 128 - 50 + 1 = 79 pixels.
    int x = contentPosition(horizontalHeader(), col);
    if (col >= m_fixedCols)
        x -= horizontalHeader()->offset();
    return twips::fromPixels(viewport()->geometry().x() + x);
}

int Grid::rowPos(int row) const
{
    if (!validRow(row))
        return 0;
    int y = contentPosition(verticalHeader(), row);
    if (row >= m_fixedRows)
        y -= verticalHeader()->offset();
    return twips::fromPixels(viewport()->geometry().y() + y);
}

void Grid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeights();
}

// Current cell and selection

void Grid::setRow(int row)
{
    if (!validRow(row))
        return;
    // colSel() is left alone: a selection from column 1 to 3 keeps that width on the new row until
    // setCol() collapses it.
    m_row = m_rowSel = row;
    showSelection();
}

void Grid::setCol(int col)
{
    if (!validCol(col))
        return;
    m_col = m_colSel = col;
    showSelection();
}

void Grid::setRowSel(int row)
{
    if (!validRow(row))
        return;
    m_rowSel = row;
    showSelection();
}

void Grid::setColSel(int col)
{
    if (!validCol(col))
        return;
    m_colSel = col;
    showSelection();
}

void Grid::setCurrent(int row, int col)
{
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    clampCurrent();
}

void Grid::clampCurrent()
{
    // In an empty grid the upper bound stays 0, as std::clamp needs a range that is not reversed;
    // showSelection() then finds no valid cell and clears the selection.
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    m_row = std::clamp(m_row, 0, lastRow);
    m_rowSel = std::clamp(m_rowSel, 0, lastRow);
    m_col = std::clamp(m_col, 0, lastCol);
    m_colSel = std::clamp(m_colSel, 0, lastCol);
    showSelection();
}

void Grid::showSelection()
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return;
    if (!validRow(m_row) || !validCol(m_col)) {
        selection->clear();
        return;
    }
    // The selection may run up or left from the current cell: current (4, 3) with far corner (2,
    // 1) gives the rectangle from (2, 1) to (4, 3).
    const QModelIndex topLeft
        = model()->index(std::min(m_row, m_rowSel), std::min(m_col, m_colSel));
    const QModelIndex bottomRight
        = model()->index(std::max(m_row, m_rowSel), std::max(m_col, m_colSel));
    // NoUpdate moves Qt's current index alone; the next call replaces the selection in one step.
    selection->setCurrentIndex(model()->index(m_row, m_col), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}
