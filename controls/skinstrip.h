#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

// A strip of equal skin cells side by side: cell k is the k-th column of cell width.
class SkinStrip
{
public:
    SkinStrip() = default;
    SkinStrip(const QImage &strip, QSize cellSize);

    bool isNull() const { return m_strip.isNull(); }
    QSize cellSize() const { return m_cellSize; }
    int cellCount() const;
    // The cell's rectangle within the strip.
    QRect cellRect(int cell) const;
    const QPixmap &pixmap() const { return m_strip; }
    QPixmap cell(int cell) const;

private:
    QPixmap m_strip;
    QSize m_cellSize;
};
