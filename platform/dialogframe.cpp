#include "platform/dialogframe.h"

#include <QWidget>
#include <QWindow>

namespace dialogframe {
namespace {

// Qt's X11 platform puts the window types named by this window property before the one it
// derives from the window's flags (the dialog); other platforms ignore it.
constexpr char kWindowTypes[] = "_q_xcb_wm_window_type";
// The tool bar type in that property.
constexpr int kToolBarType = 0x8;

} // namespace

Qt::WindowFlags flags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void apply(QWidget &window)
{
    window.winId();
    QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    handle->setProperty(kWindowTypes, kToolBarType);
    // The platform reads the property whenever the flags change: change them there and back.
    const Qt::WindowFlags current = handle->flags();
    handle->setFlags(current ^ Qt::MSWindowsFixedSizeDialogHint);
    handle->setFlags(current);
}

} // namespace dialogframe
