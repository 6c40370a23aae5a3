#pragma once

class QWidget;

// Lifts a top-level window above the others and gives it the keyboard focus. With a window
// manager the request goes through it. Without one the window takes the focus from the X server
// directly, at the server's present time: a request stamped with the program's last input event
// would lose against a focus that another program (the office showing its window) set since.
namespace windowfocus {

void bringToFront(QWidget &window);

} // namespace windowfocus
