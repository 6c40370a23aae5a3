/*
 * Checks the grid of chosen questions in Form2: how selections are added, ordered, refused,
 * deleted and edited, and how the totals follow. The grid has one heading row, then for each
 * question type a header row followed by its selections. Tests add selections through the fixture,
 * which takes a tree key and list positions, then read cells as text and click cells to open the
 * editors combo1 for counts and Combo2 for scores. Row numbers in the tests depend on type headers
 * and sort order, so an added row can shift those below it.
 */
#include "compositionfixture.h"

#include "platform/grid.h"
#include "platform/treeview.h"
#include "platform/twips.h"
#include "platform/twipsgeometry.h"
#include "server/composition/droplist.h"
#include "server/composition/selectiongrid.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Types in name order: 判断题, 单选题, 多选题. Levels: *不限 (any), L1, L2.
// 01-a: seven 单选题 (ids 10 to 16, difficulty 1) and three 判断题 (20 to 22, difficulty 4).
// 02-b: one 单选题 for each section s1/s2, difficulty 2/3 and level L1/L2 (ids 100 to 107),
//       two more under s1 with difficulty 4 (ids 110, 111), and one 判断题 (120) and 多选题 (130).
// 03-c: 250 单选题 (ids 1000 to 1249), difficulty 3.
CompositionBank rowsBank()
{
    CompositionBank bank;
    bank.chapters = {u"01-a"_s, u"02-b"_s, u"03-c"_s};
    bank.sections = {{u"s1"_s, u"b"_s}, {u"s2"_s, u"b"_s}};
    // Deliberately not in name order: the window sorts them, and the positions kJudge, kSingle and
    // kMulti refer to the sorted list.
    bank.types = {u"单选题"_s, u"判断题"_s, u"多选题"_s};
    bank.levels = {u"*不限"_s, u"L1"_s, u"L2"_s};
    // Takes the bank by reference, so the questions land in the object returned below.
    auto add = [&bank](int id,
                       const QString &chapter,
                       const QString &section,
                       const QString &type,
                       int difficulty,
                       const QString &level) {
        PoolQuestion q = poolQuestion(id, chapter, section, type);
        q.difficulty = difficulty;
        q.level = level;
        bank.questions.append(q);
    };
    for (int id = 10; id <= 16; ++id)
        add(id, u"01-a"_s, QString(), u"单选题"_s, 1, u"L1"_s);
    add(20, u"01-a"_s, QString(), u"判断题"_s, 4, u"L1"_s);
    add(21, u"01-a"_s, QString(), u"判断题"_s, 4, u"L1"_s);
    add(22, u"01-a"_s, QString(), u"判断题"_s, 4, u"L1"_s);
    // Ids follow the nesting of the loops: s1 gets 100 to 103 and s2 gets 104 to 107. Within a
    // section the first two have difficulty 2 and the last two 3, with L1 before L2.
    int id = 100;
    for (const QString &section : {u"s1"_s, u"s2"_s})
        for (int difficulty : {2, 3})
            for (const QString &level : {u"L1"_s, u"L2"_s})
                add(id++, u"02-b"_s, section, u"单选题"_s, difficulty, level);
    // These raise s1 to six 单选题 while s2 stays at four, so the two sections can be told apart by
    // their number of matches.
    add(110, u"02-b"_s, u"s1"_s, u"单选题"_s, 4, u"L1"_s);
    add(111, u"02-b"_s, u"s1"_s, u"单选题"_s, 4, u"L1"_s);
    // One question of each other type in the same section lets a test open three groups from a
    // single tree node.
    add(120, u"02-b"_s, u"s1"_s, u"判断题"_s, 2, u"L1"_s);
    add(130, u"02-b"_s, u"s1"_s, u"多选题"_s, 2, u"L1"_s);
    // More than the 100 a draw list offers, for the test of that limit.
    for (int i = 0; i < 250; ++i)
        add(1000 + i, u"03-c"_s, QString(), u"单选题"_s, 3, u"L1"_s);
    return bank;
}

