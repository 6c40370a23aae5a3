#pragma once

#include "platform/twips.h"

#include <QRect>
#include <QWidget>

// Placing widgets by design values in twips, the one place type both programs' layouts use.
namespace twipsgeometry {

// A widget's design place: its left and top corner, its width and height.
struct Place
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A design point, for widgets that size themselves to their text.
struct Point
{
    int left = 0;
    int top = 0;
};

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(twips::toPixels(left),
                 twips::toPixels(top),
                 twips::toPixels(width),
                 twips::toPixels(height));
}

constexpr QRect rect(const Place &at)
{
    return rect(at.left, at.top, at.width, at.height);
}

inline void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(rect(left, top, width, height));
}

inline void place(QWidget *widget, const Place &at)
{
    widget->setGeometry(rect(at));
}

inline void move(QWidget *widget, const Point &at)
{
    widget->move(twips::toPixels(at.left), twips::toPixels(at.top));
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
