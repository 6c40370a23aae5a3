#pragma once

#include <QString>

// The names of the ribbon's elements, in one place: every file of the ribbon refers to an element
// through these constants, so that a misspelt name does not compile. The texts are the elements'
// own names (a row's elements share the name and differ by index).
namespace ribbonname {

using namespace Qt::StringLiterals;

// The band behind everything, across the control's width.
inline const QString Barra2 = u"Barra2"_s;

// Rows of the tab strip.
inline const QString Tab_center = u"Tab_center"_s;
inline const QString Tab_left = u"Tab_left"_s;
inline const QString Tab_right = u"Tab_right"_s;
inline const QString Tab_center_over = u"Tab_center_over"_s;
inline const QString Tab_left_over = u"Tab_left_over"_s;
inline const QString Tab_right_over = u"Tab_right_over"_s;
inline const QString Tab_caption = u"Tab_caption"_s;
inline const QString TabMouse = u"TabMouse"_s;

// Rows of the groups, with their launchers.
inline const QString Cat_Center_off = u"Cat_Center_off"_s;
inline const QString Cat_Left_off = u"Cat_Left_off"_s;
inline const QString Cat_Right_off = u"Cat_Right_off"_s;
inline const QString Cat_Center_on = u"Cat_Center_on"_s;
inline const QString Cat_Left_on = u"Cat_Left_on"_s;
inline const QString Cat_Right_on = u"Cat_Right_on"_s;
inline const QString Cat_Caption = u"Cat_Caption"_s;
inline const QString CatMouse = u"CatMouse"_s;
inline const QString Cat_Dlg = u"Cat_Dlg"_s;
inline const QString Cat_Dlg_on = u"Cat_Dlg_on"_s;
inline const QString Cat_Dlg_over = u"Cat_Dlg_over"_s;

// Rows of the big buttons; the glyphs mark a button with a drop-down.
inline const QString Button_left = u"Button_left"_s;
inline const QString Button_right = u"Button_right"_s;
inline const QString Button_center = u"Button_center"_s;
inline const QString Button_left_over = u"Button_left_over"_s;
inline const QString Button_right_over = u"Button_right_over"_s;
inline const QString Button_center_over = u"Button_center_over"_s;
inline const QString Button_Icon = u"Button_Icon"_s;
inline const QString Button_Caption = u"Button_Caption"_s;
inline const QString Glip_off = u"Glip_off"_s;
inline const QString Glip_on = u"Glip_on"_s;
inline const QString ButMouse = u"ButMouse"_s;

// The caption bar: its ends, the main-menu button, the quick-access bar, the title and its drag
// area, and the window buttons (the "on" images are their hover looks).
inline const QString BarraLeft = u"BarraLeft"_s;
inline const QString BarraRight = u"BarraRight"_s;
inline const QString ButtonRibbon = u"ButtonRibbon"_s;
inline const QString ButtonRibbonoff = u"ButtonRibbonoff"_s;
inline const QString ButtonRibbonover = u"ButtonRibbonover"_s;
inline const QString ButtonRibbonon = u"ButtonRibbonon"_s;
inline const QString RibbonTop = u"RibbonTop"_s;
inline const QString RibbonTopRight = u"RibbonTopRight"_s;
inline const QString RibbonTopImage = u"RibbonTopImage"_s;
inline const QString RibbonTop_over = u"RibbonTop_over"_s;
inline const QString TBMouse = u"TBMouse"_s;
inline const QString RibbonTopCustom = u"RibbonTopCustom"_s;
inline const QString RibbonTopCustom_over = u"RibbonTopCustom_over"_s;
inline const QString Titulo = u"Titulo"_s;
inline const QString Titulo2 = u"Titulo2"_s;
inline const QString Barra = u"Barra"_s;
inline const QString Minoff = u"Minoff"_s;
inline const QString Maxoff = u"Maxoff"_s;
inline const QString Endoff = u"Endoff"_s;
inline const QString Minon = u"Minon"_s;
inline const QString Maxon = u"Maxon"_s;
inline const QString Endon = u"Endon"_s;

// The logo and the box it sits in.
inline const QString ICONBase = u"ICONBase"_s;
inline const QString Logo = u"Logo"_s;

} // namespace ribbonname
