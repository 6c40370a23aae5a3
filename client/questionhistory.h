#pragma once

#include <QList>
#include <QString>

// The visit history of the exam: one entry per visited row number and a selected entry that
// marks the current place in it.
namespace questionhistory {

struct History
{
    QList<int> rows;
    int selected = -1; // none while the history is empty
};

// Where to go: back, the row already in CurRow (a grid click), or on.
enum Step : int { Previous = -1, Here = 0, Next = 1 };

// One move through the history; returns the new CurRow.
// - At the end of the history (also when it is empty), Here and Next go to curRow + step, which
//   is appended and selected.
// - Otherwise Previous selects the entry before the selected one (if there is one) and Next the
//   one after it, and the row becomes that entry's.
// - Otherwise (Here inside the history, Previous at its first entry) nothing changes.
int move(History &history, int curRow, int step);

// The progress text of `Label2`: place in the history (1-based) "/" total, two blanks, and the
// questions not yet left minus the one shown (0 at least): "3/20  15".
QString progressText(int historyIndex, const QString &total, int notLeftCount);

} // namespace questionhistory
