/*
 * Checks that the online and score grids follow the session records they display. Each test starts
 * from two newly laid-out grids, changes a SessionRecords object and lets its change signal redraw
 * the grid, then reads the cells back as text. Sorting takes the same path: a header click yields
 * a column and an order, the records are reordered, and the redraw follows from that.
 */
#include "platform/grid.h"
#include "server/flextools.h"
#include "server/sessiongrids.h"
#include "server/sessionrecords.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Skips header row 0 and keeps empty cells, so a record without machine or name reads
// "|1002||7|考试". A grid with only its header gives an empty list.
QStringList rowTexts(const Grid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells.append(grid.textMatrix(r, c));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

// The online and score grids as the main window lays them out, showing the session records.
class tst_SessionGrids : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no rows or header marks
    // carry over.
    void init()
    {
        m_online = std::make_unique<Grid>();
        m_scores = std::make_unique<Grid>();
        sessiongrids::prepareOnlineGrid(*m_online);
        sessiongrids::prepareScoreGrid(*m_scores, 9135);
    }

    void gridsHaveHeadersAndWidths()
    {
        const QStringList online{u"机器编号"_s, u"准考证号"_s, u"在线姓名"_s, u"ID"_s, u"备注"_s};
        const QStringList scores{u"机器编号"_s,
                                 u"准考证号"_s,
                                 u"考生姓名"_s,
                                 u"ID"_s,
                                 u"考试成绩"_s,
                                 u"错题记录"_s};
        // The last score column takes what remains of the total width: 9135 - 5200 = 3935.
        const QList<int> widths{800, 1400, 1400, 400, 1000, 9135 - 5200};
        QCOMPARE(m_online->rows(), 1);
        QCOMPARE(m_online->cols(), 5);
        QCOMPARE(m_scores->rows(), 1);
        QCOMPARE(m_scores->cols(), 6);
        for (Grid *grid : {m_online.get(), m_scores.get()}) {
            QCOMPARE(grid->fixedRows(), 1);
            QCOMPARE(grid->fixedCols(), 0);
            QCOMPARE(grid->rowHeightMin(), 300);
        }
        for (int col = 0; col < 6; ++col) {
            QCOMPARE(m_scores->textMatrix(0, col), scores.at(col));
            QCOMPARE(m_scores->colWidth(col), widths.at(col));
            QCOMPARE(m_scores->colAlignment(col), Grid::AlignGeneral);
            // The online grid has five columns, so index 5 exists only in the score grid.
            if (col == 5)
                continue;
            QCOMPARE(m_online->textMatrix(0, col), online.at(col));
            QCOMPARE(m_online->colWidth(col), widths.at(col));
            QCOMPARE(m_online->colAlignment(col),
                     col <= 3 ? Grid::AlignCenterCenter : Grid::AlignGeneral);
        }
    }

    // Every change of the records shows in the grid; the last record gone leaves the header.
    void gridShowsTheOnlineRecords()
    {
        SessionRecords records;
        // Sender and receiver share a thread, so the redraw has finished by the time each records
        // call returns and the comparisons need no waiting.
        connect(&records, &SessionRecords::onlineChanged, this, [&] {
            sessiongrids::showOnline(*m_online, records.online());
        });
        records.addOnline(3, u"1001"_s);
        records.addOnline(7, u"1002"_s);
        records.setMachine(3, u"A01"_s);
        records.setName(3, u"张三"_s);
        records.markServed(7, u"1002"_s);
        QCOMPARE(rowTexts(*m_online), (QStringList{u"A01|1001|张三|3|"_s, u"|1002||7|考试"_s}));
        // The argument is the record's ID, not its row: 3 goes and the record with ID 7 moves up
        // to row 1.
        records.removeOnline(3);
        QCOMPARE(rowTexts(*m_online), QStringList{u"|1002||7|考试"_s});
        records.removeOnline(7);
        QCOMPARE(m_online->rows(), 1);
        QCOMPARE(m_online->textMatrix(0, 1), u"准考证号"_s);
    }

    // A header click orders the records, and the grid shows them so; a later score comes last,
    // as a row added to a sorted grid does.
    void headerClickOrdersTheRecords_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<QString>("header");

        QTest::newRow("numbers ascending")
            << 1 << 1 << QStringList{u"4"_s, u"30"_s, u"100"_s} << u"△准考证号"_s;
        QTest::newRow("numbers descending")
            << 1 << 2 << QStringList{u"100"_s, u"30"_s, u"4"_s} << u"▽准考证号"_s;
        // As text "10" < "100" < "9", which gives tickets 100, 4, 30; a numeric order would give
        // 30, 100, 4.
        QTest::newRow("score as text")
            << 4 << 1 << QStringList{u"100"_s, u"4"_s, u"30"_s} << u"△考试成绩"_s;
        QTest::newRow("column 0 descending first")
            << 0 << 1 << QStringList{u"4"_s, u"100"_s, u"30"_s} << u"▽机器编号"_s;
    }
    void headerClickOrdersTheRecords()
    {
        QFETCH(int, col);
        QFETCH(int, clicks);
        QFETCH(QStringList, tickets);
        QFETCH(QString, header);
        SessionRecords records;
        connect(&records, &SessionRecords::scoresChanged, this, [&] {
            sessiongrids::showScores(*m_scores, records.scores());
        });
        // Added as tickets 30, 4, 100, an order that no data row expects, so an unsorted grid
        // can't pass.
        records.addScore({u"m1"_s, u"30"_s, u"a"_s, 0, u"9"_s, {}});
        records.addScore({u"m3"_s, u"4"_s, u"b"_s, 1, u"100"_s, {}});
        records.addScore({u"m2"_s, u"100"_s, u"c"_s, 2, u"10"_s, u"3,"_s});
        FlexTools tools;
        // 100 past the column's left edge stays inside even the narrowest column, which is 400
        // wide.
        const int x = m_scores->colPos(col) + 100;
        for (int i = 0; i < clicks; ++i) {
            const std::optional<FlexTools::Choice> choice = tools.markHeader(*m_scores, x, 10);
            QVERIFY(choice);
            QCOMPARE(choice->col, col);
            sessiongrids::sortScores(records, choice->col, choice->order);
        }
        QStringList recordTickets;
        QStringList gridTickets;
        for (int i = 0; i < records.scores().size(); ++i) {
            recordTickets.append(records.scores().at(i).ticket);
            // Grid rows are one ahead of record indexes because of the header.
            gridTickets.append(m_scores->textMatrix(1 + i, 1));
        }
        QCOMPARE(recordTickets, tickets);
        QCOMPARE(gridTickets, tickets);
        QCOMPARE(m_scores->textMatrix(0, col), header);

        // Sorted in, ticket 1 would come first in the "numbers ascending" case; it must land in
        // row 4, after the three existing rows, with the header mark kept.
        records.addScore({u"m0"_s, u"1"_s, u"d"_s, 3, u"50"_s, {}});
        QCOMPARE(m_scores->textMatrix(4, 1), u"1"_s);
        QCOMPARE(m_scores->textMatrix(0, col), header);
    }

private:
    std::unique_ptr<Grid> m_online;
    std::unique_ptr<Grid> m_scores;
};

QTEST_MAIN(tst_SessionGrids)
#include "tst_sessiongrids.moc"
