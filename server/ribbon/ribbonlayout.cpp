#include "server/ribbon/ribbonlayout.h"

#include "server/ribbon/ribbondesign.h"
#include "server/ribbon/ribbonmodel.h"
#include "server/ribbon/ribbonscene.h"
#include "server/ribbon/ribbonskin.h"

#include <QStringList>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace ribbondesign;
using ribbonskin::Colour;

namespace {

constexpr float kWindowButtonGap = 80; // between the window buttons
constexpr float kButtonTopInset = 60.0f;
constexpr float kButtonGap = 30.0f;
constexpr float kLauncherInset = 15.0f;
constexpr float kLauncherLift = 60.0f;
const QString kTitleSeparator = u" - "_s;

// Rows of like elements, in the order in which they are created and destroyed.
const QStringList kTabRows = {u"Tab_caption"_s,
                              u"Tab_left"_s,
                              u"Tab_center"_s,
                              u"Tab_right"_s,
                              u"Tab_left_over"_s,
                              u"Tab_center_over"_s,
                              u"Tab_right_over"_s,
                              u"TabMouse"_s};
const QStringList kGroupRows = {u"Cat_Left_off"_s,
                                u"Cat_Center_off"_s,
                                u"Cat_Right_off"_s,
                                u"Cat_Left_on"_s,
                                u"Cat_Center_on"_s,
                                u"Cat_Right_on"_s,
                                u"Cat_Caption"_s,
                                u"Cat_Dlg"_s,
                                u"Cat_Dlg_on"_s,
                                u"Cat_Dlg_over"_s,
                                u"CatMouse"_s};
const QStringList kButtonRows = {u"Button_left"_s,
                                 u"Button_center"_s,
                                 u"Button_right"_s,
                                 u"Button_left_over"_s,
                                 u"Button_center_over"_s,
                                 u"Button_right_over"_s,
                                 u"Button_Icon"_s,
                                 u"Button_Caption"_s,
                                 u"Glip_off"_s,
                                 u"Glip_on"_s,
                                 u"ButMouse"_s};

} // namespace

qint16 RibbonLayout::toInteger16(float value)
{
    const float rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(rounded);
}

RibbonLayout::RibbonLayout(RibbonScene &scene, const RibbonModel &model)
    : m_scene(scene)
    , m_model(model)
{}

void RibbonLayout::setLeft(const QString &name, int index, float left)
{
    if (RibbonElement *e = el(name, index))
        e->left = left;
}

void RibbonLayout::setTop(const QString &name, int index, float top)
{
    if (RibbonElement *e = el(name, index))
        e->top = top;
}

void RibbonLayout::setWidth(const QString &name, int index, float width)
{
    // A negative width is refused; the element keeps its former width.
    RibbonElement *e = el(name, index);
    if (e && width >= 0)
        e->width = width;
}

// ---- Caption bar

