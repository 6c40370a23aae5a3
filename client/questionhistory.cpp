#include "client/questionhistory.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace questionhistory {

namespace {

int selectEntry(History &history, int index)
{
    history.selected = index;
    return history.rows.at(index);
}

} // namespace

int move(History &history, int curRow, int step)
{
    const int n = int(history.rows.size());
    const int s = history.selected;
    if (s == n - 1 && (step == Here || step == Next)) {
        const int row = curRow + step;
        history.rows.append(row);
        history.selected = int(history.rows.size()) - 1;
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
