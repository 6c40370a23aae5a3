#pragma once

// What the X server and its window manager say, and input sent through the X input path, for
// tests that run on a real desktop (tests/desktop/rundesktop.sh). Each call asks the X server
// through xdotool or xprop and waits for their answer; the caller's event loop then has to run
// (QTRY_*) before the program sees the input.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace desktop {

// Runs xdotool with the arguments; its standard output, trimmed. Empty when it failed.
QString xdotool(const QStringList &arguments);

// The client windows in the window manager's stacking order, bottom first
// (_NET_CLIENT_LIST_STACKING).
QList<quint64> stackingOrder();

// True when window `upper` lies above window `lower` in the stacking order (both listed).
bool isAbove(quint64 upper, quint64 lower);

// The X server's own stacking order of the top-level windows, bottom first: without a window
// manager the programs' windows themselves, with one the frames it put around them.
QList<quint64> serverStackingOrder();

// The atom names of an atom-list property of a window, e.g. _NET_WM_STATE or
// _NET_WM_ALLOWED_ACTIONS.
QStringList atoms(quint64 window, const QString &property);

// The window that has the input focus, as the X server says.
quint64 focusWindow();

// A window's place and size on the screen, as the X server says; empty when it is not known.
QRect geometry(quint64 window);

// The visible client windows whose name matches the pattern (xdotool's --name).
QList<quint64> windowsNamed(const QString &pattern);

// Sends key presses (xdotool key names, e.g. "KP_1", "ctrl+a") to the focused window.
bool key(const QStringList &keys);

// Presses the numeric keypad's key of a digit (0 to 9) as a person does: the key alone, so that
// with Num Lock on the program receives the digit. (xdotool's "KP_1" presses Num Lock with it,
// which turns the lock off.)
bool keypadDigit(int digit);

// Types the text into the focused window.
bool type(const QString &text);

// Clicks (button 1) at a point of the screen; `repeat` clicks `delayMs` apart.
bool click(int x, int y, int repeat = 1, int delayMs = 80);

// Turns Num Lock on, so that the keypad sends its digits.
bool numLockOn();

// True when the window system running the test is a real X server with a window manager.
bool available();

// True when the window system running the test is a real X server, with or without a window
// manager.
bool onXServer();

} // namespace desktop