void RibbonLayout::layoutBand(float width, const QString &caption, bool showCustomMenu)
{
    setLeft(u"ICONBase"_s, 0, 0);
    setTop(u"ICONBase"_s, 0, 0);

    const RibbonElement *band = el(u"Barra2"_s);
    setWidth(u"Barra2"_s, 0, width);
    setLeft(u"BarraRight"_s, 0, band->width - el(u"BarraRight"_s)->width);

    for (const QString &name :
         {u"ButtonRibbon"_s, u"ButtonRibbonoff"_s, u"ButtonRibbonover"_s, u"ButtonRibbonon"_s}) {
        setLeft(name, 0, 0);
        setTop(name, 0, 0);
    }

    const RibbonElement *mainButton = el(u"ButtonRibbonoff"_s);
    RibbonElement *logo = el(u"Logo"_s);
    logo->top = (mainButton->height - logo->height) / 2;
    logo->left = logo->top;

    // Quick-access bar.
    RibbonElement *bar = el(u"RibbonTop"_s);
    bar->top = 0;
    bar->left = mainButton->width;
    const int topButtons = m_model.topButtonCount();
    if (topButtons > 0) {
        if (RibbonElement *icon = el(u"RibbonTopImage"_s, topButtons - 1))
            icon->top = (bar->height - icon->height) / 2;
    }
    setWidth(u"RibbonTop"_s, 0, float(qint16(topButtons * int(kTopButtonWidth))));

    RibbonElement *barRight = el(u"RibbonTopRight"_s);
    barRight->top = 0;
    barRight->left = bar->left + bar->width;
    RibbonElement *custom = el(u"RibbonTopCustom"_s);
    custom->top = 0;
    custom->left = barRight->left + barRight->width;
    setTop(u"RibbonTopCustom_over"_s, 0, 0);
    setLeft(u"RibbonTopCustom_over"_s, 0, custom->left);

    // The title area lies between the quick-access bar (or the customise arrow) and the reserve
    // for the window buttons.
    float titleStart = 0;
    if (showCustomMenu) {
        show(u"RibbonTopCustom"_s);
        titleStart = custom->left + custom->width;
    } else {
        hide(u"RibbonTopCustom"_s);
        titleStart = barRight->left + barRight->width;
    }
    const RibbonElement *close = el(u"Endoff"_s);
    const float titleWidth = width - (titleStart + 3 * close->width);
    setLeft(u"Barra"_s, 0, titleStart);
    setWidth(u"Barra"_s, 0, titleWidth);

    layoutTitle(caption, titleStart, titleWidth);

    // Window buttons, from the right end.
    const float closeLeft = band->width - close->width - kWindowButtonGap;
    setLeft(u"Endoff"_s, 0, closeLeft);
    setLeft(u"Endon"_s, 0, closeLeft);
    const float maxLeft = closeLeft - el(u"Maxoff"_s)->width - kWindowButtonGap;
    setLeft(u"Maxoff"_s, 0, maxLeft);
    setLeft(u"Maxon"_s, 0, maxLeft);
    const float minLeft = maxLeft - el(u"Minoff"_s)->width - kWindowButtonGap;
    setLeft(u"Minoff"_s, 0, minLeft);
    setLeft(u"Minon"_s, 0, minLeft);
}

void RibbonLayout::layoutTitle(const QString &caption, float titleStart, float titleWidth)
{
    // The title is split at the first separator: the part up to and including it in the first
    // colour, the rest in the second, the pair centred on the title area.
    const qsizetype p = caption.indexOf(kTitleSeparator);
    RibbonElement *first = el(u"Titulo"_s);
    RibbonElement *second = el(u"Titulo2"_s);
    if (p >= 0) {
        const qsizetype split = p + kTitleSeparator.size();
        m_scene.setText(u"Titulo"_s, 0, caption.left(split));
        m_scene.setText(u"Titulo2"_s, 0, caption.mid(split));
        first->left = titleStart + (titleWidth - (first->width + second->width)) / 2;
        second->left = first->left + first->width;
        second->visible = true;
    } else {
        m_scene.setText(u"Titulo"_s, 0, caption);
        first->left = titleStart + (titleWidth - first->width) / 2;
        second->visible = false;
    }
}

void RibbonLayout::placeTopButton(int k, const QString &caption, const QPixmap &picture)
{
    if (k > 0) {
        m_scene.create(u"RibbonTopImage"_s, k);
        m_scene.create(u"RibbonTop_over"_s, k);
        m_scene.create(u"TBMouse"_s, k);
    }
    // Quick-access buttons stand 330 apart from the bar's left end, in order of addition.
    const RibbonElement *bar = el(u"RibbonTop"_s);
    setTop(u"TBMouse"_s, k, 0);
    setTop(u"RibbonTop_over"_s, k, 0);
    setLeft(u"RibbonTop_over"_s, k, bar->left + float(k) * kTopButtonWidth);
    setLeft(u"TBMouse"_s, k, bar->left + float(k) * kTopButtonWidth);

    m_scene.setPicture(u"RibbonTopImage"_s, k, picture);
    RibbonElement *icon = el(u"RibbonTopImage"_s, k);
    const RibbonElement *over = el(u"RibbonTop_over"_s, k);
    icon->top = (bar->height - icon->height) / 2;
    icon->left = over->left + (over->width - icon->width) / 2;

    hide(u"RibbonTop_over"_s, k);
    front(u"RibbonTop_over"_s, k);
    show(u"RibbonTopImage"_s, k);
    front(u"RibbonTopImage"_s, k);
    el(u"TBMouse"_s, k)->toolTip = caption;
    show(u"TBMouse"_s, k);
    front(u"TBMouse"_s, k);
}

