/*
 * Fills a scene with the ribbon's starting elements. Small builders each prepare one kind of
 * RibbonElement: a picture at its own size, a stretched picture, a pointer area or a text.
 * addDesignElements then passes the results to scene.add one by one, and that sequence decides
 * which element covers which. Nothing is kept here between calls, so the scene holds the whole
 * result. The tab, group and big-button rows start hidden, while the band, the title and the
 * window buttons start visible.
 */
#include "server/ribbon/ribbondesign.h"

#include "platform/twips.h"
#include "server/ribbon/ribbonnames.h"
#include "server/ribbon/ribbonscene.h"
#include "server/ribbon/ribbonskin.h"

using namespace Qt::StringLiterals;
using ribbonskin::Colour;
using ribbonskin::Picture;

namespace ribbondesign {
namespace {

// The design fonts, sized in pixels at 96 dots per inch. The face falls back to a CJK face where
// it is not installed, so that Chinese captions show.
QFont designFont(qreal points)
{
    // Points become pixels at a fixed 96 per inch, so 9.75 gives 13 pixels and 6.75 gives 9. A
    // point size would instead follow the screen's resolution and drift away from pictures
    // measured in pixels.
    QFont font;
    font.setFamilies({u"Verdana"_s, u"Noto Sans CJK SC"_s});
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

// The box takes its width and height from the picture, converted from pixels to twips, so callers
// pass just a place. The index stays 0, which makes the result element 0 of its row.
RibbonElement image(
    const QString &name, Picture picture, float left, float top, bool visible, bool stretch = false)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::Image;
    e.stretch = stretch;
    e.picture = ribbonskin::picture(picture);
    const QSize size = ribbonskin::pictureSize(picture);
    e.left = left;
    e.top = top;
    e.width = float(twips::fromPixels(size.width()));
    e.height = float(twips::fromPixels(size.height()));
    e.visible = visible;
    return e;
}

// Starts from image() to get the picture, then replaces the natural size with the given box. The
// stretch flag lets the picture fill that box.
RibbonElement stretched(const QString &name,
                        Picture picture,
                        float left,
                        float top,
                        float width,
                        float height,
                        bool visible)
{
    RibbonElement e = image(name, picture, left, top, visible, true);
    e.width = width;
    e.height = height;
    return e;
}

// Carries no picture, text or colour; its rectangle in twips is all that matters.
RibbonElement hotSpot(
    const QString &name, float left, float top, float width, float height, bool visible)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::HotSpot;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.visible = visible;
    return e;
}

// The top is the one design position. Left, width and height stay 0 and the text stays empty, so a
// label needs its text and horizontal place before it can show anything.
RibbonElement label(const QString &name, qreal points, const QColor &colour, float top, bool visible)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::Label;
    e.font = designFont(points);
    e.color = colour;
    e.top = top;
    e.visible = visible;
    return e;
}

} // namespace

