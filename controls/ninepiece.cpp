#include "controls/ninepiece.h"

#include <algorithm>

std::array<SkinPiece, 9> ninePieces(QSize control, QSize cell, int border)
{
    const int w = control.width();
    const int h = control.height();
    const int b = border;
    // Lengths of the stretched middle parts: the target's and the cell's.
    const int mw = std::max(0, w - 2 * b);
    const int mh = std::max(0, h - 2 * b);
    const int cw = cell.width() - 2 * b;
    const int ch = cell.height() - 2 * b;
    const int cr = cell.width() - b;  // first column of the cell's right border
    const int cb = cell.height() - b; // first row of the cell's bottom border
    return {{
        {{0, 0, b, b}, {0, 0, b, b}},           // top-left corner
        {{w - b, 0, b, b}, {cr, 0, b, b}},      // top-right corner
        {{w - b, h - b, b, b}, {cr, cb, b, b}}, // bottom-right corner
        {{0, h - b, b, b}, {0, cb, b, b}},      // bottom-left corner
        {{b, 0, mw, b}, {b, 0, cw, b}},         // top edge
        {{w - b, b, b, mh}, {cr, b, b, ch}},    // right edge
        {{b, h - b, mw, b}, {b, cb, cw, b}},    // bottom edge
        {{0, b, b, mh}, {0, b, b, ch}},         // left edge
        {{b, b, mw, mh}, {b, b, cw, ch}},       // centre
    }};
}
