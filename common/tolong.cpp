#include "common/tolong.h"

#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

qint32 toLong(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }

    // The integer part is read exactly; once it exceeds 2^31 the result is 0 whatever follows,
    // so the accumulation stops growing there and cannot overflow.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    bool tooLarge = false;
    qsizetype digits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i, ++digits) {
        magnitude = magnitude * 10 + (t[i].unicode() - u'0');
        if (magnitude > limit) {
            tooLarge = true;
            magnitude = limit + 1;
        }
    }

    // The fraction only matters for rounding: below, at or above one half.
    int firstFractionDigit = 0;
    bool restNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (qsizetype f = 0; i < t.size() && isDigit(t[i]); ++i, ++f, ++digits) {
            const int d = t[i].unicode() - u'0';
            if (f == 0)
                firstFractionDigit = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    if (digits == 0 || i != t.size() || tooLarge)
        return 0;

    const bool above = firstFractionDigit > 5 || (firstFractionDigit == 5 && restNonZero);
    const bool half = firstFractionDigit == 5 && !restNonZero;
    if (above || (half && magnitude % 2 == 1))
        ++magnitude;

    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(value);
}
