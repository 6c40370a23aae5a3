#pragma once

#include <QString>

class Grid;

// The online grid (one row per logged-in station) and the score grid (one row per reported
// score), row 0 being the header. A connection's rows are found by the slot number in SlotCol,
// never by position: rows come and go while other connections are being served.
namespace sessiongrids {

enum OnlineColumn : int { MachineCol = 0, TicketCol = 1, NameCol = 2, SlotCol = 3, RemarkCol = 4 };
enum ScoreColumn : int { ScoreCol = 4, WrongCol = 5 };

inline constexpr int OnlineCols = 5;
inline constexpr int ScoreCols = 6;
inline constexpr int RowHeightMinTwips = 300;

// Remark of an online row once the paper went to it.
inline const QString ExamMark = QStringLiteral("考试");

// One header row, the headers and column widths; machine ID to slot centred.
void prepareOnlineGrid(Grid &grid);
// One header row, the headers and column widths; the last column takes the grid's width (in
// twips, as laid out when the window loads) minus 5200.
void prepareScoreGrid(Grid &grid, int gridWidthTwips);

} // namespace sessiongrids
