#include "client/controls/olecolor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace olecolor {
namespace {

struct SystemColor
{
    // The palette role that stands for the colour on this desktop, if any.
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
    // The classic desktop value, used where no palette role fits.
    quint32 fallback = 0;
};

// Indexed by the system colour number.
const std::array<SystemColor, 31> &systemColors()
{
    using R = QPalette;
    static const std::array<SystemColor, 31> table{{
        {{}, R::Active, 0xC8C8C8},                 // 0 scroll bar
        {R::Window, R::Active, 0x000000},          // 1 desktop
        {R::Highlight, R::Active, 0xD1B499},       // 2 active caption
        {R::Window, R::Inactive, 0xDBCDBF},        // 3 inactive caption
        {R::Window, R::Active, 0xF0F0F0},          // 4 menu
        {R::Base, R::Active, 0xFFFFFF},            // 5 window
        {R::Shadow, R::Active, 0x646464},          // 6 window frame
        {R::WindowText, R::Active, 0x000000},      // 7 menu text
        {R::Text, R::Active, 0x000000},            // 8 window text
        {R::HighlightedText, R::Active, 0x000000}, // 9 caption text
        {{}, R::Active, 0xB4B4B4},                 // 10 active border
        {{}, R::Active, 0xFCF7F4},                 // 11 inactive border
        {R::Dark, R::Active, 0xABABAB},            // 12 application workspace
        {R::Highlight, R::Active, 0xFF9933},       // 13 highlight
        {R::HighlightedText, R::Active, 0xFFFFFF}, // 14 highlighted text
        {R::Button, R::Active, 0xF0F0F0},          // 15 button face
        {R::Mid, R::Active, 0xA0A0A0},             // 16 button shadow
        {R::Text, R::Disabled, 0x6D6D6D},          // 17 grey text
        {R::ButtonText, R::Active, 0x000000},      // 18 button text
        {R::WindowText, R::Inactive, 0x544E43},    // 19 inactive caption text
        {R::Light, R::Active, 0xFFFFFF},           // 20 button highlight
        {R::Shadow, R::Active, 0x696969},          // 21 3D dark shadow
        {R::Midlight, R::Active, 0xE3E3E3},        // 22 3D light
        {R::ToolTipText, R::Active, 0x000000},     // 23 tooltip text
        {R::ToolTipBase, R::Active, 0xE1FFFF},     // 24 tooltip background
        {{}, R::Active, 0xB5B5B5},                 // 25 unused
        {R::Link, R::Active, 0xCC6600},            // 26 hot-tracked item
        {{}, R::Active, 0xEAD1B9},                 // 27 active caption gradient
        {{}, R::Active, 0xF2E4D7},                 // 28 inactive caption gradient
        {R::Highlight, R::Active, 0xFF9933},       // 29 menu highlight
        {R::Window, R::Active, 0xF0F0F0},          // 30 menu bar
    }};
    return table;
}

quint32 rgbToOle(QRgb rgb)
{
    return static_cast<quint32>(qRed(rgb)) | (static_cast<quint32>(qGreen(rgb)) << 8)
           | (static_cast<quint32>(qBlue(rgb)) << 16);
}

} // namespace

quint32 TranslateColor(quint32 color)
{
    if (!isSystemColor(color))
        return color;
    const quint32 number = color & ~kSystemColorFlag;
    if (number >= systemColors().size())
        return 0;
    const SystemColor &entry = systemColors()[number];
    if (!entry.role || !qGuiApp)
        return entry.fallback;
    return rgbToOle(QGuiApplication::palette().color(entry.group, *entry.role).rgb());
}

QColor toQColor(quint32 color)
{
    const quint32 bgr = TranslateColor(color);
    return QColor(static_cast<int>(bgr & 0xFFu),
                  static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

quint32 fromQColor(const QColor &color)
{
    return rgbToOle(color.rgb());
}

} // namespace olecolor
