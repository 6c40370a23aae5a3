#pragma once

#include <QColor>

// Colours as the programs write them: 32-bit values &HBBGGRR (red in the low byte, blue in the
// third). A value of the form &H800000nn names the system colour number nn, which is taken from
// the application's palette.
namespace bgrcolor {

inline constexpr quint32 kSystemFlag = 0x80000000u;

// System colour numbers in use.
inline constexpr quint32 kWindow = kSystemFlag | 5;     // background of text areas
inline constexpr quint32 kWindowText = kSystemFlag | 8; // text in them
inline constexpr quint32 kHighlight = kSystemFlag | 13; // selected items
inline constexpr quint32 kHighlightText = kSystemFlag | 14;
inline constexpr quint32 kButtonFace = kSystemFlag | 15; // buttons, fixed grid cells
inline constexpr quint32 kButtonText = kSystemFlag | 18;

constexpr quint32 rgb(int red, int green, int blue)
{
    return quint32(red & 0xff) | quint32(green & 0xff) << 8 | quint32(blue & 0xff) << 16;
}

QColor toColor(quint32 value);
// The &HBBGGRR value of an opaque colour (never a system colour number).
quint32 fromColor(const QColor &color);

} // namespace bgrcolor
