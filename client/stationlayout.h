#pragma once

#include "platform/twipsgeometry.h"

#include <QString>

#include <array>

// Where the station window's controls lie, in twips from their container's top left corner, and
// the two layouts of the window. Plain values: the window places its widgets from them, and the
// tests read them back from the widgets.
namespace stationlayout {

using twipsgeometry::Place;

inline constexpr int kWindowWidth = 11595;
inline constexpr int kRolledDownHeight = 7050;
inline constexpr int kRolledUpHeight = 600;

inline constexpr quint32 kDark = 0x404040;
inline constexpr quint32 kLightGreen = 0xC0FFC0;
inline constexpr quint32 kLightText = 0xFFFFFF;
inline constexpr quint32 kDarkText = 0x000000;

// The bar, in Frame1.
inline constexpr Place kExit{10710, 15, 885, 405};
inline constexpr Place kImage1{60, 60, 480, 480};
inline constexpr Place kAnswerPanel{600, 75, 3345, 465};
inline constexpr Place kPrevious{4110, 90, 975, 435};
inline constexpr Place kNext{5130, 90, 975, 435};
inline constexpr Place kProgressBox{6210, 105, 1755, 405};
inline constexpr Place kTimeBox{8040, 105, 1635, 405};
inline constexpr Place kHandIn{9750, 90, 795, 435};
inline constexpr Place kStatusStrip{0, 1770, 11535, 300};
inline constexpr Place kPaperPanel{0, 0, 11595, 2925};

// In the answer panels.
inline constexpr std::array<Place, 5> kChoices{{{120, 90, 600, 285},
                                                {780, 90, 600, 285},
                                                {1440, 90, 600, 285},
                                                {2100, 90, 600, 285},
                                                {2760, 90, 540, 285}}};
inline constexpr std::array<Place, 2> kTrueFalse{{{480, 90, 900, 285}, {1800, 90, 900, 285}}};
inline constexpr Place kSelfEvaluation{90, 120, 1920, 255};
inline constexpr Place kShowAnswer{2040, 45, 1245, 375};
// In the progress and time boxes.
inline constexpr Place kProgress{60, 75, 1635, 255};
inline constexpr Place kMinutes{120, 60, 495, 285};
inline constexpr Place kMinutesText{0, 75, 1575, 255};

// In the status strip.
inline constexpr Place kNameCaption{60, 45, 975, 225};
inline constexpr Place kName{1035, 45, 1800, 225};
inline constexpr Place kStatusCaption{2940, 45, 975, 225};
inline constexpr Place kStatus{3915, 45, 7560, 225};

// In the paper panel.
inline constexpr Place kHeaderStrip{0, 0, 11595, 450};
inline constexpr Place kHeaderLine{0, 450, 11595, 30};
inline constexpr Place kTitle{600, 90, 6000, 345};
inline constexpr Place kTitleCaption{360, 660, 1080, 255};
inline constexpr Place kTitleValue{1440, 660, 7200, 255};
inline constexpr Place kCountCaption{360, 1020, 1080, 255};
inline constexpr Place kCountValue{1440, 1020, 1080, 255};
inline constexpr Place kDifficultyCaption{2640, 1020, 1080, 255};
inline constexpr Place kDifficultyValue{3720, 1020, 1320, 255};
inline constexpr Place kTotalCaption{5160, 1020, 1080, 255};
inline constexpr Place kTotalValue{6240, 1020, 600, 255};
inline constexpr Place kTotalUnit{6840, 1020, 300, 255};
inline constexpr Place kTimeCaption{360, 1380, 1080, 255};
inline constexpr Place kTimeValue{1440, 1380, 1080, 255};
inline constexpr Place kScore{5160, 1260, 2400, 525};
inline constexpr Place kStartButton{8820, 540, 1845, 855};
inline constexpr Place kLoginPanel{60, 480, 11475, 1245};

// In the login panel.
inline constexpr Place kAddressCaption{300, 240, 1440, 255};
inline constexpr Place kAddress{1740, 195, 2280, 330};
inline constexpr Place kNameBoxCaption{4320, 240, 1080, 255};
inline constexpr Place kNameBox{5400, 195, 2280, 330};
inline constexpr Place kTicketCaption{300, 780, 1440, 255};
inline constexpr Place kTicket{1740, 735, 2280, 330};
inline constexpr Place kMachineCaption{4320, 780, 1080, 255};
inline constexpr Place kMachine{5400, 780, 2280, 255};
inline constexpr Place kConnect{8760, 240, 1845, 735};

// The grid, on the window below the bar (seen when the window is rolled down).
inline constexpr Place kGrid{0, 2200, 11595, 4800};

// Window heights and panel tops of the two fixed layouts.
struct Plan
{
    int windowHeight;
    int frameHeight;
    bool paperPanelShown;
    int statusTop;
    int exitTop;
};

// Before the exam and after grading: the paper panel over the bar, the status strip below it.
inline constexpr Plan kFull{2130, 2205, true, 1770, 15};
// During the exam: the bar alone; the status strip lies below the visible part.
inline constexpr Plan kBar{600, 600, false, 600, 30};

} // namespace stationlayout
