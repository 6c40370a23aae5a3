// The composition strategies of the paper settings window: the saved strategy list, its save,
// apply and delete buttons, and the strategy files behind them.
#include "server/composition/form2.h"

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "server/composition/droplist.h"
#include "server/composition/form5.h"
#include "server/composition/selectiongrid.h"
#include "server/composition/strategyfile.h"
#include "server/composition/strategyrows.h"
#include "server/form1.h"
#include "server/questionbank.h"
#include "server/servertexts.h"

#include <QItemSelectionModel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// The strategy name of the list's selected entry; empty when none is selected.
QString selectedName(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

bool Form2::saveZujuan(const QString &zjname)
{
    return strategyfile::save(m_rows, zjname);
}

void Form2::loadlist()
{
    List1->clear();
    List1->addItems(strategyfile::names(m_main.mdbDir()));
}

void Form2::loadzujuan(const QString &zjname)
{
    const std::optional<QStringList> lines = strategyfile::load(zjname);
    if (!lines)
        return;
    // An open editor belongs to a row of the grid about to be replaced.
    if (combo1->isVisible())
        combo1_LostFocus();
    if (Combo2->isVisible())
        Combo2_LostFocus();
    setWindowTitle(u"Ombrel题库智能组卷>>组卷策略文件："_s + strategyfile::fileName(zjname));
    m_rows = strategyrows::load(m_bank.rsMain(), *lines).rows;
    Flex->setRows(Flex->fixedRows());
    for (const SelectionRow &row : std::as_const(m_rows))
        selectiongrid::appendStrategyRow(*Flex, row);
    // The three totals from the rows now shown (the average difficulty included).
    toZongfen();
}

qint32 Form2::addrow(const QString &str1, const QString &curTX)
{
    const strategyrows::AddedRow added = strategyrows::addrow(m_bank.rsMain(), str1, curTX);
    if (added.row) {
        m_rows.append(*added.row);
        selectiongrid::appendStrategyRow(*Flex, *added.row);
    }
    if (added.points != 0) {
        m_totals.score = qint32(m_totals.score + added.points);
        showTotals();
    }
    return added.count;
}

void Form2::Command4_Click()
{
    if (m_rows.size() < 2) {
        dialogs::msgBox(u"还没有试题选择项,不能保存!"_s, dialogs::Information, servertexts::Title);
        return;
    }
    Form5 form5(
        m_main.mdbDir(), [this](const QString &zjname) { return saveZujuan(zjname); }, this);
    form5.formType = 1;
    form5.exec();
    loadlist();
}

void Form2::Command5_Click()
{
    const QString name = selectedName(*List1);
    if (name.isEmpty() || !strategyfile::checkName(name))
        return;
    loadzujuan(strategyfile::path(m_main.mdbDir(), name));
}

void Form2::List1_DblClick()
{
    Command5_Click();
}

void Form2::Command6_Click()
{
    const QString name = selectedName(*List1);
    if (name.isEmpty() || !strategyfile::checkName(name))
        return;
    if (strategyfile::remove(strategyfile::path(m_main.mdbDir(), name))) {
        delete List1->selectedItems().first();
        // The list moves its choice to the next entry by itself; a second press must find none.
        List1->selectionModel()->clear();
    }
}
