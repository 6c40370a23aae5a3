/*
 * Turns pointer events into visible or hidden images in the scene. It keeps no state of its own:
 * the visibility of the images is the state, and several methods read it back to decide what to
 * change. A typical hover method updates the images of its own kind and then calls reset, which
 * clears the remaining kinds through hideHoverOf. Big buttons and launchers clear selectively
 * instead, because they sit inside a group whose highlight must stay.
 */
#include "server/ribbon/ribbonfeedback.h"

#include "server/ribbon/ribbonnames.h"
#include "server/ribbon/ribbonscene.h"
#include "server/ribbon/ribbonskin.h"

using namespace Qt::StringLiterals;
using ribbonskin::Colour;

// The scene is held by reference and not owned, so it must outlive this object. QozRibbon declares
// its scene before its feedback, which gives that order of construction and destruction.
RibbonFeedback::RibbonFeedback(RibbonScene &scene)
    : m_scene(scene)
{}

void RibbonFeedback::show(const QString &name, int index)
{
    m_scene.setVisible(name, index, true);
}

void RibbonFeedback::hide(const QString &name, int index)
{
    m_scene.setVisible(name, index, false);
}

bool RibbonFeedback::shown(const QString &name, int index) const
{
    return m_scene.isVisible(name, index);
}

// Each row is walked up to the last index of its pointer area, inclusive: a last index of 2 means
// elements 0, 1 and 2. The pictures of a row are therefore expected to share the indices of its
// pointer area.
void RibbonFeedback::hideHoverOf(Kind kind)
{
    switch (kind) {
    case Kind::Tabs: {
        const int last = m_scene.lastIndex(ribbonname::TabMouse);
        for (int i = 0; i <= last; ++i) {
            hide(ribbonname::Tab_left_over, i);
            hide(ribbonname::Tab_center_over, i);
            hide(ribbonname::Tab_right_over, i);
        }
        break;
    }
    case Kind::Groups: {
        const int last = m_scene.lastIndex(ribbonname::CatMouse);
        for (int i = 0; i <= last; ++i) {
            hide(ribbonname::Cat_Left_on, i);
            hide(ribbonname::Cat_Center_on, i);
            hide(ribbonname::Cat_Right_on, i);
            // A visible Cat_Dlg means that the group has a launcher; groups without one are left
            // alone.
            if (shown(ribbonname::Cat_Dlg, i)) {
                hide(ribbonname::Cat_Dlg_on, i);
                hide(ribbonname::Cat_Dlg_over, i);
            }
        }
        break;
    }
    // This removes the hover frame, which is the set without the _over suffix. The pressed frame
    // is not touched, so it ends only through buttonPressed.
    case Kind::Buttons: {
        const int last = m_scene.lastIndex(ribbonname::ButMouse);
        for (int i = 0; i <= last; ++i) {
            hide(ribbonname::Button_left, i);
            hide(ribbonname::Button_center, i);
            hide(ribbonname::Button_right, i);
            if (shown(ribbonname::Glip_off, i))
                hide(ribbonname::Glip_on, i);
        }
        break;
    }
    case Kind::QuickAccess: {
        const int last = m_scene.lastIndex(ribbonname::TBMouse);
        for (int i = 0; i <= last; ++i)
            hide(ribbonname::RibbonTop_over, i);
        break;
    }
    case Kind::Customise:
        hide(ribbonname::RibbonTopCustom_over);
        break;
    case Kind::WindowButtons:
        hide(ribbonname::Endon);
        hide(ribbonname::Maxon);
        hide(ribbonname::Minon);
        break;
    case Kind::Nothing:
        break;
    }
}

