#include "ribbontesthost.h"

#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

enum class Icon { Paper, Send, Scores, Bank, Check, Logo };

// The server window's pictures for its buttons and logo, drawn for this test.
QPixmap drawIcon(Icon icon, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xE8, 0xE8, 0xE8);
    const QColor accent(0x8A, 0xD1, 0xFF);
    p.setPen(QPen(ink, 2));
    switch (icon) {
    case Icon::Paper:
        p.setBrush(QColor(0xF4, 0xF4, 0xF4));
        p.drawRect(QRectF(9, 4, 22, 31));
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
        for (int y = 12; y <= 27; y += 5)
            p.drawLine(13, y, 27, y);
        p.setPen(QPen(accent, 3));
        p.drawLine(24, 34, 35, 23);
        break;
    case Icon::Send: {
        QPainterPath plane;
        plane.moveTo(4, 20);
        plane.lineTo(36, 6);
        plane.lineTo(26, 34);
        plane.lineTo(19, 23);
        plane.closeSubpath();
        p.setBrush(accent);
        p.drawPath(plane);
        p.drawLine(19, 23, 36, 6);
        break;
    }
    case Icon::Scores:
        p.setBrush(accent);
        p.drawRect(QRectF(6, 22, 7, 13));
        p.drawRect(QRectF(17, 12, 7, 23));
        p.drawRect(QRectF(28, 17, 7, 18));
        break;
    case Icon::Bank:
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        for (int y : {26, 17, 8})
            p.drawEllipse(QRectF(7, y, 26, 9));
        break;
    case Icon::Check:
        p.setBrush(QColor(0x5F, 0xB2, 0x6A));
        p.drawEllipse(QRectF(5, 5, 30, 30));
        p.setPen(QPen(Qt::white, 3.5));
        p.drawPolyline(QPolygonF({QPointF(12, 20), QPointF(18, 26), QPointF(28, 13)}));
        break;
    case Icon::Logo:
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 6, 6);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.5));
        p.drawRect(QRectF(8, 7, 16, 19));
        p.drawLine(11, 13, 21, 13);
        p.drawLine(11, 19, 18, 19);
        break;
    }
    return pixmap;
}

// The ribbon as the server's main window fills it.
void fillAsServerWindow(QozRibbon &r)
{
    r.setPicture(drawIcon(Icon::Logo, 32));
    r.setCaption(u"Ombrelinvigil - 局域网考试服务器"_s);
    r.setShowCustomMenu(false);
    r.addTab(u"1"_s, u"考试管理"_s);
    r.addTab(u"2"_s, u"题库管理"_s);
    r.addTab(u"3"_s, u"成绩管理"_s);
    r.addCat(u"1"_s, u"1"_s, u"试卷设置"_s, false);
    r.addCat(u"2"_s, u"1"_s, u" 发 卷 "_s, false);
    r.addCat(u"3"_s, u"1"_s, u"成绩查看"_s, false);
    r.addCat(u"5"_s, u"2"_s, u"打开题库"_s, false);
    r.addCat(u"7"_s, u"2"_s, u"题库安检"_s, false);
    r.addCat(u"6"_s, u"3"_s, u"成绩查看"_s, false);
    const QString blanks(19, u' ');
    const QPixmap paper = drawIcon(Icon::Paper, 40);
    r.addButton(u"1"_s, u"1"_s, blanks, paper, false, u"设置考试试题和考试时间"_s);
    r.addButton(u"2"_s,
                u"2"_s,
                blanks,
                drawIcon(Icon::Send, 40),
                false,
                u"给已经连接到服务器端的考生发卷"_s);
    r.addButton(u"3"_s, u"3"_s, blanks, drawIcon(Icon::Scores, 40), false, u"查看已交卷考生的成绩"_s);
    r.addButton(u"5"_s,
                u"5"_s,
                blanks,
                drawIcon(Icon::Bank, 40),
                false,
                u"打开考试系统用的题库 obqbpro.mdb"_s);
    r.addButton(u"6"_s, u"6"_s, blanks, paper, false, u"查看历次考试成绩"_s);
    r.addButton(u"7"_s,
                u"7"_s,
                blanks,
                drawIcon(Icon::Check, 40),
                false,
                u"检查当前题库中的WORD试题是否适合考试系统"_s);
    r.refresh();
}

QRgb pixelAt(const QImage &image, const RibbonTestHost &host, const QString &name, int index = 0)
{
    return image.pixel(host.pointOn(name, index));
}

} // namespace

// What the ribbon draws: the elements the layout shows, from back to front.
class tst_RibbonPainting : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheServerRibbon()
    {
        RibbonTestHost host(840);
        host.setStyleSheet(u"background: #404040"_s);
        fillAsServerWindow(*host.ribbon);
        QVERIFY(host.showAndWait());

        // The second part of the title is drawn in its own colour, the first in white.
        const QImage plain = host.ribbon->grab().toImage();
        const QRect second = host.ribbon->pixelRect(host.element(u"Titulo2"_s));
        const QRect first = host.ribbon->pixelRect(host.element(u"Titulo"_s));
        const auto hasColour = [&](const QRect &area, QRgb colour) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (plain.pixel(x, y) == colour)
                        return true;
            return false;
        };
        QVERIFY(hasColour(second, qRgb(138, 209, 255)));
        QVERIFY(!hasColour(second, qRgb(255, 255, 255)));
        QVERIFY(hasColour(first, qRgb(255, 255, 255)));

        // The logo box is drawn over the main button in the window's colour.
        QCOMPARE(plain.pixel(40, 3), qRgb(0x40, 0x40, 0x40));
        // The selected tab has its frame; an unselected one shows the band.
        QVERIFY(pixelAt(plain, host, u"Tab_left"_s, 0) != pixelAt(plain, host, u"TabMouse"_s, 1));

        // Hover and pressed frames change what is drawn, and only where they are.
        host.hover(u"ButMouse"_s, 1);
        const QImage hovered = host.ribbon->grab().toImage();
        const QPoint buttonCorner
            = host.ribbon->pixelRect(host.element(u"Button_left"_s, 1)).center();
        QVERIFY(hovered.pixel(buttonCorner) != plain.pixel(buttonCorner));
        QCOMPARE(hovered.pixel(bandPointOf(host)), plain.pixel(bandPointOf(host)));
        QTest::mousePress(host.ribbon, Qt::LeftButton, {}, host.pointOn(u"ButMouse"_s, 1));
        const QImage pressed = host.ribbon->grab().toImage();
        QVERIFY(pressed.pixel(buttonCorner) != hovered.pixel(buttonCorner));
        QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, host.pointOn(u"ButMouse"_s, 1));

        // With a file name in EXAM_RIBBON_SCREENSHOT, the picture is kept there, hovering the
        // first group and its button.
        const QString file = qEnvironmentVariable("EXAM_RIBBON_SCREENSHOT");
        if (!file.isEmpty()) {
            host.hoverAt(QPoint(twips::toPixels(host.element(u"CatMouse"_s, 0).left + 45), 130));
            host.hover(u"ButMouse"_s, 1);
            QVERIFY(host.ribbon->grab().save(file));
        }
    }

private:
    static QPoint bandPointOf(const RibbonTestHost &host)
    {
        return QPoint(host.ribbon->width() - 40, 130);
    }
};

QTEST_MAIN(tst_RibbonPainting)
#include "tst_ribbonpainting.moc"
