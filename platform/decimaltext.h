#pragma once

#include <QString>

// Cell text read as a decimal number, as the grid sorts and aligns it.
namespace decimaltext {

// A decimal number as the grid sorts it: sign, digits before the point without leading zeros,
// digits after it without trailing zeros. Exact for any length, so long admission numbers sort
// right.
struct Decimal
{
    bool ok = false;
    bool negative = false;
    QString whole;
    QString fraction;
};

// The number `text` holds (blanks around it allowed: "+", "-", digits and one "."), or a Decimal
// that is not ok.
Decimal parseDecimal(const QString &text);
// -1, 0 or 1 as `a` is less than, equal to or greater than `b`.
int compareDecimal(const Decimal &a, const Decimal &b);

} // namespace decimaltext