// Passing Nothing clears every kind. The selected tab survives in any case, since the Tabs case
// hides just the _over images and not the selected set.
void RibbonFeedback::reset(Kind keep)
{
    for (Kind kind : {Kind::Tabs,
                      Kind::Groups,
                      Kind::Buttons,
                      Kind::QuickAccess,
                      Kind::Customise,
                      Kind::WindowButtons}) {
        if (kind != keep)
            hideHoverOf(kind);
    }
    // The main button's feedback is hidden by every reset.
    hide(ribbonname::ButtonRibbonover);
    hide(ribbonname::ButtonRibbonon);
}

// Safe to show before the reset, because the kind passed as keep is skipped.
void RibbonFeedback::customiseHover()
{
    show(ribbonname::RibbonTopCustom_over);
    reset(Kind::Customise);
}

// A name that matches none of the three leaves them all hidden.
void RibbonFeedback::windowButtonHover(const QString &hoverImage)
{
    for (const QString &name : {ribbonname::Minon, ribbonname::Maxon, ribbonname::Endon}) {
        if (name == hoverImage)
            show(name);
        else
            hide(name);
    }
    reset(Kind::WindowButtons);
}

// The selected tab is recognised by its visible Tab_center and gets no hover frame. With tabs 0 to
// 2 and tab 1 selected, hovering 1 hides the hover frames of 0 and 2 and shows nothing; hovering 2
// shows its frame and hides those of 0 and 1.
void RibbonFeedback::tabHover(int index)
{
    const int last = m_scene.lastIndex(ribbonname::TabMouse);
    for (int i = 0; i <= last; ++i) {
        const bool over = i == index;
        if (over && !shown(ribbonname::Tab_center, i)) {
            show(ribbonname::Tab_center_over, index);
            show(ribbonname::Tab_left_over, index);
            show(ribbonname::Tab_right_over, index);
        } else if (!over) {
            hide(ribbonname::Tab_center_over, i);
            hide(ribbonname::Tab_left_over, i);
            hide(ribbonname::Tab_right_over, i);
        }
    }
    reset(Kind::Tabs);
}

// Clears every tab before marking one, so at most one tab looks selected. The hover frames must go
// too: tabHover skips the selected tab and would leave the frame from before the click in place.
void RibbonFeedback::showSelectedTab(int index)
{
    const int last = m_scene.lastIndex(ribbonname::TabMouse);
    for (int i = 0; i <= last; ++i) {
        for (const QString &row : {ribbonname::Tab_center_over,
                                   ribbonname::Tab_left_over,
                                   ribbonname::Tab_right_over,
                                   ribbonname::Tab_center,
                                   ribbonname::Tab_left,
                                   ribbonname::Tab_right})
            hide(row, i);
        if (RibbonElement *caption = m_scene.find(ribbonname::Tab_caption, i))
            caption->color = ribbonskin::colour(Colour::TabCaption);
    }
    // Runs after the loop, which gives every caption the plain colour, including this one.
    if (RibbonElement *caption = m_scene.find(ribbonname::Tab_caption, index))
        caption->color = ribbonskin::colour(Colour::TabCaptionSelected);
    show(ribbonname::Tab_center, index);
    show(ribbonname::Tab_left, index);
    show(ribbonname::Tab_right, index);
}

// Entering a group shows its frame and, if it has one, its launcher in the hover look. Further
// moves within the group find Cat_Center_on visible and skip that step. The closing reset also
// drops a big button's hover frame when the pointer moves from the button onto the bare group.
void RibbonFeedback::groupHover(int index)
{
    const int last = m_scene.lastIndex(ribbonname::CatMouse);
    for (int i = 0; i <= last; ++i) {
        const bool hasLauncher = shown(ribbonname::Cat_Dlg, i);
        if (i == index && !shown(ribbonname::Cat_Center_on, i)) {
            show(ribbonname::Cat_Center_on, index);
            show(ribbonname::Cat_Left_on, index);
            show(ribbonname::Cat_Right_on, index);
            if (hasLauncher)
                show(ribbonname::Cat_Dlg_on, index);
        }
        if (i != index) {
            hide(ribbonname::Cat_Center_on, i);
            hide(ribbonname::Cat_Left_on, i);
            hide(ribbonname::Cat_Right_on, i);
            if (hasLauncher) {
                hide(ribbonname::Cat_Dlg_on, i);
                hide(ribbonname::Cat_Dlg_over, i);
            }
        }
        // Back from the launcher onto the group: the launcher returns to its hover look.
        if (hasLauncher)
            hide(ribbonname::Cat_Dlg_over, i);
    }
    reset(Kind::Groups);
}

