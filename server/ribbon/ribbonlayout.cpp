#include "server/ribbon/ribbonlayout.h"

#include "server/ribbon/ribbondesign.h"
#include "server/ribbon/ribbonmodel.h"
#include "server/ribbon/ribbonnames.h"
#include "server/ribbon/ribbonscene.h"
#include "server/ribbon/ribbonskin.h"

#include <QStringList>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace ribbondesign;
using ribbonskin::Colour;

namespace {

// Also the margin kept between the close button and the band's right end.
constexpr float kWindowButtonGap = 80; // between the window buttons
constexpr float kButtonTopInset = 60.0f;
constexpr float kButtonGap = 30.0f;
constexpr float kLauncherInset = 15.0f;
constexpr float kLauncherLift = 60.0f;
// The spaces are part of the match, so a plain hyphen inside a word does not split the title.
const QString kTitleSeparator = u" - "_s;

// Rows of like elements, in the order in which they are created and destroyed.
const QStringList kTabRows = {ribbonname::Tab_caption,
                              ribbonname::Tab_left,
                              ribbonname::Tab_center,
                              ribbonname::Tab_right,
                              ribbonname::Tab_left_over,
                              ribbonname::Tab_center_over,
                              ribbonname::Tab_right_over,
                              ribbonname::TabMouse};
// buildCats takes the last CatMouse index as the number of the last group for all these rows, so
// they must be created and destroyed together.
const QStringList kGroupRows = {ribbonname::Cat_Left_off,
                                ribbonname::Cat_Center_off,
                                ribbonname::Cat_Right_off,
                                ribbonname::Cat_Left_on,
                                ribbonname::Cat_Center_on,
                                ribbonname::Cat_Right_on,
                                ribbonname::Cat_Caption,
                                ribbonname::Cat_Dlg,
                                ribbonname::Cat_Dlg_on,
                                ribbonname::Cat_Dlg_over,
                                ribbonname::CatMouse};
// buildCatButtons creates all these rows at the same index for a button and then uses the elements
// directly, so each row it touches has to be listed here.
const QStringList kButtonRows = {ribbonname::Button_left,
                                 ribbonname::Button_center,
                                 ribbonname::Button_right,
                                 ribbonname::Button_left_over,
                                 ribbonname::Button_center_over,
                                 ribbonname::Button_right_over,
                                 ribbonname::Button_Icon,
                                 ribbonname::Button_Caption,
                                 ribbonname::Glip_off,
                                 ribbonname::Glip_on,
                                 ribbonname::ButMouse};

} // namespace

