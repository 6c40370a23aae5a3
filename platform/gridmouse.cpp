// The grid's mouse and keyboard: the cell under the pointer, clicks on data and fixed cells, the
// selection by dragging and moving the current cell by keys.
#include "platform/grid.h"

#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

// Mouse events arrive in viewport coordinates; the result is relative to the whole widget, the
// origin that cellAtWidget and the twips in gridMouseUp use.
QPoint Grid::widgetPos(const QMouseEvent *event) const
{
    return viewport()->mapTo(this, event->position().toPoint());
}

Grid::Cell Grid::cellAtWidget(const QPoint &pos) const
{
    const QPoint p = viewport()->mapFrom(this, pos);
    // Points on the frame or the scroll bars belong to no cell.
    if (!viewport()->rect().contains(p))
        return {};
    Cell found;
    // The fixed area is tested first because scrolled rows pass beneath it and rowAt would report
    // the hidden one. Fixed rows never scroll, so their sizes are summed from 0: with two rows of
    // 20 pixels, y = 25 fails against 20, passes against 40 and gives row 1.
    if (p.y() < frozenHeight()) {
        int bottom = 0;
        for (int r = 0; r < m_fixedRows; ++r) {
            bottom += verticalHeader()->sectionSize(r);
            if (p.y() < bottom) {
                found.row = r;
                break;
            }
        }
    } else {
        found.row = rowAt(p.y());
    }
    if (p.x() < frozenWidth()) {
        int right = 0;
        for (int c = 0; c < m_fixedCols; ++c) {
            right += horizontalHeader()->sectionSize(c);
            if (p.x() < right) {
                found.col = c;
                break;
            }
        }
    } else {
        found.col = columnAt(p.x());
    }
    // A point right of the last column or below the last row loses both numbers, so callers never
    // see half a cell.
    if (found.row < 0 || found.col < 0)
        return {};
    return found;
}

Grid::Cell Grid::cellAtTwips(int x, int y) const
{
    return cellAtWidget(QPoint(twips::toPixels(x), twips::toPixels(y)));
}

// The -1 of a point outside every cell fails here even when there are no fixed rows or columns.
bool Grid::isDataCell(const Cell &cell) const
{
    return cell.row >= m_fixedRows && cell.col >= m_fixedCols;
}

void Grid::trackMouse(const QPoint &pos)
{
    const Cell cell = cellAtWidget(pos);
    m_mouseRow = cell.row;
    m_mouseCol = cell.col;
}

// The base handler is not called, so a press changes the current cell and the selection through
// this code alone.
void Grid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = widgetPos(event);
    trackMouse(pos);
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const Cell cell{m_mouseRow, m_mouseCol};
        if (isDataCell(cell)) {
            // With Shift the current cell stays as the anchor and only the opposite corner moves.
            if (event->modifiers() & Qt::ShiftModifier) {
                m_rowSel = cell.row;
                m_colSel = cell.col;
                showSelection();
            } else {
                setCurrent(cell.row, cell.col);
            }
            // Set for data cells only, so a drag that begins on a fixed cell does not extend the
            // selection.
            m_selecting = true;
        } else if (cell.row >= m_fixedRows && cell.row < rows() && cell.col >= 0
                   && cell.col < m_fixedCols && m_fixedCols < cols()) {
            // A click on a row's fixed cell (its row header, as the station's grading mark)
            // selects that whole row, as FlexGrid's big selection does: the row becomes current
            // with its first non-fixed column, the selection runs to the last column.
            if (!(event->modifiers() & Qt::ShiftModifier)) {
                m_row = cell.row;
                m_col = m_fixedCols;
            }
            // With Shift the selection starts at the old current cell: from (2, 3) in a grid of 6
            // columns, the fixed cell of row 5 selects rows 2 to 5, columns 3 to 5.
            m_rowSel = cell.row;
            m_colSel = cols() - 1;
            showSelection();
        }
    }
    event->accept();
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    trackMouse(widgetPos(event));
    const Cell cell{m_mouseRow, m_mouseCol};
    // Moves within the same cell are skipped, and over fixed cells or outside the grid the
    // selection stays as it was.
    if (m_selecting && (event->buttons() & Qt::LeftButton) && isDataCell(cell)
        && (cell.row != m_rowSel || cell.col != m_colSel)) {
        m_rowSel = cell.row;
        m_colSel = cell.col;
        showSelection();
    }
    event->accept();
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = widgetPos(event);
    // The position is updated before the signals so that their receivers read the released cell
    // from mouseRow() and mouseCol().
    trackMouse(pos);
    m_selecting = false;
    event->accept();
    emit gridMouseUp(event->button(), twips::fromPixels(pos.x()), twips::fromPixels(pos.y()));
    // Qt sends press, release, double click, release; the flag silences the last release, so a
    // double click gives one gridClick and one gridDblClick.
    if (event->button() == Qt::LeftButton && !m_afterDoubleClick)
        emit gridClick();
    m_afterDoubleClick = false;
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: it moves the current cell like the first one.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Set before the signal, so that a release handled while a receiver still runs is already
        // recognised.
        m_afterDoubleClick = true;
        emit gridDblClick();
    }
}

