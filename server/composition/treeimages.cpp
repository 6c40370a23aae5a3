/*
 * Paints a small icon for each key and returns them in a hash. imageList() walks keys(), gives
 * draw() a transparent pixmap per key and wraps the result; sheet() and folder() are the shapes
 * that several pictures share. The helpers leave their pen and brush set on the painter, so
 * whatever is drawn after them has to choose its own.
 */
#include "server/composition/treeimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace treeimages {
namespace {

// Colours of the pictures.
const QColor kOutline(70, 70, 70);
const QColor kPaper(255, 255, 255);
const QColor kFolder(236, 190, 80);
const QColor kFolderOpen(250, 215, 120);
const QColor kFolderGreen(120, 190, 110);
const QColor kBlue(40, 90, 190);
const QColor kRed(200, 50, 40);
const QColor kGreen(40, 150, 60);

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QColor(150, 150, 150));
    // Ruled lines, kept clear of the border. The "paper" sheet spans 1.5 to 14.5 and gets lines at
    // 4.5, 7, 9.5 and 12; the small sheet of "files3" has room for one, at 10.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void folder(QPainter &p, const QColor &fill)
{
    // Corners lie on half pixels so that the one-pixel outline fills whole pixels and stays sharp
    // under antialiasing.
    p.setPen(kOutline);
    p.setBrush(fill.darker(115));
    p.drawRect(QRectF(1.5, 3.5, 6, 2));
    p.setBrush(fill);
    p.drawRect(QRectF(1.5, 5.5, 13, 8));
}

// Later shapes cover earlier ones, so the order within a branch matters. An unknown key draws
// nothing and leaves the picture transparent.
void draw(QPainter &p, const QString &key)
{
    if (key == u"thisday"_s) { // a calendar sheet
        p.setPen(kOutline);
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.setBrush(kRed);
        p.drawRect(QRectF(1.5, 2.5, 13, 3));
        p.setPen(kBlue);
        p.drawText(QRectF(1, 5, 14, 10), Qt::AlignCenter, u"1"_s);
    } else if (key == u"OK2"_s) { // a tick
        QPen pen(kGreen, 2.5);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
    } else if (key == u"paper"_s) {
        sheet(p, QRectF(3.5, 1.5, 9, 13));
    } else if (key == u"files1"_s) {
        folder(p, kFolder);
    } else if (key == u"files3"_s) {
        folder(p, kFolderOpen);
        // Drawn after the folder so that the sheet lies in front of it.
        sheet(p, QRectF(6.5, 7.5, 6, 6));
    } else if (key == u"files2"_s) {
        folder(p, kFolderGreen);
    } else if (key == u"home"_s) {
        p.setPen(kOutline);
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 1.5), QPointF(15, 8)}));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        p.setBrush(kBlue);
        p.drawRect(QRectF(6.5, 10, 3, 4.5));
    } else if (key == u"word"_s) { // a document with a blue W
        sheet(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(kBlue, 1.5));
        p.drawPolyline(QPolygonF(
            {QPointF(4, 5), QPointF(6, 12), QPointF(8, 7), QPointF(10, 12), QPointF(12, 5)}));
    } else if (key == u"books"_s) { // three book spines
        const QColor spines[] = {kRed, kBlue, kGreen};
        for (int i = 0; i < 3; ++i) {
            p.setPen(kOutline);
            p.setBrush(spines[i]);
            // The spines start at x = 1.5, 6 and 10.5. The middle one begins a pixel lower and is
            // a pixel shorter, so all three stand on 14.5.
            p.drawRect(QRectF(1.5 + i * 4.5, 2.5 + (i % 2), 4, 12 - (i % 2)));
        }
    }
}

} // namespace

QStringList keys()
{
    // A key added here needs a branch in draw(), or its icon comes out blank.
    return {u"thisday"_s,
            u"OK2"_s,
            u"paper"_s,
            u"files1"_s,
            u"files3"_s,
            u"files2"_s,
            u"home"_s,
            u"word"_s,
            u"books"_s};
}

QHash<QString, QIcon> imageList()
{
    QHash<QString, QIcon> images;
    for (const QString &key : keys()) {
        QPixmap pixmap(Size, Size);
        // A new pixmap's content is undefined, so it is cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, key);
        // Painting must end before the icon takes the pixmap.
        p.end();
        images.insert(key, QIcon(pixmap));
    }
    return images;
}

} // namespace treeimages
