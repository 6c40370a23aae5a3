#pragma once

#include "server/ribbon/ribbonscene.h"

#include <QPixmap>
#include <QString>

class RibbonModel;

// Places the ribbon's elements from the model: the caption bar across the control's width, the
// quick-access buttons, the tab strip, and the groups and big buttons of the selected tab. Works on
// the scene only, in twips; what is drawn is the widget's business.
class RibbonLayout
{
public:
    RibbonLayout(RibbonScene &scene, const RibbonModel &model);

    // The band across the given width: ends, logo, quick-access bar, title, window buttons.
    void layoutBand(float width, const QString &caption, bool showCustomMenu);
    // Quick-access button k, just added: its icon, hover frame and hot spot.
    void placeTopButton(int k, const QString &caption, const QPixmap &picture);
    // The tab elements, with the selected look on the tab whose groups are shown.
    void buildTabs();
    // The groups and big buttons of the selected tab, replacing the previous ones.
    void buildCats();

    // To a 16-bit integer: nearest, halves to even; held at the ends of the range.
    static qint16 toInteger16(float value);

private:
    void layoutTitle(const QString &caption, float titleStart, float titleWidth);
    // Lays out the big buttons of one group from left edge x; returns the width they take.
    qint16 buildCatButtons(const QString &catId, qint16 x);

    // A missing element or a refused value (a negative width) leaves the element as it was.
    RibbonElement *el(const QString &name, int index = 0) { return m_scene.find(name, index); }
    void show(const QString &name, int index = 0) { m_scene.setVisible(name, index, true); }
    void hide(const QString &name, int index = 0) { m_scene.setVisible(name, index, false); }
    void front(const QString &name, int index = 0) { m_scene.bringToFront(name, index); }
    void setLeft(const QString &name, int index, float left);
    void setTop(const QString &name, int index, float top);
    void setWidth(const QString &name, int index, float width);

    RibbonScene &m_scene;
    const RibbonModel &m_model;
};
