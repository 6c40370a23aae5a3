#pragma once

#include <QRect>
#include <QSize>

#include <array>

// One piece of a skin cell stretched over a control: from source (within the cell) to target.
struct SkinPiece
{
    QRect target;
    QRect source;
};

// The nine pieces that stretch a cell over a control of the given size while its border of fixed
// width keeps its size: four corners, then the top, right, bottom and left edges, then the centre,
// in the order they are painted. Pieces that the control is too small for are empty.
std::array<SkinPiece, 9> ninePieces(QSize control, QSize cell, int border);
