#pragma once

#include <QImage>
#include <QSize>

// The push button's skins: four looks, each one strip of five cells of 18 x 21 pixels.
namespace buttonskin {

inline constexpr QSize kCellSize{18, 21};
inline constexpr int kCellCount = 5;
inline constexpr int kLookCount = 4;

enum Cell { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3, Focused = 4 };

// The strip of look 0 to 3 (90 x 21 pixels); a null image for any other look.
QImage strip(int look);

} // namespace buttonskin