qint16 RibbonLayout::toInteger16(float value)
{
    const float rounded = std::nearbyint(value);
    // Written as a negated comparison so that NaN, for which >= is false, also ends here and gives
    // -32768. Both range tests come before the cast because converting an out-of-range float to an
    // integer is undefined.
    if (!(rounded >= std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(rounded);
}

// Keeps references only, so the scene and the model must outlive this object; nothing is placed
// until a layout method is called.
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
    // NaN fails this test too and is refused like a negative width.
    if (e && width >= 0)
        e->width = width;
}

// Caption bar

void RibbonLayout::layoutBand(float width, const QString &caption, bool showCustomMenu)
{
    setLeft(ribbonname::ICONBase, 0, 0);
    setTop(ribbonname::ICONBase, 0, 0);

    const RibbonElement *band = el(ribbonname::Barra2);
    // The band's width is set first because the next line reads it back: if a negative width was
    // refused, the right end stays aligned with the width the band still has.
    setWidth(ribbonname::Barra2, 0, width);
    setLeft(ribbonname::BarraRight, 0, band->width - el(ribbonname::BarraRight)->width);

    for (const QString &name : {ribbonname::ButtonRibbon,
                                ribbonname::ButtonRibbonoff,
                                ribbonname::ButtonRibbonover,
                                ribbonname::ButtonRibbonon}) {
        setLeft(name, 0, 0);
        setTop(name, 0, 0);
    }

    const RibbonElement *mainButton = el(ribbonname::ButtonRibbonoff);
    RibbonElement *logo = el(ribbonname::Logo);
    // The top margin is reused as the left one, so the logo keeps an equal distance from both
    // edges: a button 900 high and a logo 500 high give 200 for each.
    logo->top = (mainButton->height - logo->height) / 2;
    logo->left = logo->top;

    // Quick-access bar.
    RibbonElement *bar = el(ribbonname::RibbonTop);
    bar->top = 0;
    bar->left = mainButton->width;
    const int topButtons = m_model.topButtonCount();
    // Only the last icon is centred here; placeTopButton centres each icon when it places it. With
    // no buttons the index would be -1, hence the test.
    if (topButtons > 0) {
        if (RibbonElement *icon = el(ribbonname::RibbonTopImage, topButtons - 1))
            icon->top = (bar->height - icon->height) / 2;
    }
    // Three buttons at 330 each make the bar 990 wide, and the model's limit of 31 makes 10230,
    // which fits in 16 bits. With none the width is 0, which setWidth accepts.
    setWidth(ribbonname::RibbonTop, 0, float(qint16(topButtons * int(kTopButtonWidth))));

    RibbonElement *barRight = el(ribbonname::RibbonTopRight);
    barRight->top = 0;
    // From here each left edge is the previous piece's left plus its width, so the bar's width has
    // to be set before these lines.
    barRight->left = bar->left + bar->width;
    RibbonElement *custom = el(ribbonname::RibbonTopCustom);
    custom->top = 0;
    custom->left = barRight->left + barRight->width;
    setTop(ribbonname::RibbonTopCustom_over, 0, 0);
    setLeft(ribbonname::RibbonTopCustom_over, 0, custom->left);

    // The title area lies between the quick-access bar (or the customise arrow) and the reserve
    // for the window buttons.
    float titleStart = 0;
    if (showCustomMenu) {
        show(ribbonname::RibbonTopCustom);
        titleStart = custom->left + custom->width;
    } else {
        hide(ribbonname::RibbonTopCustom);
        // With the arrow hidden, its width goes to the title area.
        titleStart = barRight->left + barRight->width;
    }
    const RibbonElement *close = el(ribbonname::Endoff);
    // The reserve on the right is three close-button widths: a band of 12000, a title start of
    // 2000 and a close button of 400 leave 8800.
    const float titleWidth = width - (titleStart + 3 * close->width);
    setLeft(ribbonname::Barra, 0, titleStart);
    setWidth(ribbonname::Barra, 0, titleWidth);

    layoutTitle(caption, titleStart, titleWidth);

    // Window buttons, from the right end.
    const float closeLeft = band->width - close->width - kWindowButtonGap;
    // The off and on images of a button get the same left, so a change of look does not move it. A
    // band of 12000 and buttons of 400 put the three at 11520, 11040 and 10560.
    setLeft(ribbonname::Endoff, 0, closeLeft);
    setLeft(ribbonname::Endon, 0, closeLeft);
    const float maxLeft = closeLeft - el(ribbonname::Maxoff)->width - kWindowButtonGap;
    setLeft(ribbonname::Maxoff, 0, maxLeft);
    setLeft(ribbonname::Maxon, 0, maxLeft);
    const float minLeft = maxLeft - el(ribbonname::Minoff)->width - kWindowButtonGap;
    setLeft(ribbonname::Minoff, 0, minLeft);
    setLeft(ribbonname::Minon, 0, minLeft);
}

void RibbonLayout::layoutTitle(const QString &caption, float titleStart, float titleWidth)
{
    // The title is split at the first separator: the part up to and including it in the first
    // colour, the rest in the second, the pair centred on the title area.
    const qsizetype p = caption.indexOf(kTitleSeparator);
    RibbonElement *first = el(ribbonname::Titulo);
    RibbonElement *second = el(ribbonname::Titulo2);
    if (p >= 0) {
        // The separator stays with the first part: "Report - Editor" has p = 6 and split = 9,
        // giving "Report - " and "Editor". Further separators remain in the second part.
        const qsizetype split = p + kTitleSeparator.size();
        m_scene.setText(ribbonname::Titulo, 0, caption.left(split));
        m_scene.setText(ribbonname::Titulo2, 0, caption.mid(split));
        // Both texts are set by now, so these are the widths to centre: an area starting at 2000
        // and 5000 wide, with texts of 900 and 600, puts the first at 3750 and the second at 4650.
        first->left = titleStart + (titleWidth - (first->width + second->width)) / 2;
        second->left = first->left + first->width;
        second->visible = true;
    } else {
        m_scene.setText(ribbonname::Titulo, 0, caption);
        first->left = titleStart + (titleWidth - first->width) / 2;
        // The second element keeps its old text and is merely hidden; the branch above shows it
        // again.
        second->visible = false;
    }
}

void RibbonLayout::placeTopButton(int k, const QString &caption, const QPixmap &picture)
{
    // Element 0 of these rows is expected to exist already and serves the first button, so only
    // later buttons need new elements.
    if (k > 0) {
        m_scene.create(ribbonname::RibbonTopImage, k);
        m_scene.create(ribbonname::RibbonTop_over, k);
        m_scene.create(ribbonname::TBMouse, k);
    }
    // Quick-access buttons stand 330 apart from the bar's left end, in order of addition.
    const RibbonElement *bar = el(ribbonname::RibbonTop);
    setTop(ribbonname::TBMouse, k, 0);
    setTop(ribbonname::RibbonTop_over, k, 0);
    // At 330 apart, button 2 starts 660 to the right of the bar's left edge. The hover frame and
    // the hot spot share this position.
    setLeft(ribbonname::RibbonTop_over, k, bar->left + float(k) * kTopButtonWidth);
    setLeft(ribbonname::TBMouse, k, bar->left + float(k) * kTopButtonWidth);

    m_scene.setPicture(ribbonname::RibbonTopImage, k, picture);
    // The icon's size is read only after setPicture, and its left is centred on the hover frame,
    // which therefore had to be placed first.
    RibbonElement *icon = el(ribbonname::RibbonTopImage, k);
    const RibbonElement *over = el(ribbonname::RibbonTop_over, k);
    icon->top = (bar->height - icon->height) / 2;
    icon->left = over->left + (over->width - icon->width) / 2;

    // Each call to front lifts its element above the earlier ones, so the order gives hover frame,
    // icon and hot spot from bottom to top.
    hide(ribbonname::RibbonTop_over, k);
    front(ribbonname::RibbonTop_over, k);
    show(ribbonname::RibbonTopImage, k);
    front(ribbonname::RibbonTopImage, k);
    el(ribbonname::TBMouse, k)->toolTip = caption;
    show(ribbonname::TBMouse, k);
    front(ribbonname::TBMouse, k);
}

// Tab strip

void RibbonLayout::buildTabs()
{
    // Since the model only grows, indexes 1 to count - 1 cover whatever an earlier build created.
    // Tabs added since then have no elements yet, so destroy is also called for indexes that do
    // not exist.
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
            // Tabs are placed in ascending order because each starts where the previous right cap
            // ends. The width is read from this tab's own cap, so the caps of the row must be
            // equally wide.
            el(ribbonname::Tab_left, k)->left
                = el(ribbonname::Tab_right, k - 1)->left + el(ribbonname::Tab_right, k)->width;
        } else {
            // The first tab starts just right of the main button, which layoutBand puts at left 0.
            el(ribbonname::Tab_left, 0)->left = el(ribbonname::ButtonRibbon)->width;
        }
        RibbonElement *left = el(ribbonname::Tab_left, k);
        RibbonElement *center = el(ribbonname::Tab_center, k);
        RibbonElement *right = el(ribbonname::Tab_right, k);
        RibbonElement *caption = el(ribbonname::Tab_caption, k);
        RibbonElement *mouse = el(ribbonname::TabMouse, k);
        mouse->left = left->left;

        caption->top = kTabCaptionTop;
        for (const QString &row : kTabRows) {
            if (row != ribbonname::Tab_caption)
                el(row, k)->top = kTabTop;
        }
        m_scene.setText(ribbonname::Tab_caption, k, m_model.tab(k).caption);
        // The caption decides the tab's width: with the left cap at 900, caps of 60 and a caption
        // of 700, the centre starts at 960 and the right cap at 1660. The hot spot is then 820
        // wide and ends at 1720, where the next tab begins.
        center->width = caption->width;
        center->left = left->left + left->width;
        caption->left = center->left;
        right->left = center->left + center->width;

        // The hover pieces take their edges from the normal ones, so the hover look appears in
        // place.
        RibbonElement *centerOver = el(ribbonname::Tab_center_over, k);
        centerOver->width = center->width;
        centerOver->left = center->left;
        el(ribbonname::Tab_left_over, k)->left = left->left;
        el(ribbonname::Tab_right_over, k)->left = right->left;
        mouse->width = left->width + right->width + center->width;

        // Set for each tab first, which also clears a selected colour left on element 0; the
        // selected tab gets its own colour below.
        caption->color = ribbonskin::colour(Colour::TabCaption);
        caption->visible = true;
        // Element 0 outlives the rebuild: it may still have the selected look of an earlier one.
        center->visible = k == selected;
        left->visible = k == selected;
        right->visible = k == selected;
        if (k == selected)
            caption->color = ribbonskin::colour(Colour::TabCaptionSelected);
        mouse->visible = true;

        // The hot spot comes last and so ends up above the pictures and the caption of its tab.
        for (const QString &row : {ribbonname::Tab_center,
                                   ribbonname::Tab_left,
                                   ribbonname::Tab_right,
                                   ribbonname::Tab_center_over,
                                   ribbonname::Tab_left_over,
                                   ribbonname::Tab_right_over,
                                   ribbonname::Tab_caption,
                                   ribbonname::TabMouse})
            front(row, k);
    }
}

