/*
 * Moves through the visited rows and formats the progress text; the list widget holds all the
 * state, entries and selection alike.
 */
#include "client/questionhistory.h"

#include "common/tolong.h"

#include <QListWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace questionhistory {

namespace {

int selectEntry(QListWidget &history, int index)
{
    history.setCurrentRow(index);
    return toLong(history.item(index)->text());
}

} // namespace

int move(QListWidget &history, int curRow, int step)
{
    const int n = history.count();
    const int s = history.currentRow();
    // An empty list has count 0 and current row -1, so the test holds for it too and the first
    // visit is appended.
    if (s == n - 1 && (step == Here || step == Next)) {
        const int row = curRow + step;
        history.addItem(QString::number(row));
        history.setCurrentRow(history.count() - 1);
        return row;
    }
    if (step == Previous && s > 0)
        return selectEntry(history, s - 1);
    if (step == Next && s + 1 < n)
        return selectEntry(history, s + 1);
    return curRow;
}

QString progressText(int historyIndex, const QString &total, int notLeftCount)
{
    // With one question or none left over this is 0, never negative.
    const int remaining = std::max(notLeftCount - 1, 0);
    return QString::number(historyIndex + 1) + u'/' + total + u"  "_s + QString::number(remaining);
}

} // namespace questionhistory
