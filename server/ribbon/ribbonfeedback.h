#pragma once

#include <QString>

class RibbonScene;

// The ribbon's visual feedback, which is nothing but the visibility of prepared images: hover
// frames and images, the group highlight, the pressed frame, the selected tab. Each hover shows the
// feedback of its own kind, then hides that of the other kinds, since the pointer's leaving an
// element is never reported.
class RibbonFeedback
{
public:
    enum class Kind { Nothing, Tabs, Groups, Buttons, QuickAccess, Customise, WindowButtons };

    explicit RibbonFeedback(RibbonScene &scene);

    // Hides the hover feedback of every kind but keep, and the main button's.
    void reset(Kind keep);
    void hideHoverOf(Kind kind);

    void tabHover(int index);
    void showSelectedTab(int index);
    void groupHover(int index);
    void groupClick(int index);
    void launcherHover(int index);
    void buttonHover(int index);
    void buttonPressed(int index, bool pressed);
    void quickAccessHover(int index);
    void customiseHover();
    // Shows one of "Minon", "Maxon", "Endon" and hides the other two.
    void windowButtonHover(const QString &hoverImage);

private:
    void show(const QString &name, int index = 0);
    void hide(const QString &name, int index = 0);
    bool shown(const QString &name, int index = 0) const;

    RibbonScene &m_scene;
};
