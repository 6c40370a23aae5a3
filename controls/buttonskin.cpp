#include "controls/buttonskin.h"

#include "controls/skinpaint.h"

#include <array>

namespace buttonskin {
namespace {

using skinpaint::kNone;
using skinpaint::rgb;

// One cell: a vertical gradient face, a one-pixel border and an optional two-line inner ring.
struct CellStyle
{
    QRgb top;
    QRgb bottom;
    QRgb border;
    QRgb ringOuter = kNone;
    QRgb ringInner = kNone;
};

struct Look
{
    bool rounded;
    std::array<CellStyle, kCellCount> cells; // normal, pressed, disabled, hover, focused
};

// The four looks. Disabled cells are flat and pale, with a pale border instead of the dark one.
const std::array<Look, kLookCount> &looks()
{
    static const std::array<Look, kLookCount> table{{
        // 0: near-white with a soft grey gradient, dark blue border, rounded corners.
        {true,
         {{
             {rgb(0xFFFFFF), rgb(0xD8D8D0), rgb(0x003C74)},
             {rgb(0xD4D4CC), rgb(0xF4F4F0), rgb(0x003C74)},
             {rgb(0xF5F4EF), rgb(0xF5F4EF), rgb(0xC9C7BA)},
             {rgb(0xFFFFFF), rgb(0xD8D8D0), rgb(0x003C74), rgb(0xE59700), rgb(0xFFC45C)},
             {rgb(0xFFFFFF), rgb(0xD8D8D0), rgb(0x003C74), rgb(0x6B95DF), rgb(0xBCD4F6)},
         }}},
        // 1: white fading to light blue, steel-blue border, square corners.
        {false,
         {{
             {rgb(0xFFFFFF), rgb(0xBFD9F2), rgb(0x4682B4)},
             {rgb(0xBFD9F2), rgb(0xFFFFFF), rgb(0x4682B4)},
             {rgb(0xF0F4F8), rgb(0xF0F4F8), rgb(0xBCCBD9)},
             {rgb(0xFFFFFF), rgb(0xBFD9F2), rgb(0x4682B4), rgb(0x87C8F5), rgb(0xC4E6FC)},
             {rgb(0xFFFFFF), rgb(0xBFD9F2), rgb(0x4682B4)},
         }}},
        // 2: white fading to blue, bright blue-violet border.
        {true,
         {{
             {rgb(0xFFFFFF), rgb(0x6E9EF0), rgb(0x6A3CFF)},
             {rgb(0x5C8DE0), rgb(0xE4EDFF), rgb(0x6A3CFF)},
             {rgb(0xEEF2FB), rgb(0xEEF2FB), rgb(0xC4C0E8)},
             {rgb(0xFFFFFF), rgb(0x6E9EF0), rgb(0x6A3CFF), rgb(0xE59700), rgb(0xFFC45C)},
             {rgb(0xFFFFFF), rgb(0x6E9EF0), rgb(0x00207F)},
         }}},
        // 3: cream to pale yellow, dark teal border.
        {true,
         {{
             {rgb(0xFFFCE8), rgb(0xF5E49A), rgb(0x1D5C5A)},
             {rgb(0xEAD47C), rgb(0xFFF8D8), rgb(0x1D5C5A)},
             {rgb(0xFBF8EA), rgb(0xFBF8EA), rgb(0xCFCBB4)},
             {rgb(0xFFFCE8), rgb(0xF5E49A), rgb(0x1D5C5A), rgb(0xD4A017), rgb(0xF2D46B)},
             {rgb(0xFFFCE8), rgb(0xF5E49A), rgb(0x1D5C5A), rgb(0x7E9A7A), rgb(0xBCCDB6)},
         }}},
    }};
    return table;
}

void paintCell(QImage &image, int x0, const CellStyle &style, bool rounded)
{
    const int w = kCellSize.width();
    const int h = kCellSize.height();
    skinpaint::verticalGradient(image, x0, 0, w, h, style.top, style.bottom);
    skinpaint::outline(image, x0, 0, w, h, style.border);
    if (!skinpaint::isNone(style.ringOuter))
        skinpaint::outline(image, x0 + 1, 1, w - 2, h - 2, style.ringOuter);
    if (!skinpaint::isNone(style.ringInner))
        skinpaint::outline(image, x0 + 2, 2, w - 4, h - 4, style.ringInner);
    if (!rounded)
        return;
    // Rounded corners: the corner pixel shows what lies behind the button, its neighbours on the
    // border are half covered, and the pixel inside the corner carries the border.
    const QRgb half = (style.border & 0x00FFFFFFu) | 0x80000000u;
    const int right = x0 + w - 1;
    const int bottom = h - 1;
    for (const auto &[cx, cy, dx, dy] : {std::array{x0, 0, 1, 1},
                                         std::array{right, 0, -1, 1},
                                         std::array{x0, bottom, 1, -1},
                                         std::array{right, bottom, -1, -1}}) {
        image.setPixel(cx, cy, 0);
        image.setPixel(cx + dx, cy, half);
        image.setPixel(cx, cy + dy, half);
        image.setPixel(cx + dx, cy + dy, style.border);
    }
}

} // namespace

QImage strip(int look)
{
    if (look < 0 || look >= kLookCount)
        return {};
    QImage image(kCellSize.width() * kCellCount, kCellSize.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const Look &l = looks()[look];
    for (int cell = 0; cell < kCellCount; ++cell)
        paintCell(image, cell * kCellSize.width(), l.cells[cell], l.rounded);
    return image;
}

} // namespace buttonskin
