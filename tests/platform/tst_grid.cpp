/*
 * Exercises the Grid widget through its public calls and through simulated mouse and key input. A
 * test builds its own Grid, so no cell, selection or width carries over from one to the next.
 * Texts go in by cell or as tab-separated rows and are read back whole by column or row, while
 * looks are set and read through the current cell, which has to be placed first. Tests that depend
 * on positions show the grid and wait for its window before they measure or click. Sizes and
 * positions are in twips and are turned into viewport pixels for the mouse.
 */
#include "platform/grid.h"

#include "platform/bgrcolor.h"
#include "platform/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The texts of a column below the fixed rows, top to bottom.
QStringList column(const Grid &grid, int col)
{
    // Starts at fixedRows(), so the result depends on the fixed count at the time of the call. A
    // grid with nothing but its header row gives an empty list.
    QStringList texts;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        texts.append(grid.textMatrix(r, col));
    return texts;
}

QStringList rowTexts(const Grid &grid, int row)
{
    // Includes the fixed columns, unlike column(), which leaves out the fixed rows. An expected
    // list therefore needs one text per grid column, with empty strings for unfilled cells.
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts.append(grid.textMatrix(row, c));
    return texts;
}

// An online grid as the server lays it out: header row, 5 columns, widths in twips.
void layOutOnlineGrid(Grid &grid)
{
    // A new grid has two rows, one of them fixed. Cutting to one leaves just the header, so the
    // first addItem() lands in row 1.
    grid.setRows(1);
    grid.setCols(5);
    grid.setRowHeightMin(300);
    const QStringList headers{u"机器编号"_s, u"准考证号"_s, u"在线姓名"_s, u"ID"_s, u"备注"_s};
    // One width per header text, in the same order; the loop below indexes both lists, so they
    // have to stay at five entries together with setCols(5).
    const int widths[] = {800, 1400, 1400, 400, 1000};
    for (int c = 0; c < 5; ++c) {
        grid.setTextMatrix(0, c, headers.at(c));
        grid.setColWidth(c, widths[c]);
    }
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data fills a
// table first, and the slot of the same name without the ending then runs once per table row,
// reading the values with QFETCH.
class tst_Grid : public QObject
{
    Q_OBJECT

private slots:
    void newGridIsTwoByTwoWithOneFixedRowAndColumn()
    {
        Grid grid;
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.cols(), 2);
        QCOMPARE(grid.fixedRows(), 1);
        QCOMPARE(grid.fixedCols(), 1);
        // The current cell starts at the first cell outside the fixed row and column, which is (1,
        // 1) here, not at (0, 0).
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(grid.textMatrix(1, 1), QString());
        // One fixed coordinate is enough: (0, 1) lies in the fixed row, (1, 0) in the fixed
        // column.
        QVERIFY(grid.isFixedCell(0, 1));
        QVERIFY(grid.isFixedCell(1, 0));
        QVERIFY(!grid.isFixedCell(1, 1));
    }

    void rowsAndColsGrowAndCut()
    {
        Grid grid;
        grid.setCols(3);
        grid.setRows(4);
        grid.setTextMatrix(3, 2, u"last"_s);
        grid.setTextMatrix(1, 1, u"kept"_s);
        QCOMPARE(grid.textMatrix(3, 2), u"last"_s);

        // Drops rows 2 and 3 with their texts. Row 1 is below the cut, so "kept" has to survive
        // both the shrinking and the growing.
        grid.setRows(2);
        QCOMPARE(grid.rows(), 2);
        grid.setRows(4);
        QCOMPARE(grid.textMatrix(3, 2), QString()); // a cut row comes back empty
        QCOMPARE(grid.textMatrix(1, 1), u"kept"_s);

        grid.setCols(2);
        grid.setCols(3);
        QCOMPARE(grid.textMatrix(1, 2), QString());

        // Below the fixed counts, and outside the grid: nothing happens.
        grid.setRows(0);
        // One row is fixed, so a count of 0 is refused as a whole and the grid keeps its 4 rows;
        // it is not raised to the smallest allowed count.
        QCOMPARE(grid.rows(), 4);
        grid.setCols(0);
        QCOMPARE(grid.cols(), 3);
        // Writing outside the grid neither grows it nor fails, and reading there gives an empty
        // string, as the checks below show for row 9 and row -1.
        grid.setTextMatrix(9, 0, u"x"_s);
        grid.setTextMatrix(0, -1, u"x"_s);
        QCOMPARE(grid.textMatrix(9, 0), QString());
        QCOMPARE(grid.textMatrix(-1, 0), QString());
        QCOMPARE(grid.rows(), 4);
    }

    void currentCellFollowsCuts()
    {
        Grid grid;
        grid.setRows(6);
        grid.setRow(5);
        // Rows 0 to 2 remain, so the current row moves from 5 to the new last row, 2. The other
        // end of the selection has to follow, or it would point at a row that is gone.
        grid.setRows(3);
        QCOMPARE(grid.row(), 2);
        QCOMPARE(grid.rowSel(), 2);
        grid.setRows(1); // header only: the current row is the header row
        QCOMPARE(grid.row(), 0);
        // setText() writes to the current cell. The column is still the initial 1, so the text
        // lands in (0, 1), although that row is fixed.
        grid.setText(u"set through the current cell"_s);
        QCOMPARE(grid.textMatrix(0, 1), u"set through the current cell"_s);
    }

    // The test puts "a" in row 1 and "b" in row 2 below a header before it adds the text under
    // test. Index -1 means append; otherwise 1 to 3 are valid, where 3 equals the row count and
    // also adds at the end.
    void addItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QStringList>("firstColumn"); // below the header, after the call
        QTest::addColumn<QStringList>("newRow");      // texts of the added row

        const QStringList before{u"a"_s, u"b"_s};
        QTest::newRow("at the end")
            << u"c\t1\t2"_s << -1 << true << QStringList{u"a"_s, u"b"_s, u"c"_s}
            << QStringList{u"c"_s, u"1"_s, u"2"_s};
        // The old row 1 and those after it move down by one. The text has two fields for three
        // columns, so the last cell stays empty.
        QTest::newRow("before the first data row")
            << u"z\t9"_s << 1 << true << QStringList{u"z"_s, u"a"_s, u"b"_s}
            << QStringList{u"z"_s, u"9"_s, QString()};
        QTest::newRow("after the last row by index")
            << u"c"_s << 3 << true << QStringList{u"a"_s, u"b"_s, u"c"_s}
            << QStringList{u"c"_s, QString(), QString()};
        QTest::newRow("extra fields dropped")
            << u"c\t1\t2\t3\t4"_s << -1 << true << QStringList{u"a"_s, u"b"_s, u"c"_s}
            << QStringList{u"c"_s, u"1"_s, u"2"_s};
        // Fields are taken exactly as written: the blank before the first tab is kept, and two
        // tabs in a row make an empty field, which still uses up its column.
        QTest::newRow("leading blank and empty fields")
            << u" \t\tx"_s << -1 << true << QStringList{u"a"_s, u"b"_s, u" "_s}
            << QStringList{u" "_s, QString(), u"x"_s};
        // A refused call returns false and must leave the rows as they were, hence the unchanged
        // list. The empty last list is not looked at in these cases.
        QTest::newRow("into the fixed rows") << u"c"_s << 0 << false << before << QStringList();
        QTest::newRow("past the end") << u"c"_s << 4 << false << before << QStringList();
        QTest::newRow("negative") << u"c"_s << -2 << false << before << QStringList();
    }

    void addItem()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(bool, added);
        QFETCH(QStringList, firstColumn);
        QFETCH(QStringList, newRow);

        Grid grid;
        grid.setCols(3);
        grid.setRows(1);
        grid.setTextMatrix(0, 0, u"header"_s);
        // The two starting rows go through addItem() as well, so the expected lists rest on plain
        // appending working first.
        QVERIFY(grid.addItem(u"a"_s));
        QVERIFY(grid.addItem(u"b"_s));
        QCOMPARE(grid.addItem(text, index), added);
        QCOMPARE(column(grid, 0), firstColumn);
        QCOMPARE(grid.textMatrix(0, 0), u"header"_s);
        if (added) {
            // For -1 the new row is the last one, found after the call, when rows() already counts
            // it. Otherwise the new row sits at the very index that was passed.
            const int at = index == -1 ? grid.rows() - 1 : index;
            QCOMPARE(rowTexts(grid, at), newRow);
        }
    }

    void removeItemCutsBackToTheHeader()
    {
        Grid grid;
        layOutOnlineGrid(grid);
        QVERIFY(grid.addItem(u"A01\t1001\t张三\t0"_s));
        QVERIFY(grid.addItem(u"A02\t1002\t李四\t1"_s));
        QVERIFY(grid.addItem(u"A03\t1003\t王五\t2"_s));

        // Row numbers close up after a removal: with 1002 gone, 1003 moves from row 3 to row 2.
        // Row 3 then no longer exists, which is why removing it is refused below.
        QVERIFY(grid.removeItem(2));
        QCOMPARE(column(grid, 1), (QStringList{u"1001"_s, u"1003"_s}));
        QVERIFY(!grid.removeItem(0)); // the header row stays
        QVERIFY(!grid.removeItem(3));
        QVERIFY(grid.removeItem(1));
        QCOMPARE(grid.rows(), 2);
        // The only data row goes: what is left is the header row.
        QVERIFY(grid.removeItem(1));
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.textMatrix(0, 2), u"在线姓名"_s);
        QVERIFY(!grid.removeItem(1));
        // Widths belong to the columns, not to the rows, so emptying the grid keeps the layout for
        // the next filling.
        QCOMPARE(grid.colWidth(2), 1400);

        // Rows added afterwards start empty, also in columns the removed rows had filled.
        QVERIFY(grid.addItem(u"A09"_s));
        QCOMPARE(rowTexts(grid, 1), (QStringList{u"A09"_s, {}, {}, {}, {}}));
    }

    // The look calls act on the current cell, or on the whole selected range when a colour is set
    // over one. The order counts: place the cell, widen the selection if wanted, then set the
    // look.
    void selectionAndCellLook()
    {
        Grid grid;
        grid.setCols(11);
        grid.setRows(4);
        // A type header row: column 1 brown and bold, column 7 blue, bold and centred.
        grid.setRow(2);
        grid.setCol(1);
        grid.setCellForeColor(0x993300);
        grid.setCellFontBold(true);
        grid.setCol(7);
        grid.setCellForeColor(0xff0000);
        grid.setCellFontBold(true);
        grid.setCellAlignment(Grid::AlignCenterCenter);

        // Goes back to the first styled cell to show that styling column 7 did not overwrite it.
        grid.setCol(1);
        QCOMPARE(grid.cellForeColor(), quint32(0x993300));
        QVERIFY(grid.cellFontBold());
        grid.setCol(7);
        QCOMPARE(grid.cellForeColor(), quint32(0xff0000));
        QCOMPARE(grid.cellAlignment(), Grid::AlignCenterCenter);
        // displayAlignment() gives the alignment used for drawing as Qt flags. The cell's own
        // setting decides here, as its column was given none.
        QCOMPARE(grid.displayAlignment(2, 7), Qt::AlignHCenter | Qt::AlignVCenter);
        grid.setCol(2);
        QVERIFY(!grid.cellFontBold());
        // A cell without a colour of its own reports the palette's text colour, converted to the
        // same number form that setCellForeColor() takes.
        QCOMPARE(grid.cellForeColor(), bgrcolor::fromColor(grid.palette().color(QPalette::Text)));
        grid.setRow(1);
        grid.setCol(1);
        QVERIFY(!grid.cellFontBold());

        // A range: row 3, columns 1 to 8, as a refused addition marks the overlapping row.
        grid.setRow(3);
        grid.setCol(1);
        // Moves just the far end of the selection; the current cell stays at (3, 1). This has to
        // come after setRow() and setCol(), which would pull the end back.
        grid.setColSel(8);
        QCOMPARE(grid.rowSel(), 3);
        grid.setCellBackColor(0xc0ffc0);
        for (int c = 0; c < 11; ++c) {
            // cellBackColor() reads the current cell, so the loop has to visit the columns one at
            // a time. Columns 0, 9 and 10 must have kept their old background.
            grid.setRow(3);
            grid.setCol(c);
            const bool inRange = c >= 1 && c <= 8;
            QCOMPARE(grid.cellBackColor() == 0xc0ffc0, inRange);
        }
        // Setting the row or column collapses the selection onto the new current cell.
        grid.setRow(1);
        grid.setCol(2);
        grid.setRowSel(3);
        grid.setColSel(4);
        // Each setter collapses its own direction. From rows 1 to 3 and columns 2 to 4, setRow(2)
        // brings the row end to 2 but leaves the column end at 4; setCol(3) then brings that to 3.
        grid.setRow(2);
        QCOMPARE(grid.rowSel(), 2);
        QCOMPARE(grid.colSel(), 4);
        grid.setCol(3);
        QCOMPARE(grid.colSel(), 3);
        // The Qt selection model has to agree with row(), col() and their far ends, so a single
        // cell, (2, 3), remains selected.
        const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 2);
        QCOMPARE(selected.first().column(), 3);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("columnAlignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");

        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("general text") << int(Grid::AlignGeneral) << u"张三"_s << left;
        // General alignment depends on the text: a number goes right, other text left. Blanks
        // around the number do not count, while "17,4," is no number because of its commas and
        // goes left.
        QTest::newRow("general number") << int(Grid::AlignGeneral) << u" 95 "_s << right;
        QTest::newRow("general decimal") << int(Grid::AlignGeneral) << u"-2.5"_s << right;
        QTest::newRow("general id list") << int(Grid::AlignGeneral) << u"17,4,"_s << left;
        QTest::newRow("centre") << int(Grid::AlignCenterCenter) << u"95"_s
                                << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("left top") << int(Grid::AlignLeftTop) << u"x"_s
                                  << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("right bottom")
            << int(Grid::AlignRightBottom) << u"x"_s << int(Qt::AlignRight | Qt::AlignBottom);
    }

    void alignment()
    {
        QFETCH(int, columnAlignment);
        QFETCH(QString, text);
        QFETCH(int, expected);
        Grid grid;
        // Set on the column alone. The same text goes into a data cell and into the heading, since
        // under general alignment the text takes part in the choice.
        grid.setColAlignment(1, Grid::Alignment(columnAlignment));
        grid.setTextMatrix(1, 1, text);
        grid.setTextMatrix(0, 1, text);
        QCOMPARE(int(grid.displayAlignment(1, 1)), expected);
        QCOMPARE(int(grid.displayAlignment(0, 1)), expected); // the heading follows its column
    }

    // The keys go into column 1 in the order given. Equal keys are meant to keep that order, which
    // shows where texts differ in case only, such as "beta" and "BETA".
    void sort_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("sorted");

        const QStringList tickets{u"1003"_s, u"21"_s, u"  3"_s, u"1003"_s, u"-4"_s, u"0.5"_s};
        QTest::newRow("numbers ascending")
            << tickets << int(Grid::SortNumericAscending)
            << QStringList{u"-4"_s, u"0.5"_s, u"  3"_s, u"21"_s, u"1003"_s, u"1003"_s};
        QTest::newRow("numbers descending")
            << tickets << int(Grid::SortNumericDescending)
            << QStringList{u"1003"_s, u"1003"_s, u"21"_s, u"  3"_s, u"0.5"_s, u"-4"_s};
        // A double has 53 bits of precision, and near 2.0e17 its neighbours are 32 apart. These
        // two numbers would become equal and keep their given order, with ...002 first, so the
        // comparison has to be exact.
        QTest::newRow("long admission numbers")
            << QStringList{u"202606010000000002"_s, u"202606010000000001"_s, u"99"_s}
            << int(Grid::SortNumericAscending)
            << QStringList{u"99"_s, u"202606010000000001"_s, u"202606010000000002"_s};
        // Descending order turns round the numbers only. "x" and the empty text follow them in the
        // order they were given.
        QTest::newRow("no number goes last either way")
            << QStringList{u"x"_s, u"5"_s, QString(), u"2"_s} << int(Grid::SortNumericDescending)
            << QStringList{u"5"_s, u"2"_s, u"x"_s, QString()};
        // Compared character by character, "1" comes before "8" and "8" before "9", so 100 lands
        // ahead of 85.
        QTest::newRow("scores as text ascending")
            << QStringList{u"9"_s, u"100"_s, u"85"_s} << int(Grid::SortStringNoCaseAscending)
            << QStringList{u"100"_s, u"85"_s, u"9"_s};
        QTest::newRow("text ignores case")
            << QStringList{u"beta"_s, u"Alpha"_s, u"alpha2"_s, u"BETA"_s}
            << int(Grid::SortStringNoCaseAscending)
            << QStringList{u"Alpha"_s, u"alpha2"_s, u"beta"_s, u"BETA"_s};
        QTest::newRow("text descending keeps ties in order")
            << QStringList{u"beta"_s, u"Alpha"_s, u"BETA"_s}
            << int(Grid::SortStringNoCaseDescending)
            << QStringList{u"beta"_s, u"BETA"_s, u"Alpha"_s};
        // With case, capitals sort by their lower character codes, so "B" comes before "a".
        QTest::newRow("text with case")
            << QStringList{u"b"_s, u"B"_s, u"a"_s, u"A"_s} << int(Grid::SortStringAscending)
            << QStringList{u"A"_s, u"B"_s, u"a"_s, u"b"_s};
        // Numbers are compared by value and placed before texts, so 9 precedes 10. Unlike the
        // numeric orders, the descending one below turns everything round, and the texts come
        // first.
        QTest::newRow("generic numbers first")
            << QStringList{u"b"_s, u"10"_s, u"A"_s, u"9"_s} << int(Grid::SortGenericAscending)
            << QStringList{u"9"_s, u"10"_s, u"A"_s, u"b"_s};
        QTest::newRow("generic descending")
            << QStringList{u"b"_s, u"10"_s, u"A"_s, u"9"_s} << int(Grid::SortGenericDescending)
            << QStringList{u"b"_s, u"A"_s, u"10"_s, u"9"_s};
        QTest::newRow("none changes nothing")
            << QStringList{u"b"_s, u"a"_s} << int(Grid::SortNone) << QStringList{u"b"_s, u"a"_s};
    }

    void sort()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, order);
        QFETCH(QStringList, sorted);

        Grid grid;
        grid.setCols(3);
        grid.setRows(1);
        grid.setTextMatrix(0, 1, u"准考证号"_s);
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY(grid.addItem(QString::number(i) + u'\t' + keys.at(i)));
        // The first argument is the key column. The header in row 0 holds text in that column too,
        // so the check below would notice it being sorted in.
        grid.sort(1, Grid::Sort(order));
        QCOMPARE(column(grid, 1), sorted);
        QCOMPARE(grid.textMatrix(0, 1), u"准考证号"_s);
        // Whole rows move: column 0 still names each key's original place.
        for (int r = 1; r < grid.rows(); ++r)
            QCOMPARE(keys.at(grid.textMatrix(r, 0).toInt()), grid.textMatrix(r, 1));
    }

    void sortMovesCellLookWithItsRowAndKeepsTheCurrentCell()
    {
        Grid grid;
        grid.setCols(3);
        grid.setRows(1);
        QVERIFY(grid.addItem(u"\t2\tsecond"_s));
        QVERIFY(grid.addItem(u"\t1\tfirst"_s));
        // Marks the cell with "second" bold before sorting. The key 2 sends its row from 1 to 2,
        // and the bold has to travel along.
        grid.setRow(1);
        grid.setCol(2);
        grid.setCellFontBold(true);
        grid.sort(1, Grid::SortNumericAscending);
        // The current cell is a position, not a row's content: it stays at (1, 2) and now reads
        // "first", the text that moved there.
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(grid.text(), u"first"_s);
        QVERIFY(!grid.cellFontBold());
        grid.setRow(2);
        QCOMPARE(grid.text(), u"second"_s);
        QVERIFY(grid.cellFontBold());
        // A grid with no or one data row is left as it is.
        Grid empty;
        empty.setRows(1);
        empty.sort(1, Grid::SortNumericAscending);
        QCOMPARE(empty.rows(), 1);
    }

    // colWidth() returns the twips that were set, while colPos() follows the drawn whole pixels.
    // At 96 dpi a pixel is 15 twips, so a width of 800 takes 53 pixels, or 795 twips; the position
    // checks convert there and back for this reason.
    void sizesAndPositionsInTwips()
    {
        Grid grid;
        layOutOnlineGrid(grid);
        QVERIFY(grid.addItem(u"A01\t1001"_s));
        QVERIFY(grid.addItem(u"A02\t1002"_s));
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        QCOMPARE(grid.colWidth(1), 1400);
        QCOMPARE(grid.rowHeightMin(), 300);
        QCOMPARE(grid.rowHeight(1), 300);
        const int left = grid.colPos(0);
        QVERIFY(left >= 0 && left <= 60); // inside the frame
        // Positions follow the pixel widths: 800 twips are 53 pixels.
        QCOMPARE(grid.colPos(1) - left, twips::fromPixels(twips::toPixels(800)));
        QCOMPARE(grid.colPos(2) - grid.colPos(1), twips::fromPixels(twips::toPixels(1400)));
        QCOMPARE(grid.rowPos(2) - grid.rowPos(1), 300);

        // Width 0 hides a column: the next one starts where it did.
        grid.setColWidth(3, 0);
        // Width and hidden state go together: 0 hides the column, and a later width above 0 shows
        // it again without a separate call.
        QCOMPARE(grid.colWidth(3), 0);
        QCOMPARE(grid.colPos(4), grid.colPos(3));
        QVERIFY(grid.isColumnHidden(3));
        grid.setColWidth(3, 500);
        QVERIFY(!grid.isColumnHidden(3));
        QCOMPARE(grid.colPos(4) - grid.colPos(3), twips::fromPixels(twips::toPixels(500)));

        // A taller minimum applies to every row, also to rows added later.
        grid.setRowHeightMin(450);
        QVERIFY(grid.addItem(u"A03"_s));
        QCOMPARE(grid.rowHeight(3), 450);
        QCOMPARE(grid.rowHeight(0), 450);

        // The cell at a point is the one that colPos and rowPos place there.
        const Grid::Cell cell = grid.cellAtTwips(grid.colPos(2) + 30, grid.rowPos(3) + 30);
        // The 30 twips added to each position put the point just inside the cell, clear of its
        // edge.
        QCOMPARE(cell.row, 3);
        QCOMPARE(cell.col, 2);
        // Column 4 is 1000 twips wide, so a point 2000 past its start lies beyond the last column.
        // The column is then -1, which callers must check before using it as an index.
        QCOMPARE(grid.cellAtTwips(grid.colPos(4) + 2000, grid.rowPos(1)).col, -1);
    }

    void clicksMoveTheCurrentCellOutsideTheFixedArea()
    {
        Grid grid;
        layOutOnlineGrid(grid);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(grid.addItem(u"A0%1\t100%1"_s.arg(i)));
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The spies count signals over the whole test, so each expected count includes the earlier
        // clicks, those on fixed cells too.
        QSignalSpy clicks(&grid, &Grid::gridClick);
        QSignalSpy doubleClicks(&grid, &Grid::gridDblClick);
        QSignalSpy ups(&grid, &Grid::gridMouseUp);

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 2));
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(grid.mouseRow(), 3);
        QCOMPARE(grid.mouseCol(), 2);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(ups.last().at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        // The third argument of the signal is the pointer's height in twips, on the same scale as
        // rowPos().
        QVERIFY(ups.last().at(2).toInt() >= grid.rowPos(3));

        // A click on a heading reports where it was and leaves the current cell.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
        QCOMPARE(grid.mouseRow(), 0);
        QCOMPARE(grid.mouseCol(), 1);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(ups.last().at(2).toInt() < 270); // the header-click test of the sorting code
        // The corner cell (heading row and fixed column) leaves it too.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 0));
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 2);
        // A row's fixed cell selects that whole row and makes it current (FlexGrid's big
        // selection): the station shows the question whose grading mark was clicked.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 0));
        QCOMPARE(grid.mouseCol(), 0);
        QCOMPARE(grid.row(), 2);
        // The current column becomes the first one outside the fixed area, 1, and the selection
        // runs to the last, 4. mouseCol() still names the fixed cell that was hit, so the two
        // differ.
        QCOMPARE(grid.col(), 1);
        QCOMPARE(grid.rowSel(), 2);
        QCOMPARE(grid.colSel(), 4);
        QCOMPARE(clicks.count(), 4);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 2));
        QCOMPARE(grid.row(), 3);

        // Shift extends the selection from the current cell.
        QTest::mouseClick(grid.viewport(),
                          Qt::LeftButton,
                          Qt::ShiftModifier,
                          cellCentre(grid, 1, 4));
        // The current cell at (3, 2) stays as the anchor, and the far end goes to the clicked
        // cell. The end may lie above the anchor, as row 1 does here.
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(grid.rowSel(), 1);
        QCOMPARE(grid.colSel(), 4);

        // The right button neither moves the cell nor clicks.
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellCentre(grid, 4, 1));
        QCOMPARE(grid.row(), 3);
        // Six left clicks so far, the shifted one included. The right button adds none, but its
        // release is still reported with the button's name.
        QCOMPARE(clicks.count(), 6);
        QCOMPARE(ups.last().at(0).value<Qt::MouseButton>(), Qt::RightButton);

        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 4, 1));
        QCOMPARE(doubleClicks.count(), 1);
        QCOMPARE(grid.row(), 4);
        QCOMPARE(grid.col(), 1);
    }

    void fixedRowsStayInPlaceWhenScrolling()
    {
        Grid grid;
        layOutOnlineGrid(grid);
        grid.setTextMatrix(0, 1, u"HEADER"_s);
        for (int i = 1; i <= 60; ++i)
            QVERIFY(grid.addItem(u"M%1\t%1"_s.arg(i)));
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The strip covers the header row inside the viewport, mapped to the grid's own
        // coordinates because grab() is called on the grid. Comparing its pictures before and
        // after scrolling shows what is painted, which positions alone could not.
        const QRect headerStrip(grid.viewport()->mapTo(&grid, QPoint(0, 0)),
                                QSize(grid.viewport()->width(), twips::toPixels(300)));
        const QImage headerBefore = grid.grab(headerStrip).toImage();
        const int headerTop = grid.rowPos(0);

        grid.setRow(60); // brings the last row into view
        QTest::qWait(1);
        QVERIFY(grid.verticalScrollBar()->value() > 0);
        QCOMPARE(grid.rowPos(0), headerTop);
        QCOMPARE(grid.grab(headerStrip).toImage(), headerBefore);
        // bottom() of a QRect is the last pixel inside it, so adding 1 gives the edge. The whole
        // of row 60 must be visible, not just its top.
        QVERIFY(grid.rowPos(60) + grid.rowHeight(60)
                <= twips::fromPixels(grid.viewport()->geometry().bottom() + 1));
        // The header row still answers the pointer; the row just below it is a scrolled one.
        QCOMPARE(grid.cellAtTwips(grid.colPos(1) + 30, headerTop + 30).row, 0);
        // The header is 300 twips high, so 330 is a little below it. Without scrolling, row 1
        // would be there.
        QVERIFY(grid.cellAtTwips(grid.colPos(1) + 30, headerTop + 330).row > 1);

        // Moving back up never hides the current row under the header.
        grid.setRow(1);
        QCOMPARE(grid.verticalScrollBar()->value(), 0);
        grid.setRow(60);
        // Row 59 must lie fully below the header strip; one tucked under it would count as visible
        // to a plain view but not to the user.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.row(), 59);
        QVERIFY(grid.rowPos(59) >= headerTop + grid.rowHeight(0));
    }

    void keysMoveInsideTheDataArea()
    {
        Grid grid;
        grid.setCols(5);
        grid.setRows(4);
        grid.setColWidth(3, 0);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setRow(1);
        grid.setCol(2);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.row(), 1); // not into the heading row
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.col(), 4); // over the hidden column
        // Shift moves the far end of the selection and leaves the current cell, as it does with
        // the mouse.
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.rowSel(), 2);
        // Ctrl+Home and Ctrl+End go to the corners of the data area, (1, 1) and (3, 4), not to
        // those of the grid, so the fixed cells are left out.
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), 1);
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 4);

        // Other keys are left to the window.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0, Qt::KeypadModifier, u"0"_s);
        QApplication::sendEvent(&grid, &key);
        QVERIFY(!key.isAccepted());
    }

    void fixedCountsBoundTheCurrentCell()
    {
        Grid grid;
        grid.setRows(3);
        grid.setCols(3);
        grid.setFixedRows(3); // every row fixed is allowed
        QCOMPARE(grid.fixedRows(), 3);
        // More fixed rows than the grid has are refused, and the count stays at 3.
        grid.setFixedRows(4);
        QCOMPARE(grid.fixedRows(), 3);
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        QVERIFY(!grid.isFixedCell(0, 0));
        // Index 0 is open to addItem() only while no row is fixed; with a header it is refused.
        QVERIFY(grid.addItem(u"new first row"_s, 0));
        QCOMPARE(grid.textMatrix(0, 0), u"new first row"_s);
        grid.setFixedRows(2);
        // Keys and clicks keep the current cell out of the fixed rows, but setRow() does not. Code
        // can thus reach a heading cell with the calls that act on the current cell.
        grid.setRow(0); // the program may still put the current cell on a fixed row
        QCOMPARE(grid.row(), 0);
        grid.setFixedCols(1);
        QCOMPARE(grid.col(), 1);
    }

private:
    static QPoint cellCentre(Grid &grid, int row, int col)
    {
        // colPos() and rowPos() count from the grid's own corner, frame included, while the mouse
        // events go to the viewport. Hence the mapping at the end. A row of 300 twips is 20 pixels
        // at 96 dpi, so the point lies 10 below its top. The cell has to be scrolled into view for
        // a click to reach it.
        const QPoint topLeft(twips::toPixels(grid.colPos(col)), twips::toPixels(grid.rowPos(row)));
        const QPoint inWidget = topLeft
                                + QPoint(twips::toPixels(grid.colWidth(col)) / 2,
                                         twips::toPixels(grid.rowHeight(row)) / 2);
        return grid.viewport()->mapFrom(&grid, inWidget);
    }
};

// Widgets need a QApplication, which this macro creates before running the tests. The moc output
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