// ---- Tab strip

void RibbonLayout::buildTabs()
{
    const int count = m_model.tabCount();
    for (int k = 1; k < count; ++k) {
        for (const QString &row : kTabRows)
            m_scene.destroy(row, k);
    }

    // The selected look goes to the tab the groups are shown for: the first tab whose ID is the
    // selected one, tab 0 when none is.
    int selected = 0;
    for (int k = 0; k < count; ++k) {
        if (m_model.tab(k).id == m_model.activeTab()) {
            selected = k;
            break;
        }
    }

    for (int k = 0; k < count; ++k) {
        if (k != 0) {
            for (const QString &row : kTabRows)
                m_scene.create(row, k);
            el(u"Tab_left"_s, k)->left
                = el(u"Tab_right"_s, k - 1)->left + el(u"Tab_right"_s, k)->width;
        } else {
            el(u"Tab_left"_s, 0)->left = el(u"ButtonRibbon"_s)->width;
        }
        RibbonElement *left = el(u"Tab_left"_s, k);
        RibbonElement *center = el(u"Tab_center"_s, k);
        RibbonElement *right = el(u"Tab_right"_s, k);
        RibbonElement *caption = el(u"Tab_caption"_s, k);
        RibbonElement *mouse = el(u"TabMouse"_s, k);
        mouse->left = left->left;

        caption->top = kTabCaptionTop;
        for (const QString &row : kTabRows) {
            if (row != u"Tab_caption"_s)
                el(row, k)->top = kTabTop;
        }
        m_scene.setText(u"Tab_caption"_s, k, m_model.tab(k).caption);
        center->width = caption->width;
        center->left = left->left + left->width;
        caption->left = center->left;
        right->left = center->left + center->width;

        RibbonElement *centerOver = el(u"Tab_center_over"_s, k);
        centerOver->width = center->width;
        centerOver->left = center->left;
        el(u"Tab_left_over"_s, k)->left = left->left;
        el(u"Tab_right_over"_s, k)->left = right->left;
        mouse->width = left->width + right->width + center->width;

        caption->color = ribbonskin::colour(Colour::TabCaption);
        caption->visible = true;
        // Element 0 outlives the rebuild: it may still have the selected look of an earlier one.
        center->visible = k == selected;
        left->visible = k == selected;
        right->visible = k == selected;
        if (k == selected)
            caption->color = ribbonskin::colour(Colour::TabCaptionSelected);
        mouse->visible = true;

        for (const QString &row : {u"Tab_center"_s,
                                   u"Tab_left"_s,
                                   u"Tab_right"_s,
                                   u"Tab_center_over"_s,
                                   u"Tab_left_over"_s,
                                   u"Tab_right_over"_s,
                                   u"Tab_caption"_s,
                                   u"TabMouse"_s})
            front(row, k);
    }
}

// ---- Groups and big buttons

