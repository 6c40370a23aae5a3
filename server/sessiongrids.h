#pragma once

#include "platform/grid.h"
#include "server/sessionrecords.h"

#include <QList>
#include <QString>

// The online grid (one row per logged-in station) and the score grid (one row per reported
// score), row 0 being the header: they show the session server's records, in the records' order.
namespace sessiongrids {

enum OnlineColumn : int { MachineCol = 0, TicketCol = 1, NameCol = 2, SlotCol = 3, RemarkCol = 4 };
enum ScoreColumn : int { ScoreCol = 4, WrongCol = 5 };

inline constexpr int OnlineCols = 5;
inline constexpr int ScoreCols = 6;
inline constexpr int RowHeightMinTwips = 300;

// One header row, the headers and column widths; machine ID to slot centred.
void prepareOnlineGrid(Grid &grid);
// One header row, the headers and column widths; the last column takes the grid's width (in
// twips, as laid out when the window loads) minus 5200.
void prepareScoreGrid(Grid &grid, int gridWidthTwips);

// Fills the rows below the header with the records, one row each; the header row stays.
void showOnline(Grid &grid, const QList<OnlineRecord> &records);
void showScores(Grid &grid, const QList<ScoreRecord> &records);

// Puts the records in the order that sorting a grid showing them by column `col` gives.
void sortOnline(SessionRecords &records, int col, Grid::Sort order);
void sortScores(SessionRecords &records, int col, Grid::Sort order);

} // namespace sessiongrids
