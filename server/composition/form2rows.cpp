// The selection rows in the paper settings window: adding a row for the current choice, removing
// one, the totals, and the in-cell editors of a row's count and score. Every change is made to
// the rows and shown by the grid.
#include "server/composition/form2.h"

#include "common/tolong.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/recordset.h"
#include "platform/twipsgeometry.h"
#include "server/composition/droplist.h"
#include "server/composition/poolfilter.h"
#include "server/composition/selectiongrid.h"
#include "server/questionbank.h"
#include "server/servertexts.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace selectiongrid;
using selectionrows::DetailRow;

void Form2::selectRows(int row, int colFrom, int colTo)
{
    Flex->setRow(row);
    Flex->setCol(colFrom);
    Flex->setRowSel(row);
    Flex->setColSel(colTo);
}

void Form2::Command1_Click()
{
    if (combo1->isVisible())
        combo1_LostFocus();
    // Nothing to draw, or no chapter chosen (after a click on the root the count and the draw
    // list still belong to the chapter chosen before): nothing is added.
    if (CTTS->currentIndex() < 0 || poolfilter::isNoChoice(chapterText())) {
        Flex->setFocus();
        return;
    }

    // The ids of the current choice: the strategy loader may have filtered the pool since the
    // last recount, and a row must hold the questions its texts name.
    Recordset &pool = m_bank.rsMain();
    if (const std::optional<RowFilter> filter = poolfilter::forChoice(currentChoice()))
        pool.setFilter(*filter);
    const int idColumn = pool.columnIndex(u"Id"_s);
    QString ids;
    const int rows = pool.recordCount();
    for (int i = 0; i < rows; ++i)
        ids += u' ' + pool.valueAt(i, idColumn).toString();
    ids += u' ';

    DetailRow row;
    row.chapter = chapterText();
    if (!poolfilter::isNoChoice(sectionText()))
        row.section = sectionText();
    if (CTND->currentIndex() > 0)
        row.difficulty = QString::number(CTND->currentIndex());
    if (CTSYJB->currentIndex() > 0)
        row.level = CTSYJB->currentText();
    row.matches = Label1->text();
    row.count = CTTS->currentText();
    row.ids = ids;
    const QString type = CTTX->currentText();

    selectionrows::RowPlace place = selectionrows::findPlace(m_rows, type, row.chapter);
    const int overlap = selectionrows::overlappingRow(m_rows, place.headerRow, row);
    if (overlap >= 0) {
        dialogs::notice(u"当前添加的试题集合与已选试题存在范围交叉！"_s, servertexts::Title);
        selectRows(gridRow(overlap), 1, 8);
        Flex->setFocus();
        return;
    }
    auto insert = [this](int index, const SelectionRow &shown) {
        m_rows.insert(index, shown);
        insertRow(*Flex, gridRow(index), shown);
    };
    if (place.headerRow < 0)
        insert(place.insertRow++, selectionrows::header(type));
    insert(place.insertRow, selectionrows::detail(row));
    toZongfen();
    selectRows(gridRow(place.insertRow), 1, 2);
    Flex->setFocus();
}

void Form2::Command3_Click()
{
    if (combo1->isVisible()) {
        combo1_LostFocus();
        return;
    }
    const int r = Flex->row();
    if (r == 0)
        return;
    const int index = rowIndex(r);
    if (m_rows.at(index).isHeader() && selectionrows::detailRowsOfGroup(m_rows, index) > 0) {
        dialogs::notice(u"当前题型下有试题,请先删除试题后才能删除当前题型!"_s, servertexts::Title);
    } else if (Flex->removeItem(r)) {
        m_rows.removeAt(index);
    }
    if (Flex->rows() > 1) {
        selectRows(std::min(r, Flex->rows() - 1), 1, 7);
        Flex->setFocus();
    }
    toZongfen();
}

void Form2::toZongfen()
{
    m_totals = selectionrows::toZongfen(m_rows);
    showTexts(*Flex, m_rows);
    showTotals();
}

