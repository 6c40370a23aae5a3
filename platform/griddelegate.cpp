/*
 * Paints fixed cells by hand as header sections and leaves the others to the base delegate. Both
 * paths go through initStyleOption, which lays the grid's alignment and bold flag over the model's
 * data: paint calls it itself for a fixed cell, and the base paint calls it for the rest.
 */
#include "platform/griddelegate.h"

#include "platform/grid.h"

#include <QApplication>
#include <QPainter>

void GridDelegate::paint(QPainter *painter,
                         const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    if (!m_grid->isFixedCell(index.row(), index.column())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Pen, font and clip change below on a painter that also draws the next cells, so they must be
    // restored.
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) {
        painter->fillRect(opt.rect, background.value<QBrush>());
    } else {
        // CE_HeaderSection draws the section without a label; the text follows separately so that
        // the cell's own colour, font and alignment apply.
        QStyleOptionHeader header;
        header.rect = opt.rect;
        header.palette = opt.palette;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.orientation = Qt::Horizontal;
        header.position = QStyleOptionHeader::Middle;
        style->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
    }
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                         : opt.palette.color(QPalette::ButtonText));
    painter->setFont(opt.font);
    painter->setClipRect(opt.rect);
    painter->drawText(opt.rect.adjusted(3, 1, -3, -1), int(opt.displayAlignment), opt.text);
    painter->restore();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call comes first because it fills the option from the model and would overwrite the
    // alignment set here.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = m_grid->displayAlignment(index.row(), index.column());
    if (index.data(kGridBoldRole).toBool())
        option->font.setBold(true);
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
}
