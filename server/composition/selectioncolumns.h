#pragma once

// Columns of the selection grid: a type header row holds its type in Type (one blank, then the
// type name) and its group's total in Count; a detail row holds the rest.
namespace selectioncolumns {

inline constexpr int Type = 1;
inline constexpr int Chapter = 2;
inline constexpr int Section = 3;
inline constexpr int Difficulty = 4;
inline constexpr int Level = 5;
inline constexpr int Matches = 6;
inline constexpr int Count = 7;
inline constexpr int IdsSel = 8;
inline constexpr int IdsAll = 9;
inline constexpr int Score = 10;
inline constexpr int ColumnCount = 11;

} // namespace selectioncolumns