void Form2::showTotals()
{
    lblTishu->setText(QString::number(m_totals.count));
    lblZongFen->setText(QString::number(m_totals.score));
    lblND->setText(m_totals.difficulty);
}

void Form2::Flex_Click()
{
    editCell();
}

void Form2::placeEditor(DropList &editor, int row, int col)
{
    const int left = twipsgeometry::leftOf(Flex) + Flex->colPos(col) + EditorInset;
    const int top = twipsgeometry::topOf(Flex) + Flex->rowPos(row) + EditorInset;
    twipsgeometry::place(&editor, left, top, Flex->colWidth(col) - EditorWidthLess, EditorHeight);
}

void Form2::editCell()
{
    countCol = ColCount;
    scoreCol = ColScore;
    const int row = Flex->row();
    if (row == 0)
        return;
    // An open editor is committed to the row it was opened for, not to the row just clicked.
    if (combo1->isVisible() || Combo2->isVisible()) {
        combo1_LostFocus();
        Combo2_LostFocus();
        return;
    }
    countRow = row;
    // A click on the headings selects no row: it opens nothing.
    if (Flex->mouseRow() < Flex->fixedRows())
        return;
    // The pointer's position measured from the grid's left edge, as the click found it.
    const int x = m_pointerX;
    if (x > Flex->colPos(countCol) && x < Flex->colPos(countCol + 1))
        openCountEditor(countRow);
    else if (x > Flex->colPos(scoreCol))
        openScoreEditor(row);
}

void Form2::openCountEditor(int row)
{
    placeEditor(*combo1, row, countCol);
    const SelectionRow &shown = m_rows.at(rowIndex(row));
    if (shown.matches.isEmpty())
        return;
    int m = toLong(shown.matches);
    if (m > MaxDraw - 1)
        m = MaxDraw;
    combo1->clear();
    for (int i = 1; i <= m; ++i)
        combo1->addItem(QString::number(i));
    combo1->setCurrentIndex(combo1->findText(shown.count));
    combo1->show();
    combo1->raise();
    countEditIdle = false;
}

void Form2::openScoreEditor(int row)
{
    placeEditor(*Combo2, row, scoreCol);
    scoreRow = row;
    const SelectionRow &shown = m_rows.at(rowIndex(row));
    if (shown.count.isEmpty())
        return;
    Combo2->clear();
    for (int i = 1; i <= MaxScore; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->setCurrentIndex(Combo2->findText(shown.score));
    Combo2->show();
    Combo2->raise();
    scoreEditIdle = false;
}

void Form2::combo1_Click()
{
    if (!countEditIdle)
        combo1_LostFocus();
}

void Form2::Combo2_Click()
{
    if (!scoreEditIdle)
        Combo2_LostFocus();
}

void Form2::combo1_LostFocus()
{
    // The notice below takes the focus from the editor: that is no second commit. The editor's
    // own shown state counts: the paper files commit it while the finished window is hidden.
    if (combo1->isHidden() || m_committingCount)
        return;
    m_committingCount = true;
    const qint32 v = toLong(combo1->currentText());
    const int index = rowIndex(countRow);
    const qint32 a = index >= 0 && index < m_rows.size() ? toLong(m_rows.at(index).matches) : 0;
    if (v > 0) {
        if (a >= v)
            m_rows[index].count = QString::number(v);
        else
            dialogs::notice(u"欲提取的试题数不能超过未选试题数！"_s, servertexts::Title);
    }
    combo1->hide();
    toZongfen();
    countEditIdle = true;
    m_committingCount = false;
}

void Form2::Combo2_LostFocus()
{
    if (Combo2->isHidden() || m_committingScore)
        return;
    m_committingScore = true;
    if (const int index = rowIndex(scoreRow); index >= 0 && index < m_rows.size())
        selectionrows::setScore(m_rows, index, QString::number(toLong(Combo2->currentText())));
    Combo2->hide();
    toZongfen();
    scoreEditIdle = true;
    m_committingScore = false;
}
