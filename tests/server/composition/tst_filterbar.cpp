/*
 * Checks filterbar::layOut on plain numbers, without a window. Each data row pairs items, made of
 * a design place and a needed width, with a bar width and the places expected back. Both lists of
 * places are turned into text before they are compared, so a failing row prints the two layouts in
 * full.
 */
#include "server/composition/filterbar.h"

#include <QTest>

using twipsgeometry::Place;

namespace {

QString toString(const QList<Place> &places)
{
    QStringList texts;
    for (const Place &p : places)
        texts.append(
            QStringLiteral("%1,%2 %3x%4").arg(p.left).arg(p.top).arg(p.width).arg(p.height));
    return texts.join(QStringLiteral("; "));
}

// The filter bar of the paper settings window as designed: date, type, difficulty, level, count,
// draw list, add button.
const QList<Place> kDesign{{120, 210, 1275, 300},
                           {1560, 210, 1275, 330},
                           {2940, 210, 915, 300},
                           {3960, 210, 1185, 300},
                           {5310, 240, 1065, 225},
                           {6570, 210, 1065, 300},
                           {8250, 150, 1065, 405}};

// Pairs the design places with needed widths by position. A list shorter than the design is filled
// up with 0, which leaves the remaining controls at their design width.
QList<filterbar::Item> designed(const QList<int> &needed)
{
    QList<filterbar::Item> items;
    for (qsizetype i = 0; i < kDesign.size(); ++i)
        items.append({kDesign.at(i), needed.value(i)});
    return items;
}

} // namespace

class tst_FilterBar : public QObject
{
    Q_OBJECT

private slots:
    void layOut_data()
    {
        QTest::addColumn<QList<filterbar::Item>>("items");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QList<Place>>("places");
        QTest::newRow("everything fits its design width")
            << designed({900, 1275, 0, 1185}) << 9585 << kDesign;
        // Difficulty grows from 915 to 1470 and ends at 4410, so level moves to 4515, a gap of
        // 105. Count and draw list follow with the same gap; the draw list ends at 8040, far
        // enough from the button at 8250.
        QTest::newRow("a wider difficulty list moves the level, count and draw list")
            << designed({0, 0, 1470}) << 9585
            << QList<Place>{{120, 210, 1275, 300},
                            {1560, 210, 1275, 330},
                            {2940, 210, 1470, 300},
                            {4515, 210, 1185, 300},
                            {5805, 240, 1065, 225},
                            {6975, 210, 1065, 300},
                            {8250, 150, 1065, 405}};
        // Level now takes 1400 as well, so the draw list ends at 8255 and the button goes to 8255
        // + 105 = 8360.
        QTest::newRow("the gap before the button runs out: the button moves")
            << designed({0, 0, 1470, 1400}) << 9585
            << QList<Place>{{120, 210, 1275, 300},
                            {1560, 210, 1275, 330},
                            {2940, 210, 1470, 300},
                            {4515, 210, 1400, 300},
                            {6020, 240, 1065, 225},
                            {7190, 210, 1065, 300},
                            {8360, 150, 1065, 405}};
        QTest::newRow("a wide gap keeps the next control in place")
            << QList<filterbar::Item>{{{0, 0, 100, 10}, 200}, {{500, 0, 100, 10}, 0}} << 1000
            << QList<Place>{{0, 0, 200, 10}, {500, 0, 100, 10}};
        // Unshrunk, the second control would start at 300 + 105 = 405 and end at 655, which is 155
        // past the bar. It gives back its whole gain of 150, and the first gives the other 5, from
        // 300 to 295.
        QTest::newRow("past the bar the widened controls give back, the last first")
            << QList<filterbar::Item>{{{0, 0, 100, 10}, 300}, {{150, 0, 100, 10}, 250}} << 500
            << QList<Place>{{0, 0, 295, 10}, {400, 0, 100, 10}};
    }
    void layOut()
    {
        QFETCH(QList<filterbar::Item>, items);
        QFETCH(int, barWidth);
        QFETCH(QList<Place>, places);
        QCOMPARE(toString(filterbar::layOut(items, barWidth)), toString(places));
    }
};

QTEST_GUILESS_MAIN(tst_FilterBar)
#include "tst_filterbar.moc"
