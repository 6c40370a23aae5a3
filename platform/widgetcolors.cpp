/*
 * Writes colours into widgets' palettes. All three setters go through setRoles, so a call replaces
 * its own roles and keeps what an earlier call set in the others.
 */
#include "platform/widgetcolors.h"

#include "platform/bgrcolor.h"

#include <QPalette>
#include <QWidget>

#include <initializer_list>

namespace widgetcolors {

namespace {

void setRoles(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles, quint32 color)
{
    QPalette palette = widget->palette();
    const QColor c = bgrcolor::toColor(color);
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, c);
    widget->setPalette(palette);
}

} // namespace

void setBackColor(QWidget *widget, quint32 color)
{
    setRoles(widget, {QPalette::Window}, color);
    // A plain child widget does not paint its Window colour by itself; with this flag Qt fills it
    // first.
    widget->setAutoFillBackground(true);
}

void setCaptionColor(QWidget *widget, quint32 color)
{
    setRoles(widget, {QPalette::WindowText, QPalette::ButtonText}, color);
}

void setTextColor(QWidget *widget, quint32 color)
{
    setRoles(widget, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, color);
}

} // namespace widgetcolors