// Positions in the sorted type list CTTX, as pick and addRow expect them.
const int kJudge = 0;  // 判断题
const int kSingle = 1; // 单选题
const int kMulti = 2;  // 多选题

// The grid's rows below the header as "col1|col2|...|col7|col10" lines.
QStringList rowsOf(const Grid &grid)
{
    QStringList lines;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        // Leaves out column 0 and the id columns 8 and 9, which are compared separately where they
        // matter. A type header gives " 单选题||||||6|": its name, five empty cells, the total and no
        // score.
        for (int c : {1, 2, 3, 4, 5, 6, 7, 10})
            cells.append(grid.textMatrix(r, c));
        lines.append(cells.join(u'|'));
    }
    return lines;
}

} // namespace

// Unlike tst_Form2Pool, these tests work on a visible window, since they send real mouse clicks
// and check which control has the focus.
class tst_Form2Rows : public QObject
{
    Q_OBJECT

    CompositionFixture f;

    // Asks the form anew at each call, because every test gets a new window and a kept reference
    // would outlive its grid.
    Grid &grid() { return *f.form->Flex; }

    // Makes the row current from code and not with a click, so no cell editor opens before a
    // button is pressed.
    void selectRow(int row)
    {
        grid().setRow(row);
        grid().setCol(1);
    }

private slots:
    // The window must be on screen before clicks and focus checks make sense. QVERIFY leaves init
    // on failure, and Qt Test then skips the test function.
    void init()
    {
        QVERIFY(f.make(rowsBank()));
        f.load();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
    }
    void cleanup() { f.reset(); }

