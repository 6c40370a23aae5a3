#pragma once

// Window geometry is kept in twips, as the programs' layouts are written; the screen is in pixels.
namespace twips {

inline constexpr int kPerPixel = 15;

// Twips to pixels, to the nearest pixel.
constexpr int toPixels(double value)
{
    const double px = value / kPerPixel;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

constexpr int fromPixels(int pixels)
{
    return pixels * kPerPixel;
}

} // namespace twips
