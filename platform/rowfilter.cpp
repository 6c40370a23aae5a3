/*
 * Builds a list of conditions through chained calls and tests single cells against them. matches()
 * picks the comparison by the condition's op: valuesEqual() for equality, dateOf() for dates, and
 * whole text or matchesPattern() for texts. The type of the wanted value, not that of the cell,
 * decides first how two values are compared. Prepared sorts a condition once by kind, compares the
 * common cell types directly and hands every other cell to matches(). No column is looked up here,
 * so the caller passes in the cell that belongs to condition.column.
 */
#include "platform/rowfilter.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

RowFilter &RowFilter::equals(const QString &column, const QVariant &value)
{
    Condition condition;
    // op decides which fields matches() reads later; the fields of the other operations keep their
    // defaults.
    condition.op = Condition::Equals;
    condition.column = column;
    condition.value = value;
    m_conditions.append(condition);
    return *this;
}

RowFilter &RowFilter::onOrAfter(const QString &column, const QDate &date)
{
    Condition condition;
    condition.op = Condition::OnOrAfter;
    condition.column = column;
    condition.date = date;
    m_conditions.append(condition);
    return *this;
}

RowFilter &RowFilter::like(const QString &column, const QString &text, Match match)
{
    Condition condition;
    condition.op = Condition::Like;
    condition.column = column;
    condition.text = text;
    condition.match = match;
    m_conditions.append(condition);
    return *this;
}

namespace {

bool isIntegral(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant &v)
{
    const int id = v.metaType().id();
    return isIntegral(v) || id == QMetaType::Double || id == QMetaType::Float;
}

// Points into the variant's own storage to avoid a copy, so the result is valid only while v lives
// unchanged.
const QString *textOf(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString ? static_cast<const QString *>(v.constData())
                                                   : nullptr;
}

// A number written as text ("3", " 3 ", "3.0"); nothing for any other text.
std::optional<QVariant> numberOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Whole numbers are tried first to keep all 64 bits; "3.0" fails here and is read as a double
    // below.
    const qlonglong whole = trimmed.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double real = trimmed.toDouble(&ok);
    if (ok)
        return QVariant(real);
    return std::nullopt;
}

// Two integers are compared as integers because a double is exact only up to 2^53:
// 9007199254740993 and 9007199254740992 would come out equal as doubles.
bool numbersEqual(const QVariant &a, const QVariant &b)
{
    if (isIntegral(a) && isIntegral(b))
        return a.toLongLong() == b.toLongLong();
    return a.toDouble() == b.toDouble();
}

QString cellText(const QVariant &cell)
{
    if (const QString *text = textOf(cell))
        return *text;
    return cell.toString();
}

} // namespace

// The arguments are not interchangeable. The number 3 as value matches a cell text "3.0", since
// the text is parsed, but the text "3" as value does not, since two texts must be identical.
bool RowFilter::valuesEqual(const QVariant &cell, const QVariant &value)
{
    if (cell.isNull() || value.isNull())
        return false;
    if (isNumber(value)) {
        if (isNumber(cell))
            return numbersEqual(cell, value);
        if (const QString *text = textOf(cell)) {
            const auto number = numberOf(*text);
            return number && numbersEqual(*number, value);
        }
        return false;
    }
    if (value.metaType().id() == QMetaType::QDate) {
        const auto date = dateOf(cell);
        return date && *date == value.toDate();
    }
    const QString wanted = value.toString();
    if (const QString *text = textOf(cell))
        return *text == wanted;
    // A numeric cell is compared by parsing the wanted text, so a cell 3 matches "3.0", which its
    // own text form would not.
    if (isNumber(cell)) {
        const auto number = numberOf(wanted);
        return number && numbersEqual(cell, *number);
    }
    return cellText(cell) == wanted;
}