// Groups and big buttons

void RibbonLayout::buildCats()
{
    struct Shown
    {
        QString id;
        QString caption;
        bool dlgButton;
    };
    // With no active tab the list stays empty: the old layout is still removed and the group rows
    // are hidden, so no group is left on show.
    QList<Shown> cats;
    const QString &active = m_model.activeTab();
    for (int i = 0; i < m_model.catCount(); ++i) {
        const RibbonModel::Cat &cat = m_model.cat(i);
        if (!active.isEmpty() && cat.tab == active)
            cats.append({cat.id, cat.caption, cat.dlgButton});
    }

    // The previous layout goes: every element but element 0 of each row.
    const int lastCat = m_scene.lastIndex(ribbonname::CatMouse);
    // The range comes from the scene and not from the model, because the tab shown before may have
    // had more groups than this one. It is read before the loop, as the loop destroys the very row
    // it is read from.
    for (const QString &row : kGroupRows) {
        for (int e = 1; e <= lastCat; ++e)
            m_scene.destroy(row, e);
    }
    const int lastButton = m_scene.lastIndex(ribbonname::Button_center);
    for (const QString &row : kButtonRows) {
        for (int e = 1; e <= lastButton; ++e)
            m_scene.destroy(row, e);
    }
    // Element 0 survives the clearing and has to be hidden instead. Group 0 reuses its element 0
    // and shows it again below, whereas big buttons never use theirs.
    for (const QString &row : kGroupRows)
        hide(row);
    for (const QString &row : {ribbonname::Button_left,
                               ribbonname::Button_center,
                               ribbonname::Button_right,
                               ribbonname::Button_Caption,
                               ribbonname::Button_Icon,
                               ribbonname::ButMouse})
        hide(row);

    for (int i = 0; i < cats.size(); ++i) {
        const Shown &cat = cats.at(i);
        if (i > 0) {
            for (const QString &row : kGroupRows)
                m_scene.create(row, i);
        }
        RibbonElement *left = el(ribbonname::Cat_Left_off, i);
        RibbonElement *center = el(ribbonname::Cat_Center_off, i);
        RibbonElement *right = el(ribbonname::Cat_Right_off, i);
        RibbonElement *caption = el(ribbonname::Cat_Caption, i);
        RibbonElement *mouse = el(ribbonname::CatMouse, i);
        RibbonElement *dlg = el(ribbonname::Cat_Dlg, i);

        // Each group begins where the previous group's right cap ends.
        if (i == 0)
            left->left = kGroupFirstLeft;
        else
            left->left = el(ribbonname::Cat_Right_off, i - 1)->left + right->width;
        mouse->left = left->left;
        m_scene.setText(ribbonname::Cat_Caption, i, cat.caption);
        // A group's ID sits on its caption, whereas a big button's sits on its hot spot.
        caption->tag = cat.id;

        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        // The buttons go first because the frame has to be at least as wide as they are. The
        // element pointers taken above are used again afterwards, so they must stay valid while
        // this call creates further elements in the scene.
        const float buttons = buildCatButtons(cat.id, toInteger16(centerLeft));

        // The frame takes the wider of the buttons and the caption with its launcher. A caption of
        // 800 and a launcher of 200 against buttons of 1500 give a width of 1500 and a caption
        // inset of 350. Against buttons of 900 the width is 1000 and the caption starts at the
        // left, leaving the launcher's room on its right.
        float centerWidth = cat.dlgButton ? dlg->width + caption->width : caption->width;
        if (centerWidth < buttons) {
            centerWidth = buttons;
            caption->left = centerLeft + (centerWidth - caption->width) / 2.0f;
        } else {
            caption->left = centerLeft;
        }
        center->width = centerWidth;
        right->left = centerLeft + centerWidth;

        RibbonElement *centerOn = el(ribbonname::Cat_Center_on, i);
        centerOn->width = center->width;
        centerOn->left = center->left;
        el(ribbonname::Cat_Left_on, i)->left = left->left;
        el(ribbonname::Cat_Right_on, i)->left = right->left;
        mouse->width = left->width + centerWidth + right->width;

        for (const QString &row : {ribbonname::Cat_Caption,
                                   ribbonname::Cat_Center_off,
                                   ribbonname::Cat_Left_off,
                                   ribbonname::Cat_Right_off,
                                   ribbonname::CatMouse})
            show(row, i);
        // From bottom to top: the off images, the on images, the caption, the hot spot.
        for (const QString &row : {ribbonname::Cat_Center_off,
                                   ribbonname::Cat_Left_off,
                                   ribbonname::Cat_Right_off,
                                   ribbonname::Cat_Center_on,
                                   ribbonname::Cat_Left_on,
                                   ribbonname::Cat_Right_on,
                                   ribbonname::Cat_Caption,
                                   ribbonname::CatMouse})
            front(row, i);

        // The launcher sits in the bottom-right corner, 60 above the frame's bottom and 15
        // inside the right cap.
        dlg->left = right->left - dlg->width + kLauncherInset;
        // A right cap at left 5000, top 500 and height 1300, with a launcher 200 by 200, gives
        // left 4815 and top 1540.
        dlg->top = right->top + right->height - (dlg->height + kLauncherLift);
        for (const QString &row : {ribbonname::Cat_Dlg_on, ribbonname::Cat_Dlg_over}) {
            RibbonElement *piece = el(row, i);
            piece->left = dlg->left;
            piece->top = dlg->top;
            piece->visible = false;
        }
        dlg->visible = cat.dlgButton;
        // Raised after CatMouse, so the launcher lies above the group's hot spot and not beneath
        // it.
        front(ribbonname::Cat_Dlg, i);
        front(ribbonname::Cat_Dlg_on, i);
        front(ribbonname::Cat_Dlg_over, i);
    }

    // The big buttons lie above the group frames, their hot spots on top of everything; the
    // hover and pressed frames stay hidden until the pointer shows them.
    const int lastMouse = m_scene.lastIndex(ribbonname::ButMouse);
    // Starts at 0 so that the frames of element 0 are hidden as well, and runs after the last
    // group is raised, since a group raised later would cover the buttons.
    for (int j = 0; j <= lastMouse; ++j) {
        for (const QString &row : {ribbonname::Button_left,
                                   ribbonname::Button_right,
                                   ribbonname::Button_center,
                                   ribbonname::Button_left_over,
                                   ribbonname::Button_right_over,
                                   ribbonname::Button_center_over}) {
            hide(row, j);
            front(row, j);
        }
        for (const QString &row : {ribbonname::Button_Icon,
                                   ribbonname::Button_Caption,
                                   ribbonname::Glip_off,
                                   ribbonname::Glip_on,
                                   ribbonname::ButMouse})
            front(row, j);
    }
}

