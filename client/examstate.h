#pragma once

#include "client/questionhistory.h"
#include "client/stationgrid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the exam start-and-details button does next: start the exam (also before the paper is
// complete), or, after grading, show or hide the details.
enum class ExamView : int {
    Start,   // "等待发卷..." / "开始考试"
    Result,  // the score shown, "查看详情"
    Details, // the grid rolled down, "隐藏详情"
};

// The station's exam as a plain value: the paper's question rows, the examinee's answers in
// them, the visit history, the questions not yet left, the minutes left and the view. The
// window only shows it: row r of the paper grid is question row r here.
struct ExamState
{
    // One list of cells per question row, columns as in stationgrid.h, the first row being
    // question row 1.
    QList<QStringList> rows;
    // The row of the question shown, and the row whose answer is stored when it is left (0:
    // none).
    int curRow = 0;
    int answerRow = 0;
    questionhistory::History history;
    // The row numbers of the questions never left, in paper order.
    QList<int> notLeft;
    // Unset until the exam starts.
    std::optional<int> minutesLeft;
    ExamView view = ExamView::Start;

    int questionCount() const { return int(rows.size()); }
    // The cell of question row `row` (1-based); empty outside the rows.
    QString cell(int row, stationgrid::Column column) const;
    void setCell(int row, stationgrid::Column column, const QString &text);
};

namespace examstate {

// The question rows of a paper index (GBK decoded): one per piece before the last CR LF, its
// tab-separated fields from column 1 on, column 0 one blank.
QList<QStringList> rowsFromIndex(const QString &text);

// A new paper: its rows, every question not yet left, the first question the one to show. The
// visit history goes on from the earlier exam's.
void loadPaper(ExamState &state, const QString &indexText);

// The answer of the question left goes into its row, and the question counts as left.
void recordAnswer(ExamState &state, int row, const QString &answer);

// The progress text of the question shown, as in questionhistory::progressText.
QString progressText(const ExamState &state);

// One minute of the count-down; true when the time has run out (also before the start).
bool countDown(ExamState &state);

// The minutes as the time label shows them: "-" before the start.
QString minutesText(const ExamState &state);

} // namespace examstate
