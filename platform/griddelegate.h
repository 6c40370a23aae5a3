#pragma once

#include <QStyledItemDelegate>

class Grid;

// Item data the grid keeps beside Qt's own roles: a cell's bold flag and its own alignment.
inline constexpr int kGridBoldRole = Qt::UserRole + 1;
inline constexpr int kGridAlignmentRole = Qt::UserRole + 2;

// Draws the grid's cells: fixed cells as header sections, the others as items; text is never
// wrapped or shortened, only clipped, and takes the cell's bold flag and alignment.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(const Grid *grid, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_grid(grid)
    {}

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Grid *m_grid;
};
