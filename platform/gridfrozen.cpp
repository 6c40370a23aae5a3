// The grid's fixed rows and columns that stay in place: three views over the same model laid over
// the unscrolled part of the viewport, and scrolling that keeps a cell clear of them.
#include "platform/grid.h"

#include "platform/griddelegate.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

QTableView *Grid::makeFrozenView()
{
    auto *view = new QTableView(viewport());
    view->setModel(model());
    view->setItemDelegate(new GridDelegate(this, view));
    view->setFocusPolicy(Qt::NoFocus);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(NoSelection);
    view->setEditTriggers(NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->hide();
    return view;
}

QList<QTableView *> Grid::allViews()
{
    QList<QTableView *> views{this};
    for (QTableView *view : {m_frozenTop, m_frozenLeft, m_frozenCorner}) {
        if (view)
            views.append(view);
    }
    return views;
}

int Grid::frozenHeight() const
{
    return contentPosition(verticalHeader(), std::min(m_fixedRows, rows()));
}

int Grid::frozenWidth() const
{
    return contentPosition(horizontalHeader(), std::min(m_fixedCols, cols()));
}

void Grid::layoutFrozen()
{
    if (!m_frozenTop || !m_frozenLeft || !m_frozenCorner)
        return;
    const int height = frozenHeight();
    const int width = frozenWidth();
    const int contentWidth = horizontalHeader()->length();
    const int contentHeight = verticalHeader()->length();
    // The views are children of the viewport: placed over the unscrolled part, they are clipped
    // by it, and the scrolled cells pass beneath them.
    m_frozenTop->setVisible(height > 0 && contentWidth > 0);
    m_frozenTop->setGeometry(-horizontalHeader()->offset(), 0, contentWidth, height);
    m_frozenLeft->setVisible(width > 0 && contentHeight > 0);
    m_frozenLeft->setGeometry(0, -verticalHeader()->offset(), width, contentHeight);
    m_frozenCorner->setVisible(height > 0 && width > 0);
    m_frozenCorner->setGeometry(0, 0, width, height);
    m_frozenTop->raise();
    m_frozenLeft->raise();
    m_frozenCorner->raise();
}

void Grid::updateGeometries()
{
    QTableWidget::updateGeometries();
    layoutFrozen();
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    layoutFrozen();
}

void Grid::scrollTo(const QModelIndex &index, ScrollHint)
{
    // Like EnsureVisible, with the fixed rows and columns taken off the visible area.
    if (!index.isValid())
        return;
    const QRect area = viewport()->rect();
    if (index.row() >= m_fixedRows) {
        const int top = contentPosition(verticalHeader(), index.row());
        const int bottom = top + verticalHeader()->sectionSize(index.row());
        int value = verticalScrollBar()->value();
        if (bottom - value > area.height())
            value = bottom - area.height();
        if (top - value < frozenHeight())
            value = top - frozenHeight();
        verticalScrollBar()->setValue(value);
    }
    if (index.column() >= m_fixedCols && !isColumnHidden(index.column())) {
        const int left = contentPosition(horizontalHeader(), index.column());
        const int right = left + horizontalHeader()->sectionSize(index.column());
        int value = horizontalScrollBar()->value();
        if (right - value > area.width())
            value = right - area.width();
        if (left - value < frozenWidth())
            value = left - frozenWidth();
        horizontalScrollBar()->setValue(value);
    }
}
