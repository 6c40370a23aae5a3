/*
 * Measures entries through the style, for callers that size the closed box, and widens the open
 * list to its content each time it is shown.
 */
#include "server/composition/droplist.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

DropList::DropList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

int DropList::widthFor(const QString &text) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text size alone; the style adds frame and arrow to it.
    const QSize contents(fontMetrics().horizontalAdvance(text), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
}

int DropList::entriesWidth() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, widthFor(itemText(i)));
    return width;
}

void DropList::showPopup()
{
    QAbstractItemView *list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    // Set before the base call, which sizes and places the popup.
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}
