#include "client/examstate.h"

#include "client/handin.h"

using namespace Qt::StringLiterals;

QString ExamState::cell(int row, stationgrid::Column column) const
{
    if (row < 1 || row > rows.size())
        return {};
    const QStringList &cells = rows.at(row - 1);
    return column < cells.size() ? cells.at(column) : QString();
}

void ExamState::setCell(int row, stationgrid::Column column, const QString &text)
{
    if (row < 1 || row > rows.size() || column < 0 || column >= stationgrid::ColumnCount)
        return;
    rows[row - 1][column] = text;
}

namespace examstate {

QList<QStringList> rowsFromIndex(const QString &text)
{
    const QStringList pieces = text.split(u"\r\n"_s);
    QList<QStringList> rows;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        QStringList cells = (u" \t"_s + pieces.at(i)).split(u'\t');
        cells.resize(stationgrid::ColumnCount);
        rows.append(cells);
    }
    return rows;
}

void loadPaper(ExamState &state, const QString &indexText)
{
    state.rows = rowsFromIndex(indexText);
    state.notLeft.clear();
    for (int r = 1; r <= state.questionCount(); ++r)
        state.notLeft.append(r);
    state.curRow = 1;
}

void recordAnswer(ExamState &state, int row, const QString &answer)
{
    state.setCell(row, stationgrid::Answer, answer);
    state.notLeft.removeOne(row);
}

QString progressText(const ExamState &state)
{
    return questionhistory::progressText(state.history.selected,
                                         QString::number(state.questionCount()),
                                         int(state.notLeft.size()));
}

bool countDown(ExamState &state)
{
    const handin::Tick tick = handin::countDown(state.minutesLeft.value_or(0));
    state.minutesLeft = tick.minutes;
    return tick.askHandIn;
}

QString minutesText(const ExamState &state)
{
    return state.minutesLeft ? QString::number(*state.minutesLeft) : u"-"_s;
}

} // namespace examstate
