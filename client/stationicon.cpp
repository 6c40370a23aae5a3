/*
 * Paints the icon in code, back to front: the sheet, its text lines, then the tick over both. A
 * QPixmap needs the application object, so that must exist before the call.
 */
#include "client/stationicon.h"

#include <QPainter>

namespace {

constexpr int kSize = 32;
const QColor kPaper(0xF4, 0xF4, 0xEC);
const QColor kFrame(0x2E, 0x7D, 0x32);
const QColor kLines(0x78, 0x90, 0x9C);
const QColor kTick(0xC6, 0x28, 0x28);

} // namespace

QPixmap stationIcon()
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet of paper with lines of text and a red tick.
    p.setPen(QPen(kFrame, 2));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
    p.setPen(QPen(kLines, 2));
    // y takes 9, 13, 17 and 21, which gives four lines.
    for (int y = 9; y <= 21; y += 4)
        p.drawLine(QPointF(9, y), QPointF(23, y));
    p.setPen(QPen(kTick, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(13, 24), QPointF(17, 28), QPointF(29, 14)}));
    return pixmap;
}
