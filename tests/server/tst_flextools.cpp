/*
 * Sends header clicks to FlexTools::Sort on a small score grid and checks the row order, the arrow
 * in the header text, the grid's tag and its current column. A data row lists the clicks to make
 * in order on one grid, since a repeated click on a column reverses its direction. Further tests
 * show that clicks outside the header, or on a grid without data rows, leave it as it was.
 */
#include "server/flextools.h"

#include "platform/grid.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kHeaders
    = {u"机器编号"_s, u"准考证号"_s, u"考生姓名"_s, u"ID"_s, u"考试成绩"_s, u"错题记录"_s};
const int kWidths[] = {800, 1400, 1400, 400, 1000, 2000};

// A score grid with three rows: machine, ticket, name, slot, score, wrong IDs.
void fill(Grid &grid)
{
    // One row leaves just the header; addItem then appends below it, splitting its text at the
    // tabs. The rows go in unsorted, with tickets 9, 100, 20, so that a sort is visible.
    grid.setRows(1);
    grid.setCols(6);
    grid.setFixedCols(0);
    // This fixes where the header ends: y = 100 falls inside it and y = 300 is the first data row.
    grid.setRowHeightMin(300);
    for (int c = 0; c < 6; ++c) {
        grid.setTextMatrix(0, c, kHeaders.at(c));
        grid.setColWidth(c, kWidths[c]);
    }
    grid.addItem(u"b02\t9\tbob\t1\t9\t3,"_s);
    grid.addItem(u"A01\t100\tAnn\t0\t100\t"_s);
    grid.addItem(u"c03\t20\tcy\t2\t85\t1,2,"_s);
}

QStringList column(const Grid &grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts.append(grid.textMatrix(r, col));
    return texts;
}

QStringList headers(const Grid &grid)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts.append(grid.textMatrix(0, c));
    return texts;
}

// A point inside the header cell of col; col -1 is right of the last column.
double xOf(const Grid &grid, int col)
{
    // The widths add up to 7000, so this point lies 100 past the last column's right edge.
    if (col < 0)
        return grid.colPos(grid.cols() - 1) + grid.colWidth(grid.cols() - 1) + 100;
    return grid.colPos(col) + 30;
}

// The list is taken by value, so kHeaders itself stays unmarked.
QStringList marked(QStringList texts, int col, const QString &mark)
{
    texts[col] = mark + texts[col];
    return texts;
}

} // namespace

class tst_FlexTools : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("sortedCol");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("headerTexts");

        const QString up = u"△"_s;
        const QString down = u"▽"_s;
        // As text the order would be 100, 20, 9; the expected 9, 20, 100 shows that tickets
        // compare as numbers.
        QTest::newRow("ticket once: numbers ascending")
            << QList<int>{1} << 1 << QStringList{u"9"_s, u"20"_s, u"100"_s}
            << marked(kHeaders, 1, up);
        QTest::newRow("ticket twice: numbers descending")
            << QList<int>{1, 1} << 1 << QStringList{u"100"_s, u"20"_s, u"9"_s}
            << marked(kHeaders, 1, down);
        QTest::newRow("ticket three times: ascending again")
            << QList<int>{1, 1, 1} << 1 << QStringList{u"9"_s, u"20"_s, u"100"_s}
            << marked(kHeaders, 1, up);
        // Column 0 starts descending, unlike the other columns clicked here, which start
        // ascending.
        QTest::newRow("column 0 first: text descending, case ignored")
            << QList<int>{0} << 0 << QStringList{u"c03"_s, u"b02"_s, u"A01"_s}
            << marked(kHeaders, 0, down);
        QTest::newRow("column 0 twice: ascending")
            << QList<int>{0, 0} << 0 << QStringList{u"A01"_s, u"b02"_s, u"c03"_s}
            << marked(kHeaders, 0, up);
        // Compared character by character, "1" comes before "8" and "8" before "9", which gives
        // 100, 85, 9.
        QTest::newRow("score sorts as text: 9 after 100")
            << QList<int>{4} << 4 << QStringList{u"100"_s, u"85"_s, u"9"_s}
            << marked(kHeaders, 4, up);
        // Column 1 ends up descending after two clicks, yet column 2 starts ascending, and the
        // arrow on column 1 has to go.
        QTest::newRow("another column moves the mark and restarts")
            << QList<int>{1, 1, 2} << 2 << QStringList{u"Ann"_s, u"bob"_s, u"cy"_s}
            << marked(kHeaders, 2, up);
        QTest::newRow("right of the last column sorts column 0")
            << QList<int>{-1} << 0 << QStringList{u"c03"_s, u"b02"_s, u"A01"_s}
            << marked(kHeaders, 0, down);
    }

    void clicks()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, sortedCol);
        QFETCH(QStringList, order);
        QFETCH(QStringList, headerTexts);

        Grid grid;
        grid.resize(700, 300);
        grid.show();
        fill(grid);
        FlexTools tools;
        for (int col : clicks)
            tools.Sort(grid, xOf(grid, col), 100);

        QCOMPARE(column(grid, sortedCol), order);
        QCOMPARE(headers(grid), headerTexts);
        // The tag holds the sorted column's number as text.
        QCOMPARE(grid.tag(), QString::number(sortedCol));
        QCOMPARE(grid.col(), sortedCol);
        // Rows move whole: the ticket and the name stay together.
        const int bob = column(grid, 2).indexOf(u"bob"_s);
        // The list from column() starts at grid row 1, hence bob + 1. After one click on the
        // ticket column bob has index 0 and is in row 1.
        QCOMPARE(grid.textMatrix(bob + 1, 1), u"9"_s);
        QCOMPARE(grid.textMatrix(bob + 1, 5), u"3,"_s);
    }

    void releasesOutsideTheHeaderDoNothing_data()
    {
        QTest::addColumn<double>("y");
        QTest::newRow("above the grid") << -1.0;
        QTest::newRow("at the first data row") << 300.0;
        QTest::newRow("further down") << 900.0;
    }

    void releasesOutsideTheHeaderDoNothing()
    {
        QFETCH(double, y);
        Grid grid;
        grid.resize(700, 300);
        grid.show();
        fill(grid);
        FlexTools tools;
        tools.Sort(grid, xOf(grid, 1), y);
        QCOMPARE(headers(grid), kHeaders);
        QCOMPARE(column(grid, 1), (QStringList{u"9"_s, u"100"_s, u"20"_s}));
        QVERIFY(grid.tag().isEmpty());
    }

    void headerOnlyGridKeepsItsTag()
    {
        Grid grid;
        grid.show();
        fill(grid);
        // Cutting the grid back to its header removes the data rows. Tag and arrow are then set by
        // hand, as if column 3 had been sorted, and a click on column 1 must not move them.
        grid.setRows(1);
        grid.setTag(u"3"_s);
        grid.setTextMatrix(0, 3, u"△ID"_s);
        FlexTools().Sort(grid, xOf(grid, 1), 100);
        QCOMPARE(grid.tag(), u"3"_s);
        QCOMPARE(headers(grid), marked(kHeaders, 3, u"△"_s));
    }
};

// The grids are widgets and need the QApplication that this macro creates.
QTEST_MAIN(tst_FlexTools)
#include "tst_flextools.moc"
