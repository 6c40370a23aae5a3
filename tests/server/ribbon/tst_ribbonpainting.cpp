#include "ribbontesthost.h"

#include "server/servericons.h"

using namespace Qt::StringLiterals;

namespace {

// The ribbon as the server's main window fills it.
void fillAsServerWindow(QozRibbon &r)
{
    using servericons::ButtonIcon;
    r.setPicture(servericons::programPicture());
    r.setCaption(u"Ombrelinvigil - 考试服务器"_s);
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
    const QPixmap paper = servericons::buttonPicture(ButtonIcon::Paper);
    r.addButton(u"1"_s, u"1"_s, blanks, paper, false, u"设置考试试题和考试时间"_s);
    r.addButton(u"2"_s,
                u"2"_s,
                blanks,
                servericons::buttonPicture(ButtonIcon::Dispatch),
                false,
                u"给已经连接到服务器端的考生发卷"_s);
    r.addButton(u"3"_s,
                u"3"_s,
                blanks,
                servericons::buttonPicture(ButtonIcon::Scores),
                false,
                u"查看已交卷考生的成绩"_s);
    r.addButton(u"5"_s,
                u"5"_s,
                blanks,
                servericons::buttonPicture(ButtonIcon::OpenBank),
                false,
                u"打开考试系统用的题库 obqbpro.mdb"_s);
    r.addButton(u"6"_s, u"6"_s, blanks, paper, false, u"查看历次考试成绩"_s);
    r.addButton(u"7"_s,
                u"7"_s,
                blanks,
                servericons::buttonPicture(ButtonIcon::CheckBank),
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
