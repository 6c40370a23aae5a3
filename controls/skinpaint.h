#pragma once

#include <QColor>
#include <QImage>

// Small drawing helpers for generating skin cells pixel by pixel.
namespace skinpaint {

// An opaque colour from 0xRRGGBB; a colour with alpha 0 stands for "none".
constexpr QRgb rgb(unsigned value)
{
    return 0xFF000000u | value;
}
inline constexpr QRgb kNone = 0;

constexpr bool isNone(QRgb color)
{
    return qAlpha(color) == 0;
}

// a at t = 0, b at t = 1.
inline QRgb mix(QRgb a, QRgb b, double t)
{
    // Channels and their mix are never negative, so adding 0.5 and truncating rounds them, and
    // keeps the skin pictures bit-for-bit as they were drawn.
    const auto channel = [t](int x, int y) {
        return static_cast<int>(x + (y - x) * t + 0.5); // NOLINT(bugprone-incorrect-roundings)
    };
    return qRgba(channel(qRed(a), qRed(b)),
                 channel(qGreen(a), qGreen(b)),
                 channel(qBlue(a), qBlue(b)),
                 channel(qAlpha(a), qAlpha(b)));
}

inline QRgb darker(QRgb color, double amount)
{
    return mix(color, rgb(0x000000), amount);
}

inline QRgb paler(QRgb color, double amount)
{
    return mix(color, rgb(0xFFFFFF), amount);
}

// The outline of the rectangle x, y, w, h.
inline void outline(QImage &image, int x, int y, int w, int h, QRgb color)
{
    for (int i = x; i < x + w; ++i) {
        image.setPixel(i, y, color);
        image.setPixel(i, y + h - 1, color);
    }
    for (int j = y; j < y + h; ++j) {
        image.setPixel(x, j, color);
        image.setPixel(x + w - 1, j, color);
    }
}

// Rows y to y + h - 1 of columns x to x + w - 1 run from top to bottom.
inline void verticalGradient(QImage &image, int x, int y, int w, int h, QRgb top, QRgb bottom)
{
    for (int j = 0; j < h; ++j) {
        const QRgb c = mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0.0);
        for (int i = x; i < x + w; ++i)
            image.setPixel(i, y + j, c);
    }
}

} // namespace skinpaint
