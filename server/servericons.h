#pragma once

#include <QIcon>
#include <QPixmap>

// The exam server's pictures, drawn in code: the program icon and the ribbon's button icons.
namespace servericons {

inline constexpr int ButtonIconSize = 32;

enum class ButtonIcon {
    Paper,     // paper settings and score records
    Dispatch,  // hand out the paper
    Scores,    // the score view
    OpenBank,  // open another bank
    CheckBank, // the bank check
};

QPixmap buttonPicture(ButtonIcon which);
QPixmap programPicture(int size = 32);
QIcon programIcon();

} // namespace servericons
