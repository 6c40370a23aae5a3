/*
 * Converts between design values in twips and a widget's pixel geometry, both ways: rect() and
 * place() go to pixels, leftOf() to heightOf() read a widget back.
 */
#pragma once

#include "platform/twips.h"

#include <QRect>
#include <QWidget>

// Placing widgets by design values in twips.
namespace twipsgeometry {

inline QRect rect(int left, int top, int width, int height)
{
    // Width is converted separately from left, so rounding applies to each alone.
    return QRect(twips::toPixels(left),
                 twips::toPixels(top),
                 twips::toPixels(width),
                 twips::toPixels(height));
}

inline void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(rect(left, top, width, height));
}

inline int leftOf(const QWidget *w)
{
    return twips::fromPixels(w->x());
}
inline int topOf(const QWidget *w)
{
    return twips::fromPixels(w->y());
}
inline int widthOf(const QWidget *w)
{
    return twips::fromPixels(w->width());
}
inline int heightOf(const QWidget *w)
{
    return twips::fromPixels(w->height());
}

} // namespace twipsgeometry