// Moves the current cell, or with extend the far corner of the selection, by an offset and keeps
// it among the data cells. Without data cells it returns early, since std::clamp needs a lower
// bound no greater than the upper one.
void Grid::moveByKey(int dRow, int dCol, bool extend)
{
    if (rows() <= m_fixedRows || cols() <= m_fixedCols)
        return;
    int r = extend ? m_rowSel : m_row;
    int c = extend ? m_colSel : m_col;
    r = std::clamp(r + dRow, m_fixedRows, rows() - 1);
    if (dCol != 0) {
        // Hidden (zero-width) columns are stepped over.
        const int step = dCol > 0 ? 1 : -1;
        int target = std::clamp(c + dCol, m_fixedCols, cols() - 1);
        // A single step looks for the next visible column and stays put if there is none. A longer
        // jump goes to its target and walks back towards the start: End from column 2 of 6 aims at
        // 5 and, if that is hidden, tries 4.
        if (std::abs(dCol) == 1) {
            target = c;
            for (int next = c + step; next >= m_fixedCols && next < cols(); next += step) {
                if (!isColumnHidden(next)) {
                    target = next;
                    break;
                }
            }
        } else {
            while (target != c && isColumnHidden(target))
                target -= step;
        }
        c = target;
    }
    // Lifts a column out of the fixed area, also on purely vertical moves. With two fixed columns,
    // Right from column 0 finds no target in the loop, and this gives 2.
    c = std::clamp(c, m_fixedCols, cols() - 1);
    if (extend) {
        m_rowSel = r;
        m_colSel = c;
        showSelection();
    } else {
        setCurrent(r, c);
    }
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // Rows that fit below the fixed ones: (300 - 20) / 20 = 14. The inner max prevents division by
    // zero, the outer one keeps a page from being no move at all.
    const int page = std::max(1,
                              (viewport()->height() - frozenHeight())
                                  / std::max(1, verticalHeader()->defaultSectionSize()));
    // Home and End turn their goal into an offset, which must be measured from the same corner
    // that moveByKey will move.
    const int current = extend ? m_rowSel : m_row;
    const int currentCol = extend ? m_colSel : m_col;
    switch (event->key()) {
    case Qt::Key_Up:
        moveByKey(-1, 0, extend);
        break;
    case Qt::Key_Down:
        moveByKey(1, 0, extend);
        break;
    case Qt::Key_Left:
        moveByKey(0, -1, extend);
        break;
    case Qt::Key_Right:
        moveByKey(0, 1, extend);
        break;
    case Qt::Key_PageUp:
        moveByKey(-page, 0, extend);
        break;
    case Qt::Key_PageDown:
        moveByKey(page, 0, extend);
        break;
    case Qt::Key_Home:
        moveByKey((event->modifiers() & Qt::ControlModifier) ? m_fixedRows - current : 0,
                  m_fixedCols - currentCol,
                  extend);
        break;
    case Qt::Key_End:
        moveByKey((event->modifiers() & Qt::ControlModifier) ? rows() - 1 - current : 0,
                  cols() - 1 - currentCol,
                  extend);
        break;
    default:
        // Other keys belong to the window (its keyboard shortcuts see them).
        event->ignore();
        return;
    }
    event->accept();
}
