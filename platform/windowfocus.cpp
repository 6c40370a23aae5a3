/*
 * Brings a window to the front in two stages. Qt's own raise and activation come first; then, on
 * X11 with no window manager found on the root window, the input focus is set through Qt's own xcb
 * connection.
 */
#include "platform/windowfocus.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace windowfocus {

namespace {

// xcb hands out replies allocated with malloc, so they go back through free, not delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

template<class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// A window manager names its check window on the root window.
bool windowManagerRunning(xcb_connection_t *connection, xcb_window_t root)
{
    static constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it exists already; when no client has created the name,
    // there is no such property to look for.
    const ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, sizeof(name) - 1, name),
                              nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    // The length 1 counts 32-bit units: one window id, hence the 4 bytes tested below.
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return property && xcb_get_property_value_length(property.get()) >= 4;
}

} // namespace

void bringToFront(QWidget &window)
{
    window.raise();
    window.activateWindow();
    // Only the X11 platform has a connection to the X server (the offscreen one may name an X
    // display without one).
    if (QGuiApplication::platformName() != u"xcb" || !window.windowHandle())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen || windowManagerRunning(connection, screen->root))
        return;
    xcb_set_input_focus(connection,
                        XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    // No reply is awaited here, so without the flush the request could stay in the output buffer.
    xcb_flush(connection);
}

} // namespace windowfocus
