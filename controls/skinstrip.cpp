#include "controls/skinstrip.h"

SkinStrip::SkinStrip(const QImage &strip, QSize cellSize)
    : m_strip(QPixmap::fromImage(strip))
    , m_cellSize(cellSize)
{}

int SkinStrip::cellCount() const
{
    return m_cellSize.width() > 0 ? m_strip.width() / m_cellSize.width() : 0;
}

QRect SkinStrip::cellRect(int cell) const
{
    return QRect(QPoint(cell * m_cellSize.width(), 0), m_cellSize);
}

QPixmap SkinStrip::cell(int cell) const
{
    return m_strip.copy(cellRect(cell));
}
