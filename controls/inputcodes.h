#pragma once

#include <QtGlobal>

#include <Qt>

class QKeyEvent;
class QWidget;

// The controls pass mouse and key events on with 16-bit codes: buttons 1 left, 2 right, 4 middle;
// shift state 1 Shift, 2 Ctrl, 4 Alt; key codes are the desktop's virtual-key numbers.
namespace inputcodes {

inline constexpr qint16 kLeftButton = 1;
inline constexpr qint16 kRightButton = 2;
inline constexpr qint16 kMiddleButton = 4;
inline constexpr qint16 kSpaceKey = 32;

qint16 button(Qt::MouseButton button);
qint16 buttons(Qt::MouseButtons buttons);
qint16 shift(Qt::KeyboardModifiers modifiers);
qint16 keyCode(const QKeyEvent &event);

// The hover-leave polls' test: the cursor, in the widget's client pixels, lies left of 0, above 0,
// right of the width or below the height (the right and bottom edge lines count as inside).
bool pointerOutside(const QWidget &widget);

} // namespace inputcodes
