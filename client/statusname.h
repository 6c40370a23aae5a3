#pragma once

#include <QString>

// A name as the status line shows it: names from outside can be of any length, the line holds
// only so much. A longer name is cut and ends in "…".
QString statusName(const QString &name);

// Most characters of a name in the status line, the "…" included.
inline constexpr qsizetype MaxStatusNameLength = 32;
