/*
 * Splits cell text into a sign and two digit strings and compares such numbers digit by digit,
 * with no conversion to a machine number. compareDecimal() relies on parseDecimal() having
 * stripped the needless zeros, and does not look at ok.
 */
#include "platform/decimaltext.h"

namespace decimaltext {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

Decimal parseDecimal(const QString &text)
{
    const QStringView s = QStringView(text).trimmed();
    Decimal number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        number.negative = s[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    QString whole = s.mid(wholeStart, i - wholeStart).toString();
    QString fraction;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < s.size() && isAsciiDigit(s[i]))
            ++i;
        fraction = s.mid(fractionStart, i - fractionStart).toString();
    }
    // At least one digit is needed: "5." and ".5" pass, "." and "1,000" do not.
    if (i != s.size() || (whole.isEmpty() && fraction.isEmpty()))
        return {};
    // "-007.50" becomes negative, "7" and "5".
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty() && fraction.isEmpty())
        number.negative = false; // -0 is 0
    number.ok = true;
    number.whole = whole;
    number.fraction = fraction;
    return number;
}

int compareDecimal(const Decimal &a, const Decimal &b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = 0;
    // Without leading zeros the longer whole part is the larger, so 12 beats 9; fractions compare
    // as text, so .5 ("5") beats .45 ("45").
    if (a.whole.size() != b.whole.size())
        magnitude = a.whole.size() < b.whole.size() ? -1 : 1;
    else if (const int c = a.whole.compare(b.whole); c != 0)
        magnitude = c;
    else
        magnitude = a.fraction.compare(b.fraction);
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return a.negative ? -magnitude : magnitude;
}

} // namespace decimaltext
