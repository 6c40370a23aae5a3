#pragma once

#include <Qt>

class QWidget;

// The frame of a fixed dialog: a caption with the close button only, no minimise, no maximise,
// no resizing (the window keeps one size).
namespace dialogframe {

// The window flags of such a frame.
Qt::WindowFlags flags();

// Gives the window that frame on every window manager we know of. Some window managers (openbox)
// offer minimise and maximise on any dialog whatever its hints say, and minimising a dialog there
// minimises the window it belongs to as well; they offer neither on a window that declares itself
// a tool bar of its main window first and a dialog second, so the window declares both. Call it
// once, before the window is first shown, with its size fixed.
void apply(QWidget &window);

} // namespace dialogframe
