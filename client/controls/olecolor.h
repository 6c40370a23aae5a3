#pragma once

#include <QColor>
#include <QtGlobal>

// Colours of the controls' programming interface are 32-bit values laid out as 0x00BBGGRR; a value
// with the high bit set (0x800000nn) names the system colour number nn. These helpers are the one
// place where such values meet Qt's colours.
namespace olecolor {

inline constexpr quint32 kSystemColorFlag = 0x80000000u;

// System colour numbers the controls use.
inline constexpr quint32 kButtonFace = 0x8000000Fu;
inline constexpr quint32 kHighlight = 0x8000000Du;
inline constexpr quint32 kGrayText = 0x80000011u;

constexpr bool isSystemColor(quint32 color)
{
    return (color & kSystemColorFlag) != 0;
}

// A system colour becomes the current palette's colour of that number; any other value is returned
// unchanged. An unknown system colour number gives black.
quint32 TranslateColor(quint32 color);

// Moves each channel toward white by amount (0 keeps the colour, 255 gives white).
constexpr quint32 LightenColor(quint32 color, int amount)
{
    quint32 result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = static_cast<int>((color >> shift) & 0xFFu);
        int lighter = amount + ((255 - amount) * c) / 255;
        if (lighter > 255)
            lighter = 255;
        if (lighter < 0)
            lighter = 0;
        result |= static_cast<quint32>(lighter) << shift;
    }
    return result;
}

// 0x00BBGGRR (system colours translated first) to a Qt colour, and back.
QColor toQColor(quint32 color);
quint32 fromQColor(const QColor &color);

} // namespace olecolor