// Leaves exactly the clicked group highlighted. Launcher images and the other kinds of hover are
// not changed here.
void RibbonFeedback::groupClick(int index)
{
    const int last = m_scene.lastIndex(ribbonname::CatMouse);
    for (int i = 0; i <= last; ++i) {
        hide(ribbonname::Cat_Center_on, i);
        hide(ribbonname::Cat_Left_on, i);
        hide(ribbonname::Cat_Right_on, i);
    }
    show(ribbonname::Cat_Center_on, index);
    show(ribbonname::Cat_Left_on, index);
    show(ribbonname::Cat_Right_on, index);
}

// Cat_Dlg_on and the group's highlight stay visible underneath, since the launcher belongs to the
// group. Moving back onto the group hides the pointed look again in groupHover.
void RibbonFeedback::launcherHover(int index)
{
    show(ribbonname::Cat_Dlg_over, index);
    hideHoverOf(Kind::Buttons);
}

// Does not call reset, because reset(Kind::Buttons) would also clear Groups and switch off the
// highlight of the group around the button. The other kinds and the main button are therefore
// cleared one by one at the end.
void RibbonFeedback::buttonHover(int index)
{
    const int last = m_scene.lastIndex(ribbonname::ButMouse);
    for (int i = 0; i <= last; ++i) {
        if (i == index)
            continue;
        hide(ribbonname::Button_left, i);
        hide(ribbonname::Button_center, i);
        hide(ribbonname::Button_right, i);
        if (shown(ribbonname::Glip_off, i))
            hide(ribbonname::Glip_on, i);
    }
    // Repeated moves over the same button end here without showing the frame again.
    if (!shown(ribbonname::Button_left, index)) {
        show(ribbonname::Button_left, index);
        show(ribbonname::Button_center, index);
        show(ribbonname::Button_right, index);
        if (shown(ribbonname::Glip_off, index))
            show(ribbonname::Glip_on, index);
    }
    // The group that holds the button keeps its highlight; only its launcher's pointed look goes.
    const int lastCat = m_scene.lastIndex(ribbonname::CatMouse);
    for (int i = 0; i <= lastCat; ++i) {
        if (shown(ribbonname::Cat_Dlg, i))
            hide(ribbonname::Cat_Dlg_over, i);
    }
    for (Kind kind : {Kind::Tabs, Kind::QuickAccess, Kind::Customise, Kind::WindowButtons})
        hideHoverOf(kind);
    hide(ribbonname::ButtonRibbonover);
    hide(ribbonname::ButtonRibbonon);
}

// The pressed frame is independent of hover and no reset hides it, so a call with true needs a
// later call with false for the same index.
void RibbonFeedback::buttonPressed(int index, bool pressed)
{
    m_scene.setVisible(ribbonname::Button_left_over, index, pressed);
    m_scene.setVisible(ribbonname::Button_center_over, index, pressed);
    m_scene.setVisible(ribbonname::Button_right_over, index, pressed);
}

// All hover images are hidden first, so moving from button 0 to button 1 leaves just the image of
// 1.
void RibbonFeedback::quickAccessHover(int index)
{
    const int last = m_scene.lastIndex(ribbonname::TBMouse);
    for (int i = 0; i <= last; ++i)
        hide(ribbonname::RibbonTop_over, i);
    show(ribbonname::RibbonTop_over, index);
    reset(Kind::QuickAccess);
}
