/*
 * Paints the check box looks from a colour table, one picture per look. strip() takes the row of
 * the look, goes through each pairing of value and kind, and has paintCell() draw it at the
 * position cellOf() gives, so the cell order is defined in one place. paintCell() first adapts the
 * colours to the kind and then works from back to front: face, frame, hover rings, mark.
 */
#include "controls/checkboxskin.h"

#include "controls/skinpaint.h"

#include <array>

namespace checkboxskin {
namespace {

using skinpaint::rgb;

// A look differs from the others only in its colours.
struct Look
{
    QRgb frame;
    QRgb boxTop;
    QRgb boxBottom;
    QRgb mark;
    QRgb ring; // the hover highlight
};

// The table is built on the first call and shared afterwards. Rows are reached by look number, so
// their order is the numbering that callers of strip() use.
const std::array<Look, kLookCount> &looks()
{
    static const std::array<Look, kLookCount> table{{
        // frame, box top, box bottom, mark, hover ring
        {rgb(0x1C5180), rgb(0xFFFFFF), rgb(0xE4E3DD), rgb(0x21A121), rgb(0xF8B330)}, // 0 white, blue
        {rgb(0x1A1A1A), rgb(0xFFFFFF), rgb(0xE4E3DD), rgb(0x21A121), rgb(0xF8B330)}, // 1 near-black
        {rgb(0x000000), rgb(0xDADADA), rgb(0xA8A8A8), rgb(0x000000), rgb(0x7A7A7A)}, // 2 grey, black
        {rgb(0x000080), rgb(0xF2F4FC), rgb(0xC4CDEE), rgb(0x000080), rgb(0x5D74D8)}, // 3 navy
        {rgb(0x00E5E5), rgb(0x000000), rgb(0x262626), rgb(0x00FFFF), rgb(0x8AFFFF)}, // 4 black, aqua
        {rgb(0x006400), rgb(0xF2FFF2), rgb(0xC2EBC2), rgb(0x008A00), rgb(0x7CE000)}, // 5 green
        {rgb(0xA3A3A3), rgb(0xEDEDED), rgb(0xCACACA), rgb(0x0E5A0E), rgb(0xD2D2D2)}, // 6 blurred
        {rgb(0x800080), rgb(0xFFEAFF), rgb(0xF3B3F3), rgb(0xE000E0), rgb(0xFF70FF)}, // 7 magenta
        {rgb(0x8B4513), rgb(0xFFFFFF), rgb(0xF1E4D4), rgb(0x800080), rgb(0xD29A62)}, // 8 brown
        {rgb(0xE8963A), rgb(0xFFE8CC), rgb(0xFFD39C), rgb(0xE0B000), rgb(0xFFE45C)}, // 9 orange
        {rgb(0xC8102E), rgb(0xFFE4EA), rgb(0xFFB6C5), rgb(0xC8102E), rgb(0xFF7F9A)}, // 10 crimson
        {rgb(0x9CCFEA), rgb(0x4A4A4A), rgb(0x333333), rgb(0x3AD23A), rgb(0x87CEFA)}, // 11 dark grey
        {rgb(0x5E8C1E), rgb(0x9ED63A), rgb(0xFFF25C), rgb(0xFF4FA8), rgb(0xF6FF3A)}, // 12 green-yellow
        {rgb(0xB8860B), rgb(0xFFF6CC), rgb(0xFFD21F), rgb(0x8B6508), rgb(0xFFB90F)}, // 13 golden
    }};
    return table;
}

// The tick: columns 3 to 9, three pixels high, low point at column 5.
constexpr std::array<int, 7> kTickTop{5, 6, 7, 6, 5, 4, 3};

void paintCell(QImage &image, int x0, const Look &look, int value, Kind kind)
{
    const int size = kCellSize.width();
    QRgb frame = look.frame;
    QRgb top = look.boxTop;
    QRgb bottom = look.boxBottom;
    QRgb mark = look.mark;
    // Pressing darkens the face alone. Disabling fades frame and mark too, and flattens the
    // gradient to a pale tone of its middle colour. Hover keeps the colours of the table.
    if (kind == Pressed) {
        top = skinpaint::darker(top, 0.22);
        bottom = skinpaint::darker(bottom, 0.22);
    } else if (kind == Disabled) {
        frame = skinpaint::paler(frame, 0.6);
        top = bottom = skinpaint::paler(skinpaint::mix(top, bottom, 0.5), 0.55);
        mark = skinpaint::paler(mark, 0.6);
    }
    // The gradient covers the whole cell, border pixels included, so the frame has to be drawn
    // after it.
    skinpaint::verticalGradient(image, x0, 0, size, size, top, bottom);
    skinpaint::outline(image, x0, 0, size, size, frame);
    if (kind == Hover) {
        // The two rings lie 1 and 2 pixels inside the cell edge. The marks span pixels 3 to 9 of
        // 13, so they stay clear of the rings.
        skinpaint::outline(image, x0 + 1, 1, size - 2, size - 2, look.ring);
        skinpaint::outline(image, x0 + 2, 2, size - 4, size - 4, skinpaint::mix(look.ring, top, 0.5));
    }
    // Value 0 gets no mark. For the tick, i = 2 gives column 5 and rows 7 to 9, its low point.
    if (value == 1) {
        for (int i = 0; i < static_cast<int>(kTickTop.size()); ++i)
            for (int j = 0; j < 3; ++j)
                image.setPixel(x0 + 3 + i, kTickTop[i] + j, mark);
    } else if (value == 2) {
        for (int i = 3; i <= 9; ++i)
            for (int j = 3; j <= 9; ++j)
                image.setPixel(x0 + i, j, mark);
    }
}

} // namespace

QImage strip(int look)
{
    if (look < 0 || look >= kLookCount)
        return {};
    // The format has no alpha channel. The image needs no fill beforehand because the cells cover
    // it completely: value 2 with Disabled is cell 11, which takes the last columns, 143 to 155.
    QImage image(kCellSize.width() * kCellCount, kCellSize.height(), QImage::Format_RGB32);
    const Look &l = looks()[look];
    for (int value = 0; value < kValueCount; ++value)
        for (int kind = Normal; kind <= Disabled; ++kind)
            paintCell(image,
                      cellOf(value, static_cast<Kind>(kind)) * kCellSize.width(),
                      l,
                      value,
                      static_cast<Kind>(kind));
    return image;
}

} // namespace checkboxskin