void RibbonLayout::buildCats()
{
    struct Shown
    {
        QString id;
        QString caption;
        bool dlgButton;
    };
    QList<Shown> cats;
    const QString &active = m_model.activeTab();
    for (int i = 0; i < m_model.catCount(); ++i) {
        const RibbonModel::Cat &cat = m_model.cat(i);
        if (!active.isEmpty() && cat.tab == active)
            cats.append({cat.id, cat.caption, cat.dlgButton});
    }

    // The previous layout goes: every element but element 0 of each row.
    const int lastCat = m_scene.lastIndex(u"CatMouse"_s);
    for (const QString &row : kGroupRows) {
        for (int e = 1; e <= lastCat; ++e)
            m_scene.destroy(row, e);
    }
    const int lastButton = m_scene.lastIndex(u"Button_center"_s);
    for (const QString &row : kButtonRows) {
        for (int e = 1; e <= lastButton; ++e)
            m_scene.destroy(row, e);
    }
    for (const QString &row : kGroupRows)
        hide(row);
    for (const QString &row : {u"Button_left"_s,
                               u"Button_center"_s,
                               u"Button_right"_s,
                               u"Button_Caption"_s,
                               u"Button_Icon"_s,
                               u"ButMouse"_s})
        hide(row);

    for (int i = 0; i < cats.size(); ++i) {
        const Shown &cat = cats.at(i);
        if (i > 0) {
            for (const QString &row : kGroupRows)
                m_scene.create(row, i);
        }
        RibbonElement *left = el(u"Cat_Left_off"_s, i);
        RibbonElement *center = el(u"Cat_Center_off"_s, i);
        RibbonElement *right = el(u"Cat_Right_off"_s, i);
        RibbonElement *caption = el(u"Cat_Caption"_s, i);
        RibbonElement *mouse = el(u"CatMouse"_s, i);
        RibbonElement *dlg = el(u"Cat_Dlg"_s, i);

        // Each group begins where the previous group's right cap ends.
        if (i == 0)
            left->left = kGroupFirstLeft;
        else
            left->left = el(u"Cat_Right_off"_s, i - 1)->left + right->width;
        mouse->left = left->left;
        m_scene.setText(u"Cat_Caption"_s, i, cat.caption);
        caption->tag = cat.id;

        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        const float buttons = buildCatButtons(cat.id, toInteger16(centerLeft));

        float centerWidth = cat.dlgButton ? dlg->width + caption->width : caption->width;
        if (centerWidth < buttons) {
            centerWidth = buttons;
            caption->left = centerLeft + (centerWidth - caption->width) / 2.0f;
        } else {
            caption->left = centerLeft;
        }
        center->width = centerWidth;
        right->left = centerLeft + centerWidth;

        RibbonElement *centerOn = el(u"Cat_Center_on"_s, i);
        centerOn->width = center->width;
        centerOn->left = center->left;
        el(u"Cat_Left_on"_s, i)->left = left->left;
        el(u"Cat_Right_on"_s, i)->left = right->left;
        mouse->width = left->width + centerWidth + right->width;

        for (const QString &row : {u"Cat_Caption"_s,
                                   u"Cat_Center_off"_s,
                                   u"Cat_Left_off"_s,
                                   u"Cat_Right_off"_s,
                                   u"CatMouse"_s})
            show(row, i);
        for (const QString &row : {u"Cat_Center_off"_s,
                                   u"Cat_Left_off"_s,
                                   u"Cat_Right_off"_s,
                                   u"Cat_Center_on"_s,
                                   u"Cat_Left_on"_s,
                                   u"Cat_Right_on"_s,
                                   u"Cat_Caption"_s,
                                   u"CatMouse"_s})
            front(row, i);

        // The launcher sits in the bottom-right corner, 60 above the frame's bottom and 15
        // inside the right cap.
        dlg->left = right->left - dlg->width + kLauncherInset;
        dlg->top = right->top + right->height - (dlg->height + kLauncherLift);
        for (const QString &row : {u"Cat_Dlg_on"_s, u"Cat_Dlg_over"_s}) {
            RibbonElement *piece = el(row, i);
            piece->left = dlg->left;
            piece->top = dlg->top;
            piece->visible = false;
        }
        dlg->visible = cat.dlgButton;
        front(u"Cat_Dlg"_s, i);
        front(u"Cat_Dlg_on"_s, i);
        front(u"Cat_Dlg_over"_s, i);
    }

    // The big buttons lie above the group frames, their hot spots on top of everything; the
    // hover and pressed frames stay hidden until the pointer shows them.
    const int lastMouse = m_scene.lastIndex(u"ButMouse"_s);
    for (int j = 0; j <= lastMouse; ++j) {
        for (const QString &row : {u"Button_left"_s,
                                   u"Button_right"_s,
                                   u"Button_center"_s,
                                   u"Button_left_over"_s,
                                   u"Button_right_over"_s,
                                   u"Button_center_over"_s}) {
            hide(row, j);
            front(row, j);
        }
        for (const QString &row :
             {u"Button_Icon"_s, u"Button_Caption"_s, u"Glip_off"_s, u"Glip_on"_s, u"ButMouse"_s})
            front(row, j);
    }
}

