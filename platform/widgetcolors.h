#pragma once

#include <QtGlobal>

class QWidget;

// A widget's colours as the programs set them: &HBBGGRR values (see bgrcolor.h) put into the
// widget's palette, which the widgets inside it inherit.
namespace widgetcolors {

// Fills the widget's background with the colour.
void setBackColor(QWidget *widget, quint32 color);
// The colour of the captions drawn on the widget and inside it: labels, check boxes, buttons.
void setCaptionColor(QWidget *widget, quint32 color);
// The captions' colour and that of the text in edits and drop-down lists.
void setTextColor(QWidget *widget, quint32 color);

} // namespace widgetcolors
