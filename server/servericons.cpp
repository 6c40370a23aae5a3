/*
 * Paints the button pictures and the program icon as shapes laid out in a square of 32 units. Each
 * picture starts as a transparent pixmap, and its painter goes to drawing helpers that set their
 * own pen and brush. Button pictures use one unit per pixel, while the program picture scales its
 * painter so that the same coordinates fit the requested size.
 */
#include "server/servericons.h"

#include <QPainter>
#include <QPainterPath>

namespace servericons {

namespace {

const QColor kPaper(250, 250, 246);
const QColor kInk(70, 90, 120);
const QColor kBlue(48, 120, 200);
const QColor kGreen(60, 160, 80);
const QColor kOrange(235, 150, 40);

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet of paper with ruled lines, in a 32-unit square.
void drawSheet(QPainter &p, QRectF rect)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(rect, 2, 2);
    p.setPen(QPen(kInk.lighter(150), 1.5));
    // A sheet from y 3 to 28 gets lines at 9, 13.5, 18 and 22.5; the next, at 27, would pass the
    // limit of 25.
    for (qreal y = rect.top() + 6; y < rect.bottom() - 3; y += 4.5)
        p.drawLine(QPointF(rect.left() + 4, y), QPointF(rect.right() - 4, y));
}

void drawPaper(QPainter &p)
{
    drawSheet(p, QRectF(7, 3, 18, 25));
    p.setPen(QPen(kOrange, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 24), QPointF(28, 12));
}

void drawDispatch(QPainter &p)
{
    drawSheet(p, QRectF(3, 4, 16, 22));
    QPainterPath arrow;
    // The tail starts at x 15, inside the sheet that ends at 19, so the arrow must be drawn after
    // it to overlap it.
    arrow.moveTo(15, 17);
    arrow.lineTo(23, 17);
    arrow.lineTo(23, 12);
    arrow.lineTo(30, 20);
    arrow.lineTo(23, 28);
    arrow.lineTo(23, 23);
    arrow.lineTo(15, 23);
    arrow.closeSubpath();
    p.setPen(QPen(kGreen.darker(130), 1));
    p.setBrush(kGreen);
    p.drawPath(arrow);
}

void drawScores(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    const qreal heights[] = {10, 18, 14, 22};
    const QColor colours[] = {kBlue, kGreen, kOrange, kBlue.lighter(130)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        // y grows downwards, so a bar's top is 27 minus its height: the last one spans 5 to 27,
        // just above the axis at 28.
        p.drawRect(QRectF(7 + i * 5.5, 27 - heights[i], 4, heights[i]));
    }
}

void drawOpenBank(QPainter &p)
{
    // A database drum.
    p.setPen(QPen(kBlue.darker(140), 1.2));
    p.setBrush(kBlue);
    p.drawRect(QRectF(6, 8, 20, 17));
    p.setBrush(kBlue.lighter(140));
    p.drawEllipse(QRectF(6, 4, 20, 8));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: from 180 over
    // another 180 gives the lower half of the ellipse.
    p.drawArc(QRectF(6, 12, 20, 8), 180 * 16, 180 * 16);
    p.setBrush(kBlue);
    p.drawChord(QRectF(6, 21, 20, 8), 180 * 16, 180 * 16);
}

void drawCheckBank(QPainter &p)
{
    QPainterPath shield;
    shield.moveTo(16, 3);
    shield.lineTo(28, 7);
    shield.cubicTo(28, 18, 23, 25, 16, 29);
    shield.cubicTo(9, 25, 4, 18, 4, 7);
    shield.closeSubpath();
    p.setPen(QPen(kBlue.darker(150), 1.2));
    p.setBrush(kBlue);
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(10, 16), QPointF(14.5, 21), QPointF(22, 11)}));
}

} // namespace

QPixmap buttonPicture(ButtonIcon which)
{
    QPixmap pixmap = blank(ButtonIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ButtonIcon::Paper:
        drawPaper(p);
        break;
    case ButtonIcon::Dispatch:
        drawDispatch(p);
        break;
    case ButtonIcon::Scores:
        drawScores(p);
        break;
    case ButtonIcon::OpenBank:
        drawOpenBank(p);
        break;
    case ButtonIcon::CheckBank:
        drawCheckBank(p);
        break;
    }
    return pixmap;
}

QPixmap programPicture(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 32.0 keeps the fraction: size 16 gives 0.5, where integer division would give 0.
    // Pen widths scale too.
    p.scale(size / 32.0, size / 32.0);
    // A monitor with a ruled sheet on it: a station showing a paper.
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(60, 70, 90));
    p.drawRoundedRect(QRectF(2, 4, 28, 19), 2, 2);
    p.setBrush(QColor(90, 160, 230));
    p.drawRect(QRectF(4.5, 6.5, 23, 14));
    p.setBrush(QColor(60, 70, 90));
    p.drawRect(QRectF(13, 23, 6, 3));
    p.drawRoundedRect(QRectF(8, 26, 16, 3), 1, 1);
    // Comes last to lie on top of the screen; at this height only one ruled line, at y 14, fits.
    drawSheet(p, QRectF(11, 8, 10, 11));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted afresh, not resampled from one bitmap.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(programPicture(size));
    return icon;
}

} // namespace servericons