void addDesignElements(RibbonScene &scene)
{
    // Created back to front: the order of creation is the initial stacking order.
    scene.add(stretched(ribbonname::Barra2, Picture::Band, 90, 0, 315, kControlHeight, true));

    // Element 0 of the tab, group and big-button rows; they lie just in front of the band.
    scene.add(stretched(ribbonname::Tab_center, Picture::TabCenter, 0, kTabTop, 270, 360, false));
    // The end pieces keep their picture's size and just the centre stretches, so a tab can widen
    // without distorting its ends. This set marks the selected tab; the _over set below is the
    // hover look.
    scene.add(image(ribbonname::Tab_left, Picture::TabLeft, 0, kTabTop, false));
    scene.add(image(ribbonname::Tab_right, Picture::TabRight, 0, kTabTop, false));
    scene.add(
        stretched(ribbonname::Tab_center_over, Picture::TabCenterOver, 0, kTabTop, 270, 360, false));
    scene.add(image(ribbonname::Tab_left_over, Picture::TabLeftOver, 0, kTabTop, false));
    scene.add(image(ribbonname::Tab_right_over, Picture::TabRightOver, 0, kTabTop, false));
    scene.add(label(ribbonname::Tab_caption,
                    9.75,
                    ribbonskin::colour(Colour::TabCaption),
                    kTabCaptionTop,
                    false));
    // Added after the tab's pictures and caption so that it lies in front of them, with the same
    // top and height as the centre pieces.
    scene.add(hotSpot(ribbonname::TabMouse, 0, kTabTop, 735, 360, false));

    // A group has two complete frames. The on set lies in front of the off set, so highlighting a
    // group means showing the on set, with no need to hide the other.
    scene.add(
        stretched(ribbonname::Cat_Center_off, Picture::GroupCenter, 0, kGroupTop, 75, 1335, false));
    scene.add(
        image(ribbonname::Cat_Left_off, Picture::GroupLeft, kGroupFirstLeft, kGroupTop, false));
    scene.add(image(ribbonname::Cat_Right_off, Picture::GroupRight, 0, kGroupTop, false));
    scene.add(
        stretched(ribbonname::Cat_Center_on, Picture::GroupCenterOn, 0, kGroupTop, 60, 1335, false));
    scene.add(
        image(ribbonname::Cat_Left_on, Picture::GroupLeftOn, kGroupFirstLeft, kGroupTop, false));
    scene.add(image(ribbonname::Cat_Right_on, Picture::GroupRightOn, 0, kGroupTop, false));
    scene.add(label(ribbonname::Cat_Caption,
                    9.75,
                    ribbonskin::colour(Colour::GroupCaption),
                    kGroupCaptionTop,
                    false));
    // Reaches from 750 to 2100 twips: past the centre pieces, which end at 2085, and still inside
    // the control's height of 2130.
    scene.add(hotSpot(ribbonname::CatMouse, kGroupFirstLeft, kGroupTop, 1035, 1350, false));
    // The launcher images follow CatMouse so that they lie in front of the group's pointer area.
    // Cat_Dlg being visible also records that a group has a launcher; RibbonFeedback tests it
    // before changing the other two images.
    scene.add(image(ribbonname::Cat_Dlg, Picture::Launcher, 0, 0, false));
    scene.add(image(ribbonname::Cat_Dlg_on, Picture::LauncherOn, 0, 0, false));
    scene.add(image(ribbonname::Cat_Dlg_over, Picture::LauncherOver, 0, 0, false));

    scene.add(image(ribbonname::Button_left, Picture::ButtonLeft, 0, 0, false));
    scene.add(image(ribbonname::Button_right, Picture::ButtonRight, 0, 0, false));
    scene.add(stretched(ribbonname::Button_center, Picture::ButtonCenter, 0, 0, 735, 990, false));
    // Here the _over names hold the pressed frame. The hover frame of a big button is the set
    // without the suffix, unlike the tabs, where _over is hover.
    scene.add(image(ribbonname::Button_left_over, Picture::ButtonLeftPressed, 0, 0, false));
    scene.add(image(ribbonname::Button_right_over, Picture::ButtonRightPressed, 0, 0, false));
    scene.add(stretched(
        ribbonname::Button_center_over, Picture::ButtonCenterPressed, 0, 0, 735, 990, false));
    // Filled in by hand because image() takes its size from a picture and this element starts
    // without one.
    RibbonElement icon;
    icon.name = ribbonname::Button_Icon;
    icon.kind = RibbonElement::Kind::Image;
    icon.width = 615; // the box an icon without picture keeps
    icon.height = 495;
    scene.add(icon);
    scene.add(label(ribbonname::Button_Caption,
                    6.75,
                    ribbonskin::colour(Colour::SystemWindowText),
                    0,
                    false));
    // Glip_on lies over Glip_off, and RibbonFeedback shows it just for buttons whose Glip_off is
    // visible.
    scene.add(image(ribbonname::Glip_off, Picture::GlyphOff, 0, 0, false));
    scene.add(image(ribbonname::Glip_on, Picture::GlyphOn, 0, 0, false));
    scene.add(hotSpot(ribbonname::ButMouse, 0, 0, 825, 990, false));

    // The fixed pieces of the caption bar, back to front.
    scene.add(image(ribbonname::BarraLeft, Picture::BandLeft, 0, 0, true));
    scene.add(image(ribbonname::ButtonRibbonoff, Picture::MainButtonOff, 0, 0, false));
    scene.add(image(ribbonname::ButtonRibbonover, Picture::MainButtonOver, 0, 0, false));
    scene.add(image(ribbonname::ButtonRibbonon, Picture::MainButtonOn, 0, 0, false));
    scene.add(stretched(ribbonname::RibbonTop, Picture::QuickBar, 0, 0, 270, 390, false));
    scene.add(image(ribbonname::RibbonTopRight, Picture::QuickBarRight, 0, 0, false));
    scene.add(label(ribbonname::Titulo, 9.75, ribbonskin::colour(Colour::TitleMain), 75, true));
    // The width starts at 0, and contains() is false for every point of an empty box, so the title
    // area needs a width before it can be hit. The window buttons are added later and so lie in
    // front of it.
    scene.add(hotSpot(ribbonname::Barra, 0, 0, 0, 390, true));
    scene.add(image(ribbonname::Minoff, Picture::MinimiseOff, 0, 0, true));
    scene.add(image(ribbonname::Maxoff, Picture::MaximiseOff, 0, 0, true));
    scene.add(image(ribbonname::Endoff, Picture::CloseOff, 0, 0, true));
    // The highlighted images come after their plain versions and cover them when shown, so the
    // plain ones can stay visible throughout.
    scene.add(image(ribbonname::Minon, Picture::MinimiseOn, 0, 0, false));
    scene.add(image(ribbonname::Maxon, Picture::MaximiseOn, 0, 0, false));
    scene.add(hotSpot(ribbonname::ButtonRibbon, 0, 0, 690, 675, true));
    RibbonElement topImage;
    topImage.name = ribbonname::RibbonTopImage;
    topImage.kind = RibbonElement::Kind::Image;
    topImage.width = 240;
    topImage.height = 240;
    scene.add(topImage);
    // Lies in front of the button's icon but behind TBMouse, which is added next.
    scene.add(image(ribbonname::RibbonTop_over, Picture::QuickButtonOver, 0, 0, false));
    scene.add(hotSpot(ribbonname::TBMouse, 0, 0, kTopButtonWidth, 390, false));
    scene.add(image(ribbonname::RibbonTopCustom, Picture::Customise, 0, 0, true));
    scene.add(image(ribbonname::RibbonTopCustom_over, Picture::CustomiseOver, 0, 0, false));
    scene.add(image(ribbonname::BarraRight, Picture::BandRight, 0, 0, true));
    scene.add(label(ribbonname::Titulo2, 9.75, ribbonskin::colour(Colour::TitleSub), 75, false));
    // Comes after BarraRight, so the right end of the band cannot cover the highlighted close
    // button.
    scene.add(image(ribbonname::Endon, Picture::CloseOn, 0, 0, false));

    // The logo box is a child window: in front of everything drawn on the surface.
    RibbonElement box;
    box.name = ribbonname::ICONBase;
    box.kind = RibbonElement::Kind::PictureBox;
    box.width = 705;
    box.height = 645;
    box.color = ribbonskin::colour(Colour::LogoBox);
    box.visible = true;
    scene.add(box);
    // The parent makes this position relative to the logo box, not to the control. At 480 by 480
    // twips the logo fits inside the box of 705 by 645.
    RibbonElement logo;
    logo.name = ribbonname::Logo;
    logo.kind = RibbonElement::Kind::Image;
    logo.parent = ribbonname::ICONBase;
    logo.width = 480;
    logo.height = 480;
    logo.visible = true;
    scene.add(logo);
}

} // namespace ribbondesign