    void layout()
    {
        const QStringList titles{QString(),
                                 u"题型"_s,
                                 u"章"_s,
                                 u"节"_s,
                                 u"难度"_s,
                                 u"适用级别"_s,
                                 u"可选题数"_s,
                                 u"选取题数"_s,
                                 u"IDsSel"_s,
                                 u"IDsALL"_s,
                                 u"每小题分值"_s};
        // Widths are in twips. Width 0 hides column 0 and the two id columns 8 and 9, which still
        // hold data the window works with.
        const int widths[] = {0, 1200, 1400, 2400, 800, 800, 800, 800, 0, 0, 1300};
        QCOMPARE(grid().rows(), 1);
        QCOMPARE(grid().fixedRows(), 1);
        QCOMPARE(grid().fixedCols(), 1);
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(grid().textMatrix(0, c), titles.at(c));
            QCOMPARE(grid().colWidth(c), widths[c]);
        }
        QCOMPARE(grid().colAlignment(1), Grid::AlignLeftCenter);
        QCOMPARE(grid().colAlignment(3), Grid::AlignLeftCenter);
        QCOMPARE(grid().colAlignment(4), Grid::AlignCenterCenter);
        QCOMPARE(grid().colAlignment(10), Grid::AlignCenterCenter);
    }

    // The three adds come out of order, and the grid must sort them by chapter and then section
    // below one shared header, whose count is 2 + 3 + 1 = 6.
    void rowsGoInOrder()
    {
        f.addRow({u"02-b\ts1"_s, kSingle, 0, 0, 2});
        f.addRow({u"01-a"_s, kSingle, 0, 0, 3});
        f.addRow({u"02-b\ts2"_s, kSingle, 0, 0, 1});
        QCOMPARE(rowsOf(grid()),
                 (QStringList{u" 单选题||||||6|"_s,
                              u"|01-a|<不限>|<不限>|<不限>|7|3|"_s,
                              u"|02-b|s1|<不限>|<不限>|6|2|"_s,
                              u"|02-b|s2|<不限>|<不限>|4|1|"_s}));
        // The ids stand with a space on both sides, the first and last included, so a single id
        // such as " 10 " can be found without matching part of a longer one.
        QCOMPARE(grid().textMatrix(2, 9), u" 10 11 12 13 14 15 16 "_s);
        QCOMPARE(grid().textMatrix(4, 9), u" 104 105 106 107 "_s);
        // A new selection has the ids it may draw from in column 9 but none in column 8.
        QCOMPARE(grid().textMatrix(2, 8), QString());
        // The last added row is current, columns 1 to 2 selected.
        QCOMPARE(grid().row(), 4);
        QCOMPARE(grid().col(), 1);
        QCOMPARE(grid().rowSel(), 4);
        QCOMPARE(grid().colSel(), 2);
        // Adding moves the focus from the button to the grid.
        QVERIFY(grid().hasFocus());
        QCOMPARE(f.form->lblTishu->text(), u"6"_s);

        // The header's look.
        grid().setRow(1);
        // The cell properties read below belong to the current cell, so row and column have to be
        // set before each group of checks.
        grid().setCol(1);
        QVERIFY(grid().cellFontBold());
        QCOMPARE(grid().cellForeColor(), 0x993300u);
        grid().setCol(7);
        QVERIFY(grid().cellFontBold());
        QCOMPARE(grid().cellForeColor(), 0xFF0000u);
        QCOMPARE(grid().cellAlignment(), Grid::AlignCenterCenter);
        grid().setCol(10);
        QCOMPARE(grid().cellForeColor(), 0x0000FFu);
        // Row 2 is a selection, and the header's bold type must not spill over to it.
        grid().setRow(2);
        grid().setCol(1);
        QVERIFY(!grid().cellFontBold());
    }

    // Begins with the middle type, so the later ones need a header above and one below it. The
    // last add then goes into the first group, before 02-b, and moves the other groups down.
    void aNewTypeGetsItsHeaderInOrder()
    {
        f.addRow({u"02-b\ts1"_s, kSingle, 2, 1, 1});
        f.addRow({u"02-b\ts1"_s, kJudge, 0, 0, 1});
        f.addRow({u"02-b\ts1"_s, kMulti, 0, 0, 1});
        f.addRow({u"01-a"_s, kJudge, 4, 0, 2});
        QCOMPARE(rowsOf(grid()),
                 (QStringList{u" 判断题||||||3|"_s,
                              u"|01-a|<不限>|4|<不限>|3|2|"_s,
                              u"|02-b|s1|<不限>|<不限>|1|1|"_s,
                              u" 单选题||||||1|"_s,
                              u"|02-b|s1|2|L1|1|1|"_s,
                              u" 多选题||||||1|"_s,
                              u"|02-b|s1|<不限>|<不限>|1|1|"_s}));
    }

    // The first selection is of type 单选题 in each row. An overlap is expected when type and chapter
    // agree and section, difficulty and level are each equal or open on one side. A single certain
    // difference is enough for none.
    void overlap_data()
    {
        QTest::addColumn<QString>("firstNode");
        QTest::addColumn<int>("firstDifficulty");
        QTest::addColumn<int>("firstLevel");
        QTest::addColumn<QString>("secondNode");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<int>("secondDifficulty");
        QTest::addColumn<int>("secondLevel");
        QTest::addColumn<bool>("overlaps");
        const QString s1 = u"02-b\ts1"_s, s2 = u"02-b\ts2"_s, b = u"02-b"_s;
        QTest::newRow("same everything") << s1 << 2 << 1 << s1 << kSingle << 2 << 1 << true;
        QTest::newRow("any section covers s1") << s1 << 2 << 1 << b << kSingle << 2 << 1 << true;
        // The wide selection comes first here and the narrow one second; the row above has them
        // the other way round, so both orders are covered.
        QTest::newRow("s1 within any section") << b << 0 << 0 << s1 << kSingle << 3 << 2 << true;
        QTest::newRow("any difficulty") << s1 << 0 << 1 << s1 << kSingle << 3 << 1 << true;
        QTest::newRow("any level") << s1 << 2 << 0 << s1 << kSingle << 2 << 2 << true;
        QTest::newRow("other difficulty") << s1 << 2 << 1 << s1 << kSingle << 3 << 1 << false;
        QTest::newRow("other level") << s1 << 2 << 1 << s1 << kSingle << 2 << 2 << false;
        QTest::newRow("other sections and difficulties")
            << s1 << 2 << 0 << s2 << kSingle << 3 << 0 << false;
        // Different sections share no question, even with difficulty and level left open.
        QTest::newRow("other sections, any difficulty")
            << s1 << 0 << 0 << s2 << kSingle << 0 << 0 << false;
        // The second choice has to match some question, here id 120, since a choice without
        // matches adds no row and the size check would fail.
        QTest::newRow("another type") << b << 0 << 0 << s1 << kJudge << 2 << 1 << false;
        QTest::newRow("another chapter") << b << 0 << 0 << u"01-a"_s << kSingle << 0 << 0 << false;
    }
    void overlap()
    {
        QFETCH(QString, firstNode);
        QFETCH(int, firstDifficulty);
        QFETCH(int, firstLevel);
        QFETCH(QString, secondNode);
        QFETCH(int, secondType);
        QFETCH(int, secondDifficulty);
        QFETCH(int, secondLevel);
        QFETCH(bool, overlaps);
        f.addRow({u"03-c"_s, kSingle, 0, 0, 1}); // a later row of the same group
        f.addRow({firstNode, kSingle, firstDifficulty, firstLevel, 1});
        // Taken after both earlier adds, so a refused third one can be shown to change no cell.
        const QStringList before = rowsOf(grid());
        f.addRow({secondNode, secondType, secondDifficulty, secondLevel, 1});
        if (!overlaps) {
            QVERIFY(f.boxes.records().isEmpty());
            // Larger and not "one more", because a selection of a new type brings its header along
            // and adds two lines.
            QVERIFY(rowsOf(grid()).size() > before.size());
            return;
        }
        QCOMPARE(rowsOf(grid()), before);
        // The fixture records the message, so its text, title and icon can be compared afterwards.
        QCOMPARE(f.boxes.records().size(), 1);
        QCOMPARE(f.boxes.records().at(0).text, u"当前添加的试题集合与已选试题存在范围交叉！"_s);
        QCOMPARE(f.boxes.records().at(0).title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(f.boxes.records().at(0).icon(), int(dialogs::Information));
        // The row in the way is shown: current, columns 1 to 8.
        QCOMPARE(grid().textMatrix(grid().row(), 2), u"02-b"_s);
        // The conflict has to be found at the 02-b row and not at the 03-c row of the same group,
        // which was added first.
        QCOMPARE(grid().col(), 1);
        QCOMPARE(grid().rowSel(), grid().row());
        QCOMPARE(grid().colSel(), 8);
    }

    void aRowHoldsTheIdsOfItsOwnChoice()
    {
        Form2 &form = *f.form;
        form.Tree1_NodeClick(form.Tree1->findNode(u"01-a"_s));
        pick(*form.CTTX, kSingle);
        // Another filter on the pool since the count, as applying a strategy leaves it.
        RowFilter other;
        other.equals(u"章"_s, u"02-b"_s);
        // From here the shared record set holds chapter 02-b, while the window still shows 01-a
        // and its count of 7.
        QVERIFY(f.main->bank().rsMain().setFilter(other));
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        // Adding must go by the window's own choice. Ids taken from the record set as it stood
        // would be those of 02-b, from 100 up.
        QCOMPARE(grid().textMatrix(2, 6), u"7"_s);
        QCOMPARE(grid().textMatrix(2, 9), u" 10 11 12 13 14 15 16 "_s);
    }

    void nothingIsAddedWithoutAChapterOrACount()
    {
        Form2 &form = *f.form;
        // After the root was clicked the count and the draw list still belong to 01-a.
        form.Tree1_NodeClick(form.Tree1->findNode(u"01-a"_s));
        pick(*form.CTTX, kSingle);
        form.Tree1_NodeClick(form.Tree1->findNode(u"root"_s));
        // The draw list still offers numbers, so an empty list cannot be what stops the next add;
        // the missing chapter must.
        QCOMPARE(form.CTTS->count(), 7);
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QCOMPARE(grid().rows(), 1);
        // The focus goes to the grid even though nothing was added.
        QVERIFY(grid().hasFocus());
        // A chapter without matches leaves the draw list empty.
        form.Tree1_NodeClick(form.Tree1->findNode(u"03-c"_s));
        // Chapter 03-c has no 判断题, so the recount finds none and the draw list is emptied.
        pick(*form.CTTX, kJudge);
        QCOMPARE(form.Label1->text(), u"0"_s);
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QCOMPARE(grid().rows(), 1);
        // Both refusals are silent, unlike an overlap, which is reported.
        QVERIFY(f.boxes.records().isEmpty());
    }

    void deletingRows()
    {
        f.addRow({u"01-a"_s, kJudge, 0, 0, 1});
        f.addRow({u"01-a"_s, kSingle, 0, 0, 1});
        f.addRow({u"02-b"_s, kSingle, 0, 0, 1});
        // 1 判断题, 2 01-a, 3 单选题, 4 01-a, 5 02-b
        selectRow(3);
        // Row 3 is the 单选题 header with two selections below it, so the button must refuse and say
        // why.
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        QCOMPARE(f.boxes.records().size(), 1);
        QCOMPARE(f.boxes.records().at(0).text,
                 u"当前题型下有试题,请先删除试题后才能删除当前题型!"_s);
        // One heading row, two headers and three selections are all still there.
        QCOMPARE(grid().rows(), 6);

        // The last detail row goes, its header stays; the row now last is current.
        selectRow(5);
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        QCOMPARE(rowsOf(grid()),
                 (QStringList{u" 判断题||||||1|"_s,
                              u"|01-a|<不限>|<不限>|<不限>|3|1|"_s,
                              u" 单选题||||||1|"_s,
                              u"|01-a|<不限>|<不限>|<不限>|7|1|"_s}));
        // Row 5 is gone, so the current row moves up to 4 and does not point past the end.
        QCOMPARE(grid().row(), 4);
        QCOMPARE(grid().colSel(), 7);

        // The header of a group emptied before a later group with rows can go.
        selectRow(2);
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        // The emptied header stays with the text "0"; it takes a second press to remove it.
        QCOMPARE(grid().textMatrix(1, 7), u"0"_s);
        selectRow(1);
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        QCOMPARE(rowsOf(grid()),
                 (QStringList{u" 单选题||||||1|"_s, u"|01-a|<不限>|<不限>|<不限>|7|1|"_s}));
        // The remaining 单选题 selection asks for one question, and the total has followed the
        // deletions.
        QCOMPARE(f.form->lblTishu->text(), u"1"_s);

        // The header row of the grid is never deleted.
        selectRow(0);
        QTest::mouseClick(f.form->Command3, Qt::LeftButton);
        QCOMPARE(grid().rows(), 3);
        // Still the one message from the first refusal: the press on the heading row does nothing
        // and reports nothing.
        QCOMPARE(f.boxes.records().size(), 1);
    }

    // One node above the limit of 100 and one below: 250 matches offer 1 to 100, seven matches
    // offer 1 to 7.
    void countEditorOffersUpToTheMatches_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("250 matches") << u"03-c"_s << numbers(100);
        QTest::newRow("7 matches") << u"01-a"_s << numbers(7);
    }
    void countEditorOffersUpToTheMatches()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, offered);
        f.addRow({node, kSingle, 0, 0, 2});
        // The first selection in an empty grid is row 2, below the heading row and its type
        // header.
        f.clickCell(2, 7);
        Form2 &form = *f.form;
        QVERIFY(form.combo1->isVisible());
        QVERIFY(!form.countEditIdle);
        // The editor remembers the row it was opened on, so its value can be stored there even if
        // another row is current by then.
        QCOMPARE(form.countRow, 2);
        QCOMPARE(entries(*form.combo1), offered);
        QCOMPARE(form.combo1->currentText(), u"2"_s);
        // Over its cell, inset by 45 twips, 20 twips narrower.
        QCOMPARE(twipsgeometry::leftOf(form.combo1),
                 twipsgeometry::leftOf(form.Flex) + grid().colPos(7) + 45);
        // Cell positions count from the grid's corner, while the editor is placed in the window,
        // so the grid's own position has to be added.
        QCOMPARE(twipsgeometry::topOf(form.combo1),
                 twipsgeometry::topOf(form.Flex) + grid().rowPos(2) + 45);
        // The column's 800 twips less 20, exactly 52 pixels.
        QCOMPARE(twipsgeometry::widthOf(form.combo1), 780);

        pick(*form.combo1, offered.size() - 1);
        QVERIFY(form.combo1->isHidden());
        QVERIFY(form.countEditIdle);
        QCOMPARE(grid().textMatrix(2, 7), offered.last());
        // The group has a single selection, so its header and the overall total must show the same
        // number as the edited cell.
        QCOMPARE(grid().textMatrix(1, 7), offered.last());
        QCOMPARE(form.lblTishu->text(), offered.last());
        QVERIFY(f.boxes.records().isEmpty());
    }

    void scoreEditorOnAHeaderScoresTheGroup()
    {
        f.addRow({u"01-a"_s, kSingle, 0, 0, 2});
        f.addRow({u"02-b"_s, kSingle, 0, 0, 3});
        f.addRow({u"01-a"_s, kJudge, 0, 0, 1});
        // 1 判断题, 2 01-a, 3 单选题, 4 01-a, 5 02-b
        Form2 &form = *f.form;
        // A header's count is the sum of its rows, so clicking it opens no editor. Its score cell
        // does open one, as a short way to score the whole group.
        f.clickCell(3, 7);
        QVERIFY(form.combo1->isHidden());
        QVERIFY(form.Combo2->isHidden());

        f.clickCell(3, 10);
        QVERIFY(form.Combo2->isVisible());
        QCOMPARE(entries(*form.Combo2), numbers(10));
        // The group has no score yet, so the list opens with nothing chosen.
        QCOMPARE(form.Combo2->currentIndex(), -1);
        // Column width 1300 less 20 is 1280; 85 whole pixels of 15 twips make 1275.
        QCOMPARE(twipsgeometry::widthOf(form.Combo2), 1275); // 1280 twips in whole pixels
        // Position 4 is the text "5", as the list starts at 1.
        pick(*form.Combo2, 4);
        QVERIFY(form.Combo2->isHidden());
        QVERIFY(form.scoreEditIdle);
        QCOMPARE(grid().textMatrix(3, 10), u"5"_s);
        QCOMPARE(grid().textMatrix(4, 10), u"5"_s);
        QCOMPARE(grid().textMatrix(5, 10), u"5"_s);
        // The 判断题 row belongs to another group and stays without a score.
        QCOMPARE(grid().textMatrix(2, 10), QString());
        // (2 + 3) questions at 5 points each; the 判断题 row has no score and adds nothing.
        QCOMPARE(form.lblZongFen->text(), u"25"_s);

        // A detail row's score is its own.
        f.clickCell(2, 10);
        QVERIFY(form.Combo2->isVisible());
        pick(*form.Combo2, 9);
        QCOMPARE(grid().textMatrix(2, 10), u"10"_s);
        // Scoring a single row does not write to its header.
        QCOMPARE(grid().textMatrix(1, 10), QString());
        // The 25 from before plus one question at 10 points.
        QCOMPARE(form.lblZongFen->text(), u"35"_s);
        f.clickCell(2, 10);
        QCOMPARE(form.Combo2->currentText(), u"10"_s);
    }

    // Both editors are run through the same steps, told apart by the column whose click opens
    // them.
    void anEditorIsNotCommittedWhileItsListIsOpen_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("count") << 7;
        QTest::newRow("score") << 10;
    }

    void anEditorIsNotCommittedWhileItsListIsOpen()
    {
        QFETCH(int, col);
        f.addRow({u"01-a"_s, kSingle, 0, 0, 2});
        Form2 &form = *f.form;
        DropList &editor = col == 7 ? *form.combo1 : *form.Combo2;
        f.clickCell(2, col);
        QVERIFY(editor.isVisible());
        // The count cell holds "2" and the score cell is empty, so neither equals the "3"
        // highlighted below and a premature commit would show.
        const QString before = grid().textMatrix(2, col);
        // The list is open with the pointer over an entry that is not picked yet; the window
        // system moves the focus to the list with a reason other than a pop-up's (as a window
        // manager does the first time a list opens).
        editor.setCurrentIndex(editor.findText(u"3"_s));
        editor.showPopup();
        QVERIFY(editor.view()->isVisible());
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        // Sent directly, because a real focus change with this reason depends on the window
        // system. An editor that took the reason alone as leaving would store "3" and close.
        QCoreApplication::sendEvent(&editor, &out);
        QVERIFY(editor.isVisible());
        QCOMPARE(grid().textMatrix(2, col), before);
        // The pick then commits.
        editor.hidePopup();
        // Picking position 0 stores "1", so the ignored focus change has not left the editor
        // stuck.
        pick(editor, 0);
        QVERIFY(editor.isHidden());
        QCOMPARE(grid().textMatrix(2, col), u"1"_s);
    }

    void aClickWhileAnEditorIsOpenOnlyClosesIt()
    {
        f.addRow({u"01-a"_s, kSingle, 0, 0, 2});
        Form2 &form = *f.form;
        f.clickCell(2, 7);
        QVERIFY(form.combo1->isVisible());
        form.combo1->setCurrentIndex(4); // chosen, not yet committed
        // The click meets an open editor, so it is used up on closing it: the count at position 4
        // is stored as "5", and the score editor does not open.
        f.clickCell(2, 10);
        QVERIFY(form.combo1->isHidden());
        QVERIFY(form.Combo2->isHidden());
        QCOMPARE(grid().textMatrix(2, 7), u"5"_s);
        // A click on another row commits to the editor's own row.
        f.addRow({u"03-c"_s, kSingle, 0, 0, 1});
        f.clickCell(2, 7);
        // Position 6 is "7", the most that 01-a offers.
        form.combo1->setCurrentIndex(6);
        f.clickCell(3, 7);
        QVERIFY(form.combo1->isHidden());
        // The value goes to the row on which the editor was opened, although row 3 is the one
        // clicked.
        QCOMPARE(grid().textMatrix(2, 7), u"7"_s);
        QCOMPARE(grid().textMatrix(3, 7), u"1"_s);
        // A click on the headings closes an open editor and opens none.
        f.clickCell(2, 7);
        QVERIFY(form.combo1->isVisible());
        f.clickCell(0, 7);
        QCOMPARE(grid().mouseRow(), 0);
        QVERIFY(form.combo1->isHidden());
        // With no editor open any more, a second click on the headings shows that they do not open
        // one themselves.
        f.clickCell(0, 7);
        QVERIFY(form.combo1->isHidden());
        QVERIFY(form.Combo2->isHidden());
        // Picks in the filter lists, the tree and the add button commit an open count editor.
        f.clickCell(2, 7);
        QVERIFY(form.combo1->isVisible());
        form.combo1->setCurrentIndex(2);
        // A pick in a filter list stores the open count first: position 2 is "3".
        pick(*form.CTND, 1);
        QVERIFY(form.combo1->isHidden());
        QCOMPARE(grid().textMatrix(2, 7), u"3"_s);
        f.clickCell(2, 7);
        form.combo1->setCurrentIndex(0);
        form.Tree1_NodeClick(form.Tree1->findNode(u"02-b"_s));
        QCOMPARE(grid().textMatrix(2, 7), u"1"_s);
        // The delete button only commits.
        f.clickCell(2, 7);
        form.combo1->setCurrentIndex(5);
        QTest::mouseClick(form.Command3, Qt::LeftButton);
        // The press was spent on storing the value, so heading, header and both selections remain.
        QCOMPARE(grid().rows(), 4);
        QCOMPARE(grid().textMatrix(2, 7), u"6"_s);
    }

    void totals()
    {
        Form2 &form = *f.form;
        // Called on the empty grid: the sums are 0, but with no questions there is no average, so
        // a dash is shown.
        form.toZongfen();
        QCOMPARE(form.lblTishu->text(), u"0"_s);
        QCOMPARE(form.lblZongFen->text(), u"0"_s);
        QCOMPARE(form.lblND->text(), u"-"_s);

        f.addRow({u"01-a"_s, kSingle, 1, 0, 2});
        f.addRow({u"01-a"_s, kJudge, 4, 0, 2});
        // Counts 2 and 3, difficulties 1 and 4: 14 / 5.
        f.clickCell(2, 7);
        // Row 2 is the 判断题 selection of difficulty 4 although it was added second, and row 4 the
        // 单选题 one of difficulty 1. Position n in the list stores the count n + 1.
        pick(*form.combo1, 1);
        f.clickCell(4, 7);
        QVERIFY(form.combo1->isVisible());
        pick(*form.combo1, 0);
        QCOMPARE(rowsOf(grid()),
                 (QStringList{u" 判断题||||||2|"_s,
                              u"|01-a|<不限>|4|<不限>|3|2|"_s,
                              u" 单选题||||||1|"_s,
                              u"|01-a|<不限>|1|<不限>|7|1|"_s}));
        f.clickCell(2, 7);
        pick(*form.combo1, 0);
        f.clickCell(4, 7);
        pick(*form.combo1, 2);
        QCOMPARE(form.lblTishu->text(), u"4"_s);
        QCOMPARE(form.lblND->text(), u"1.8"_s); // (1 x 4 + 3 x 1) / 4 = 1.75, half up
        f.clickCell(2, 7);
        pick(*form.combo1, 2);
        f.clickCell(4, 7);
        pick(*form.combo1, 1);
        QCOMPARE(form.lblND->text(), u"2.8"_s); // (3 x 4 + 2 x 1) / 5
        QCOMPARE(form.lblTishu->text(), u"5"_s);
        // Rows without a score count no points.
        QCOMPARE(form.lblZongFen->text(), u"0"_s);

        // A row of any difficulty makes the average unknown.
        f.addRow({u"02-b\ts2"_s, kSingle, 0, 0, 1});
        // A selection of any difficulty has no number to average, so the whole average becomes a
        // dash, while the total still counts its question: 3 + 2 + 1.
        QCOMPARE(form.lblND->text(), u"-"_s);
        QCOMPARE(form.lblTishu->text(), u"6"_s);
    }

    // One decimal is shown and ties go up. The exact ties 0.25 and 2.25 show it: rounding half to
    // even would give 0.2 and 2.2 where 0.3 and 2.3 are expected.
    void averageDifficulty_data()
    {
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.8") << qint64(14) << qint64(5) << u"2.8"_s;
        QTest::newRow("whole") << qint64(6) << qint64(2) << u"3.0"_s;
        QTest::newRow("quarter up") << qint64(1) << qint64(4) << u"0.3"_s;
        QTest::newRow("three quarters up") << qint64(3) << qint64(4) << u"0.8"_s;
        QTest::newRow("2.25 up") << qint64(9) << qint64(4) << u"2.3"_s;
        QTest::newRow("below the half") << qint64(1) << qint64(3) << u"0.3"_s;
        // 1 / 40 is 0.025 and rounds to "0.0". A small average is still a number; the dash needs a
        // sum or count of 0.
        QTest::newRow("tiny") << qint64(1) << qint64(40) << u"0.0"_s;
        QTest::newRow("five") << qint64(500) << qint64(100) << u"5.0"_s;
        QTest::newRow("no difficulty") << qint64(0) << qint64(3) << u"-"_s;
        // With no questions the division must not take place at all.
        QTest::newRow("no questions") << qint64(0) << qint64(0) << u"-"_s;
    }
    void averageDifficulty()
    {
        QFETCH(qint64, sum);
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        QCOMPARE(selectionrows::averageDifficulty(sum, count, true), shown);
        // With false as third argument the result is a dash whatever the sums are, as for a grid
        // with a selection of any difficulty.
        QCOMPARE(selectionrows::averageDifficulty(sum, count, false), u"-"_s);
    }
};

QTEST_MAIN(tst_Form2Rows)
#include "tst_form2rows.moc"