// Places the buttons from left to right in order of addition, sizing each from its own caption and
// picture, and adds up their widths for buildCats. As buildCats calls this group by group, the
// element numbers run on from one group to the next.
qint16 RibbonLayout::buildCatButtons(const QString &catId, qint16 x)
{
    // The match is on the group ID alone, so two groups with the same ID would each get the full
    // set of buttons.
    QList<int> taken;
    for (int i = 0; i < m_model.buttonCount(); ++i) {
        if (m_model.button(i).cat == catId)
            taken.append(i);
    }

    // New elements are numbered on from the last existing one; element 0 is never a button.
    const int base = m_scene.lastIndex(ribbonname::ButMouse) + 1;
    // Measured from group element 0, so the buttons of all groups share one top.
    const float frameTop = el(ribbonname::Cat_Left_off)->top + kButtonTopInset;
    float total = 0;
    for (int j = 0; j < taken.size(); ++j) {
        const RibbonModel::Button &button = m_model.button(taken.at(j));
        const int k = base + j;
        for (const QString &row : kButtonRows)
            m_scene.create(row, k);

        RibbonElement *mouse = el(ribbonname::ButMouse, k);
        RibbonElement *left = el(ribbonname::Button_left, k);
        RibbonElement *center = el(ribbonname::Button_center, k);
        RibbonElement *right = el(ribbonname::Button_right, k);
        RibbonElement *icon = el(ribbonname::Button_Icon, k);
        RibbonElement *caption = el(ribbonname::Button_Caption, k);
        RibbonElement *glyphOff = el(ribbonname::Glip_off, k);
        RibbonElement *glyphOn = el(ribbonname::Glip_on, k);

        mouse->tag = button.id;
        mouse->top = frameTop;
        for (const QString &row : {ribbonname::Button_left,
                                   ribbonname::Button_center,
                                   ribbonname::Button_right,
                                   ribbonname::Button_left_over,
                                   ribbonname::Button_center_over,
                                   ribbonname::Button_right_over})
            el(row, k)->top = frameTop;

        float buttonLeft = x;
        if (j > 0) {
            // Element k - 1 is the button just placed, as a group's elements are numbered without
            // gaps. A first button at 1000 and 700 wide puts the next at 1730.
            const RibbonElement *previous = el(ribbonname::ButMouse, k - 1);
            buttonLeft = previous->left + previous->width + kButtonGap;
        }
        mouse->left = buttonLeft;
        left->left = buttonLeft;
        el(ribbonname::Button_left_over, k)->left = buttonLeft;
        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        el(ribbonname::Button_center_over, k)->left = centerLeft;

        // Both calls come before the arithmetic below, which works with the sizes of the caption
        // and the icon.
        m_scene.setText(ribbonname::Button_Caption, k, button.caption);
        m_scene.setPicture(ribbonname::Button_Icon, k, button.picture);

        // Icon above caption, centred as a block in the frame; raised by a quarter of the
        // caption's height when a drop-down glyph follows.
        const float freeHeight = center->height - (icon->height + caption->height);
        // With a centre 1000 high, an icon of 480 and a caption of 200, freeHeight is 320: the
        // icon starts 160 below the top, or 110 when there is a glyph.
        if (button.more)
            icon->top = center->top + (freeHeight - caption->height / 2.0f) / 2.0f;
        else
            icon->top = center->top + freeHeight / 2.0f;
        caption->top = icon->top + icon->height;
        // The glyph is centred in a strip as high as the caption and directly below it: a caption
        // 200 high that ends at 790 and a glyph 60 high give 860.
        glyphOff->top
            = caption->top + caption->height + (caption->height - glyphOff->height) / 2.0f;
        glyphOn->top = glyphOff->top;

        float content = 0;
        // The wider of the two fixes the centre's width and the narrower is centred on it: a
        // caption of 700 and an icon of 480 inset the icon by 110. Equal widths take the second
        // branch, with an inset of 0.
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
        el(ribbonname::Button_center_over, k)->width = content;
        right->left = centerLeft + content;
        el(ribbonname::Button_right_over, k)->left = centerLeft + content;
        // The next button's left edge and the group's total are both taken from this width, so it
        // has to be final before the iteration ends.
        mouse->width = left->width + content + right->width;
        mouse->toolTip = button.toolTip;

        icon->visible = true;
        caption->visible = true;
        mouse->visible = true;
        // Only Glip_off is shown; Glip_on is raised with it, but its visibility is left alone
        // here.
        if (button.more) {
            glyphOff->visible = true;
            front(ribbonname::Glip_off, k);
            front(ribbonname::Glip_on, k);
        }
        total += mouse->width + kButtonGap;
    }
    // The loop adds a gap after each button, so the last one is taken off: three buttons of 700
    // give 2190 - 30 = 2160. A group without buttons returns -30, which is below any caption
    // width, so the caption decides the frame in buildCats.
    return toInteger16(total - kButtonGap);
}
