#pragma once

#include <QImage>
#include <QSize>

// The check box's skins: fourteen looks, each one strip of twelve cells of 13 x 13 pixels.
// Cell number = 4 x value + kind.
namespace checkboxskin {

inline constexpr QSize kCellSize{13, 13};
inline constexpr int kCellCount = 12;
inline constexpr int kLookCount = 14;
inline constexpr int kValueCount = 3; // unchecked, checked, third state

enum Kind { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

constexpr int cellOf(int value, Kind kind)
{
    return 4 * value + kind;
}

// The strip of look 0 to 13 (156 x 13 pixels); a null image for any other look.
QImage strip(int look);

} // namespace checkboxskin