qint16 RibbonLayout::buildCatButtons(const QString &catId, qint16 x)
{
    QList<int> taken;
    for (int i = 0; i < m_model.buttonCount(); ++i) {
        if (m_model.button(i).cat == catId)
            taken.append(i);
    }

    // New elements are numbered on from the last existing one; element 0 is never a button.
    const int base = m_scene.lastIndex(u"ButMouse"_s) + 1;
    const float frameTop = el(u"Cat_Left_off"_s)->top + kButtonTopInset;
    float total = 0;
    for (int j = 0; j < taken.size(); ++j) {
        const RibbonModel::Button &button = m_model.button(taken.at(j));
        const int k = base + j;
        for (const QString &row : kButtonRows)
            m_scene.create(row, k);

        RibbonElement *mouse = el(u"ButMouse"_s, k);
        RibbonElement *left = el(u"Button_left"_s, k);
        RibbonElement *center = el(u"Button_center"_s, k);
        RibbonElement *right = el(u"Button_right"_s, k);
        RibbonElement *icon = el(u"Button_Icon"_s, k);
        RibbonElement *caption = el(u"Button_Caption"_s, k);
        RibbonElement *glyphOff = el(u"Glip_off"_s, k);
        RibbonElement *glyphOn = el(u"Glip_on"_s, k);

        mouse->tag = button.id;
        mouse->top = frameTop;
        for (const QString &row : {u"Button_left"_s,
                                   u"Button_center"_s,
                                   u"Button_right"_s,
                                   u"Button_left_over"_s,
                                   u"Button_center_over"_s,
                                   u"Button_right_over"_s})
            el(row, k)->top = frameTop;

        float buttonLeft = x;
        if (j > 0) {
            const RibbonElement *previous = el(u"ButMouse"_s, k - 1);
            buttonLeft = previous->left + previous->width + kButtonGap;
        }
        mouse->left = buttonLeft;
        left->left = buttonLeft;
        el(u"Button_left_over"_s, k)->left = buttonLeft;
        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        el(u"Button_center_over"_s, k)->left = centerLeft;

        m_scene.setText(u"Button_Caption"_s, k, button.caption);
        m_scene.setPicture(u"Button_Icon"_s, k, button.picture);

        // Icon above caption, centred as a block in the frame; raised by a quarter of the
        // caption's height when a drop-down glyph follows.
        const float freeHeight = center->height - (icon->height + caption->height);
        if (button.more)
            icon->top = center->top + (freeHeight - caption->height / 2.0f) / 2.0f;
        else
            icon->top = center->top + freeHeight / 2.0f;
        caption->top = icon->top + icon->height;
        glyphOff->top
            = caption->top + caption->height + (caption->height - glyphOff->height) / 2.0f;
        glyphOn->top = glyphOff->top;

        float content = 0;
        if (caption->width > icon->width) {
            caption->left = centerLeft;
            icon->left = caption->left + (caption->width - icon->width) / 2.0f;
            content = caption->width;
        } else {
            icon->left = centerLeft;
            caption->left = icon->left + (icon->width - caption->width) / 2.0f;
            content = icon->width;
        }
        glyphOff->left = caption->left + (caption->width - glyphOff->width) / 2.0f;
        glyphOn->left = glyphOff->left;

        center->width = content;
        el(u"Button_center_over"_s, k)->width = content;
        right->left = centerLeft + content;
        el(u"Button_right_over"_s, k)->left = centerLeft + content;
        mouse->width = left->width + content + right->width;
        mouse->toolTip = button.toolTip;

        icon->visible = true;
        caption->visible = true;
        mouse->visible = true;
        if (button.more) {
            glyphOff->visible = true;
            front(u"Glip_off"_s, k);
            front(u"Glip_on"_s, k);
        }
        total += mouse->width + kButtonGap;
    }
    return toInteger16(total - kButtonGap);
}
