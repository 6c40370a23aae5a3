#pragma once

#include <QString>

// Text from grids, labels, input boxes and protocol arguments as a signed 32-bit integer. Never
// fails: empty text, text that is not a number and numbers outside the 32-bit range give 0.
// Accepted: blanks around the number, an optional sign, decimal digits and an optional decimal
// point with further digits; a fraction is rounded to the nearest integer, an exact half to the
// even neighbour. Nothing else is read as a number (no exponents, separators or prefixes).
qint32 toLong(const QString &text);
