#include "server/ribbon/ribbonfeedback.h"

#include "server/ribbon/ribbonscene.h"
#include "server/ribbon/ribbonskin.h"

using namespace Qt::StringLiterals;
using ribbonskin::Colour;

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

void RibbonFeedback::hideHoverOf(Kind kind)
{
    switch (kind) {
    case Kind::Tabs: {
        const int last = m_scene.lastIndex(u"TabMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Tab_left_over"_s, i);
            hide(u"Tab_center_over"_s, i);
            hide(u"Tab_right_over"_s, i);
        }
        break;
    }
    case Kind::Groups: {
        const int last = m_scene.lastIndex(u"CatMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Cat_Left_on"_s, i);
            hide(u"Cat_Center_on"_s, i);
            hide(u"Cat_Right_on"_s, i);
            if (shown(u"Cat_Dlg"_s, i)) {
                hide(u"Cat_Dlg_on"_s, i);
                hide(u"Cat_Dlg_over"_s, i);
            }
        }
        break;
    }
    case Kind::Buttons: {
        const int last = m_scene.lastIndex(u"ButMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Button_left"_s, i);
            hide(u"Button_center"_s, i);
            hide(u"Button_right"_s, i);
            if (shown(u"Glip_off"_s, i))
                hide(u"Glip_on"_s, i);
        }
        break;
    }
    case Kind::QuickAccess: {
        const int last = m_scene.lastIndex(u"TBMouse"_s);
        for (int i = 0; i <= last; ++i)
            hide(u"RibbonTop_over"_s, i);
        break;
    }
    case Kind::Customise:
        hide(u"RibbonTopCustom_over"_s);
        break;
    case Kind::WindowButtons:
        hide(u"Endon"_s);
        hide(u"Maxon"_s);
        hide(u"Minon"_s);
        break;
    case Kind::Nothing:
        break;
    }
}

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
    hide(u"ButtonRibbonover"_s);
    hide(u"ButtonRibbonon"_s);
}

void RibbonFeedback::customiseHover()
{
    show(u"RibbonTopCustom_over"_s);
    reset(Kind::Customise);
}

void RibbonFeedback::windowButtonHover(const QString &hoverImage)
{
    for (const QString &name : {u"Minon"_s, u"Maxon"_s, u"Endon"_s}) {
        if (name == hoverImage)
            show(name);
        else
            hide(name);
    }
    reset(Kind::WindowButtons);
}

void RibbonFeedback::tabHover(int index)
{
    const int last = m_scene.lastIndex(u"TabMouse"_s);
    for (int i = 0; i <= last; ++i) {
        const bool over = i == index;
        if (over && !shown(u"Tab_center"_s, i)) {
            show(u"Tab_center_over"_s, index);
            show(u"Tab_left_over"_s, index);
            show(u"Tab_right_over"_s, index);
        } else if (!over) {
            hide(u"Tab_center_over"_s, i);
            hide(u"Tab_left_over"_s, i);
            hide(u"Tab_right_over"_s, i);
        }
    }
    reset(Kind::Tabs);
}

void RibbonFeedback::showSelectedTab(int index)
{
    const int last = m_scene.lastIndex(u"TabMouse"_s);
    for (int i = 0; i <= last; ++i) {
        for (const QString &row : {u"Tab_center_over"_s,
                                   u"Tab_left_over"_s,
                                   u"Tab_right_over"_s,
                                   u"Tab_center"_s,
                                   u"Tab_left"_s,
                                   u"Tab_right"_s})
            hide(row, i);
        if (RibbonElement *caption = m_scene.find(u"Tab_caption"_s, i))
            caption->color = ribbonskin::colour(Colour::TabCaption);
    }
    if (RibbonElement *caption = m_scene.find(u"Tab_caption"_s, index))
        caption->color = ribbonskin::colour(Colour::TabCaptionSelected);
    show(u"Tab_center"_s, index);
    show(u"Tab_left"_s, index);
    show(u"Tab_right"_s, index);
}

void RibbonFeedback::groupHover(int index)
{
    const int last = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= last; ++i) {
        const bool hasLauncher = shown(u"Cat_Dlg"_s, i);
        if (i == index && !shown(u"Cat_Center_on"_s, i)) {
            show(u"Cat_Center_on"_s, index);
            show(u"Cat_Left_on"_s, index);
            show(u"Cat_Right_on"_s, index);
            if (hasLauncher)
                show(u"Cat_Dlg_on"_s, index);
        }
        if (i != index) {
            hide(u"Cat_Center_on"_s, i);
            hide(u"Cat_Left_on"_s, i);
            hide(u"Cat_Right_on"_s, i);
            if (hasLauncher) {
                hide(u"Cat_Dlg_on"_s, i);
                hide(u"Cat_Dlg_over"_s, i);
            }
        }
        // Back from the launcher onto the group: the launcher returns to its hover look.
        if (hasLauncher)
            hide(u"Cat_Dlg_over"_s, i);
    }
    reset(Kind::Groups);
}

void RibbonFeedback::groupClick(int index)
{
    const int last = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= last; ++i) {
        hide(u"Cat_Center_on"_s, i);
        hide(u"Cat_Left_on"_s, i);
        hide(u"Cat_Right_on"_s, i);
    }
    show(u"Cat_Center_on"_s, index);
    show(u"Cat_Left_on"_s, index);
    show(u"Cat_Right_on"_s, index);
}

void RibbonFeedback::launcherHover(int index)
{
    show(u"Cat_Dlg_over"_s, index);
    hideHoverOf(Kind::Buttons);
}

void RibbonFeedback::buttonHover(int index)
{
    const int last = m_scene.lastIndex(u"ButMouse"_s);
    for (int i = 0; i <= last; ++i) {
        if (i == index)
            continue;
        hide(u"Button_left"_s, i);
        hide(u"Button_center"_s, i);
        hide(u"Button_right"_s, i);
        if (shown(u"Glip_off"_s, i))
            hide(u"Glip_on"_s, i);
    }
    if (!shown(u"Button_left"_s, index)) {
        show(u"Button_left"_s, index);
        show(u"Button_center"_s, index);
        show(u"Button_right"_s, index);
        if (shown(u"Glip_off"_s, index))
            show(u"Glip_on"_s, index);
    }
    // The group that holds the button keeps its highlight; only its launcher's pointed look goes.
    const int lastCat = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= lastCat; ++i) {
        if (shown(u"Cat_Dlg"_s, i))
            hide(u"Cat_Dlg_over"_s, i);
    }
    for (Kind kind : {Kind::Tabs, Kind::QuickAccess, Kind::Customise, Kind::WindowButtons})
        hideHoverOf(kind);
    hide(u"ButtonRibbonover"_s);
    hide(u"ButtonRibbonon"_s);
}

void RibbonFeedback::buttonPressed(int index, bool pressed)
{
    m_scene.setVisible(u"Button_left_over"_s, index, pressed);
    m_scene.setVisible(u"Button_center_over"_s, index, pressed);
    m_scene.setVisible(u"Button_right_over"_s, index, pressed);
}

void RibbonFeedback::quickAccessHover(int index)
{
    const int last = m_scene.lastIndex(u"TBMouse"_s);
    for (int i = 0; i <= last; ++i)
        hide(u"RibbonTop_over"_s, i);
    show(u"RibbonTop_over"_s, index);
    reset(Kind::QuickAccess);
}