bool RowFilter::matchesPattern(QStringView text, QStringView pattern)
{
    // Wildcard matching with back-tracking to the last "*": linear for the usual patterns.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    auto isWild = [](QChar c) { return c == u'*' || c == u'%'; };
    while (t < text.size()) {
        // Tested before plain equality, so a "*" in the pattern stays a wildcard even where the
        // text also has a "*".
        if (p < pattern.size() && isWild(pattern[p])) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // Lets the last wildcard swallow one more character and retries what follows it. With
            // "abcbd" and "a*bd", the "b" at index 1 fits but "c" is not "d"; the wildcard grows
            // to "bc" and "bd" then matches at index 3. starT only grows, so the loop ends.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Wildcards left over match an empty run, so "ab*" accepts "ab".
    while (p < pattern.size() && isWild(pattern[p]))
        ++p;
    return p == pattern.size();
}

std::optional<QDate> RowFilter::dateOf(const QVariant &cell)
{
    if (cell.isNull())
        return std::nullopt;
    const int id = cell.metaType().id();
    if (id == QMetaType::QDate)
        return cell.toDate();
    if (id == QMetaType::QDateTime)
        return cell.toDateTime().date();
    const QString *text = textOf(cell);
    if (!text)
        return std::nullopt;
    // "yyyy-mm-dd" or "yyyy/m/d", optionally followed by a time after a blank or "T".
    int parts[3] = {0, 0, 0};
    int part = 0, digits = 0;
    for (const QChar c : QStringView(*text).trimmed()) {
        // isDigit() also accepts digits of other scripts; the limit keeps the subtraction below
        // within 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            // Four digits for each part also keep the int from overflowing.
            if (++digits > 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else if ((c == u'-' || c == u'/') && digits > 0 && part < 2) {
            ++part;
            digits = 0;
        } else if ((c == u' ' || c == u'T') && part == 2) {
            // Whatever follows the day is not examined.
            break;
        } else {
            return std::nullopt;
        }
    }
    // Rejects texts that stop early, such as "2024-3" (part is 1) or "2024-3-" (no day digits).
    if (part != 2 || digits == 0)
        return std::nullopt;
    // The order is fixed as year, month, day: "5/3/2024" would need day 2024 and is refused here,
    // as is "2023-2-30".
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool RowFilter::matches(const Condition &condition, const QVariant &cell)
{
    switch (condition.op) {
    case Condition::Equals:
        return valuesEqual(cell, condition.value);
    case Condition::OnOrAfter: {
        const auto date = dateOf(cell);
        return date && *date >= condition.date;
    }
    case Condition::Like:
        // Needed here because the text form of a Null is empty, which the pattern "*" would match;
        // the other operations check for Null in their helpers.
        if (cell.isNull())
            return false;
        if (condition.match == Match::Literal) {
            if (const QString *text = textOf(cell))
                return *text == condition.text;
            return cellText(cell) == condition.text;
        }
        if (const QString *text = textOf(cell))
            return matchesPattern(*text, condition.text);
        return matchesPattern(cellText(cell), condition.text);
    }
    return false;
}

// Only the address of the condition is kept, so it must outlive this object and stay in place;
// adding to the filter's list may move its conditions and leave the pointer dangling. Doubles,
// dates, patterns and Null values stay General.
RowFilter::Prepared::Prepared(const Condition &condition)
    : m_condition(&condition)
{
    const QVariant &value = condition.value;
    if (condition.op == Condition::Equals && !value.isNull()) {
        if (const QString *text = textOf(value)) {
            m_kind = Kind::Text;
            m_text = *text;
        } else if (isIntegral(value)) {
            m_kind = Kind::Integer;
            m_integer = value.toLongLong();
        }
    } else if (condition.op == Condition::Like && condition.match == Match::Literal) {
        m_kind = Kind::Text;
        m_text = condition.text;
    }
}

bool RowFilter::Prepared::matches(const QVariant &cell) const
{
    const QMetaType type = cell.metaType();
    if (m_kind == Kind::Text && type == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(cell.constData()) == m_text;
    // The cast needs exactly this stored type, so an int cell takes the general path below, as
    // does a text "3" against the whole number 3.
    if (m_kind == Kind::Integer && type == QMetaType::fromType<qlonglong>())
        return *static_cast<const qlonglong *>(cell.constData()) == m_integer;
    return RowFilter::matches(*m_condition, cell);
}
