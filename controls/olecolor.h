#pragma once

#include "platform/bgrcolor.h"

#include <QtGlobal>

// Colour arithmetic of the skinned controls on &HBBGGRR values (platform/bgrcolor.h turns them
// into Qt colours).
namespace olecolor {

// System colour numbers the controls use besides those of bgrcolor.
inline constexpr quint32 kGrayText = bgrcolor::kSystemFlag | 17;

constexpr bool isSystemColor(quint32 color)
{
    return (color & bgrcolor::kSystemFlag) != 0;
}

// A system colour (&H800000nn) becomes the palette's colour of that number as an &HBBGGRR value;
// any other value is returned unchanged.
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

} // namespace olecolor
