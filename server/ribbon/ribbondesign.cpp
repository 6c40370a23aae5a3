#include "server/ribbon/ribbondesign.h"

#include "platform/twips.h"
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
    QFont font;
    font.setFamilies({u"Verdana"_s, u"Noto Sans CJK SC"_s});
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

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
    scene.add(stretched(u"Barra2"_s, Picture::Band, 90, 0, 315, kControlHeight, true));

    // Element 0 of the tab, group and big-button rows; they lie just in front of the band.
    scene.add(stretched(u"Tab_center"_s, Picture::TabCenter, 0, kTabTop, 270, 360, false));
    scene.add(image(u"Tab_left"_s, Picture::TabLeft, 0, kTabTop, false));
    scene.add(image(u"Tab_right"_s, Picture::TabRight, 0, kTabTop, false));
    scene.add(stretched(u"Tab_center_over"_s, Picture::TabCenterOver, 0, kTabTop, 270, 360, false));
    scene.add(image(u"Tab_left_over"_s, Picture::TabLeftOver, 0, kTabTop, false));
    scene.add(image(u"Tab_right_over"_s, Picture::TabRightOver, 0, kTabTop, false));
    scene.add(
        label(u"Tab_caption"_s, 9.75, ribbonskin::colour(Colour::TabCaption), kTabCaptionTop, false));
    scene.add(hotSpot(u"TabMouse"_s, 0, kTabTop, 735, 360, false));

    scene.add(stretched(u"Cat_Center_off"_s, Picture::GroupCenter, 0, kGroupTop, 75, 1335, false));
    scene.add(image(u"Cat_Left_off"_s, Picture::GroupLeft, kGroupFirstLeft, kGroupTop, false));
    scene.add(image(u"Cat_Right_off"_s, Picture::GroupRight, 0, kGroupTop, false));
    scene.add(stretched(u"Cat_Center_on"_s, Picture::GroupCenterOn, 0, kGroupTop, 60, 1335, false));
    scene.add(image(u"Cat_Left_on"_s, Picture::GroupLeftOn, kGroupFirstLeft, kGroupTop, false));
    scene.add(image(u"Cat_Right_on"_s, Picture::GroupRightOn, 0, kGroupTop, false));
    scene.add(label(u"Cat_Caption"_s,
                    9.75,
                    ribbonskin::colour(Colour::GroupCaption),
                    kGroupCaptionTop,
                    false));
    scene.add(hotSpot(u"CatMouse"_s, kGroupFirstLeft, kGroupTop, 1035, 1350, false));
    scene.add(image(u"Cat_Dlg"_s, Picture::Launcher, 0, 0, false));
    scene.add(image(u"Cat_Dlg_on"_s, Picture::LauncherOn, 0, 0, false));
    scene.add(image(u"Cat_Dlg_over"_s, Picture::LauncherOver, 0, 0, false));

    scene.add(image(u"Button_left"_s, Picture::ButtonLeft, 0, 0, false));
    scene.add(image(u"Button_right"_s, Picture::ButtonRight, 0, 0, false));
    scene.add(stretched(u"Button_center"_s, Picture::ButtonCenter, 0, 0, 735, 990, false));
    scene.add(image(u"Button_left_over"_s, Picture::ButtonLeftPressed, 0, 0, false));
    scene.add(image(u"Button_right_over"_s, Picture::ButtonRightPressed, 0, 0, false));
    scene.add(
        stretched(u"Button_center_over"_s, Picture::ButtonCenterPressed, 0, 0, 735, 990, false));
    RibbonElement icon;
    icon.name = u"Button_Icon"_s;
    icon.kind = RibbonElement::Kind::Image;
    icon.width = 615; // the box an icon without picture keeps
    icon.height = 495;
    scene.add(icon);
    scene.add(
        label(u"Button_Caption"_s, 6.75, ribbonskin::colour(Colour::SystemWindowText), 0, false));
    scene.add(image(u"Glip_off"_s, Picture::GlyphOff, 0, 0, false));
    scene.add(image(u"Glip_on"_s, Picture::GlyphOn, 0, 0, false));
    scene.add(hotSpot(u"ButMouse"_s, 0, 0, 825, 990, false));

    // The fixed pieces of the caption bar, back to front.
    scene.add(image(u"BarraLeft"_s, Picture::BandLeft, 0, 0, true));
    scene.add(image(u"ButtonRibbonoff"_s, Picture::MainButtonOff, 0, 0, false));
    scene.add(image(u"ButtonRibbonover"_s, Picture::MainButtonOver, 0, 0, false));
    scene.add(image(u"ButtonRibbonon"_s, Picture::MainButtonOn, 0, 0, false));
    scene.add(stretched(u"RibbonTop"_s, Picture::QuickBar, 0, 0, 270, 390, false));
    scene.add(image(u"RibbonTopRight"_s, Picture::QuickBarRight, 0, 0, false));
    scene.add(label(u"Titulo"_s, 9.75, ribbonskin::colour(Colour::TitleMain), 75, true));
    scene.add(hotSpot(u"Barra"_s, 0, 0, 0, 390, true));
    scene.add(image(u"Minoff"_s, Picture::MinimiseOff, 0, 0, true));
    scene.add(image(u"Maxoff"_s, Picture::MaximiseOff, 0, 0, true));
    scene.add(image(u"Endoff"_s, Picture::CloseOff, 0, 0, true));
    scene.add(image(u"Minon"_s, Picture::MinimiseOn, 0, 0, false));
    scene.add(image(u"Maxon"_s, Picture::MaximiseOn, 0, 0, false));
    scene.add(hotSpot(u"ButtonRibbon"_s, 0, 0, 690, 675, true));
    RibbonElement topImage;
    topImage.name = u"RibbonTopImage"_s;
    topImage.kind = RibbonElement::Kind::Image;
    topImage.width = 240;
    topImage.height = 240;
    scene.add(topImage);
    scene.add(image(u"RibbonTop_over"_s, Picture::QuickButtonOver, 0, 0, false));
    scene.add(hotSpot(u"TBMouse"_s, 0, 0, kTopButtonWidth, 390, false));
    scene.add(image(u"RibbonTopCustom"_s, Picture::Customise, 0, 0, true));
    scene.add(image(u"RibbonTopCustom_over"_s, Picture::CustomiseOver, 0, 0, false));
    scene.add(image(u"BarraRight"_s, Picture::BandRight, 0, 0, true));
    scene.add(label(u"Titulo2"_s, 9.75, ribbonskin::colour(Colour::TitleSub), 75, false));
    scene.add(image(u"Endon"_s, Picture::CloseOn, 0, 0, false));

    // The logo box is a child window: in front of everything drawn on the surface.
    RibbonElement box;
    box.name = u"ICONBase"_s;
    box.kind = RibbonElement::Kind::PictureBox;
    box.width = 705;
    box.height = 645;
    box.color = ribbonskin::colour(Colour::LogoBox);
    box.visible = true;
    scene.add(box);
    RibbonElement logo;
    logo.name = u"Logo"_s;
    logo.kind = RibbonElement::Kind::Image;
    logo.parent = u"ICONBase"_s;
    logo.width = 480;
    logo.height = 480;
    logo.visible = true;
    scene.add(logo);
}

} // namespace ribbondesign
