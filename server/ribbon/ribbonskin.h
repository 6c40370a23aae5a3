#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The ribbon's look in one place: its pictures, drawn in code in a dark style, and its colours.
namespace ribbonskin {

enum class Picture {
    Band,
    BandLeft,
    BandRight,
    MinimiseOff,
    MinimiseOn,
    MaximiseOff,
    MaximiseOn,
    CloseOff,
    CloseOn,
    MainButtonOff,
    MainButtonOver,
    MainButtonOn,
    QuickBar,
    QuickBarRight,
    Customise,
    CustomiseOver,
    QuickButtonOver,
    TabLeft,
    TabCenter,
    TabRight,
    TabLeftOver,
    TabCenterOver,
    TabRightOver,
    GroupLeft,
    GroupCenter,
    GroupRight,
    GroupLeftOn,
    GroupCenterOn,
    GroupRightOn,
    Launcher,
    LauncherOn,
    LauncherOver,
    ButtonLeft,
    ButtonCenter,
    ButtonRight,
    ButtonLeftPressed,
    ButtonCenterPressed,
    ButtonRightPressed,
    GlyphOff,
    GlyphOn,
};

// Size in pixels at 96 dots per inch; the layout relies on these.
QSize pictureSize(Picture picture);
// The picture, drawn once and shared.
QPixmap picture(Picture picture);

enum class Colour {
    LogoBox,
    TitleMain,
    TitleSub,
    TabCaption,
    TabCaptionSelected,
    GroupCaption,
    SystemWindowText, // the system colour the big-button captions use, as this skin defines it
};
QColor colour(Colour colour);

} // namespace ribbonskin
