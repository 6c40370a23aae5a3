#pragma once

class RibbonScene;

// The ribbon's elements as they are created: every single element and element 0 of every row, with
// its picture, font, design place and visibility, in their initial front-to-back order.
namespace ribbondesign {

inline constexpr float kControlHeight = 2130; // the band's height, the control's height
inline constexpr float kTopButtonWidth = 330; // one quick-access button
inline constexpr float kTabTop = 395;
inline constexpr float kTabCaptionTop = 455;
inline constexpr float kGroupTop = 750;
inline constexpr float kGroupFirstLeft = 120.0f;
inline constexpr float kGroupCaptionTop = 1800;

void addDesignElements(RibbonScene &scene);

} // namespace ribbondesign
