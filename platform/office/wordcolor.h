#pragma once

#include <cstdint>

// Word colour values (&HBBGGRR, red in the low byte) and the office's character colours
// (0xRRGGBB, -1 for "automatic"). Automatic text reads as black, as the word processor shows it.
namespace office::wordcolor {

constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Blue = 0xFF0000;
constexpr std::int32_t Green = 0x008000;
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Automatic = -16777216; // wdColorAutomatic

constexpr std::int32_t toOffice(std::int32_t word)
{
    if (word == Automatic)
        return -1;
    return ((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF);
}

constexpr std::int32_t fromOffice(std::int32_t office)
{
    if (office < 0)
        return Black;
    return toOffice(office & 0xFFFFFF);
}

} // namespace office::wordcolor
