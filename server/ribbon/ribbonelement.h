#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

// One visual element of the ribbon. Geometry is in twips from the control's top-left corner (for
// the logo, from its box), kept in single precision as the layout computes it.
struct RibbonElement
{
    enum class Kind {
        Image,      // shows a picture; stretched to its box, or sized to the picture
        Label,      // text sized to itself, transparent background
        HotSpot,    // transparent rectangle that only takes the pointer
        PictureBox, // child window with a solid background, in front of everything else
    };

    QString name;
    int index = 0; // element index within its row; 0 for single elements
    Kind kind = Kind::Image;
    bool stretch = false;

    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = false;

    QPixmap picture;
    QString text;
    QFont font;
    QColor color; // label text, or picture-box background
    QString tag;
    QString toolTip;
    QString parent; // the picture box this element sits in; empty for the control's surface

    float right() const { return left + width; }
    float bottom() const { return top + height; }
    bool contains(float x, float y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};
