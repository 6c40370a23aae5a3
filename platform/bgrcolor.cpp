/*
 * Converts packed colour numbers to QColor and back. toColor() sends flagged values through
 * systemColor() to the current palette and unpacks the rest byte by byte. fromColor() packs plain
 * RGB only, so a system colour does not survive a round trip as a number.
 */
#include "platform/bgrcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace bgrcolor {
namespace {

QColor systemColor(quint32 number)
{
    const QPalette palette = QGuiApplication::palette();
    switch (number) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20: // 3D highlight
        return palette.color(QPalette::Light);
    case 21: // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 15: // button face
    // Unlisted numbers also get the button face, so every flagged value yields a palette colour.
    default:
        return palette.color(QPalette::Button);
    }
}

} // namespace

QColor toColor(quint32 value)
{
    if (value & kSystemFlag)
        return systemColor(value & 0xffu);
    // 0x0000FF gives red 255, green 0, blue 0; bits 24 to 30 are ignored.
    return QColor(int(value & 0xff), int(value >> 8 & 0xff), int(value >> 16 & 0xff));
}

quint32 fromColor(const QColor &color)
{
    // Colours held in another model, such as HSV, become RGB first; alpha is dropped.
    const QColor rgbColor = color.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

} // namespace bgrcolor
