#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// Conditions on the rows of an in-memory recordset, all of which must hold. Every condition
// compares the row's value with a value as data: quotes, wildcard characters or anything else
// inside a name never change what a condition means. Only a pattern condition that the caller
// marks as a pattern treats "*" and "%" as "any run of characters". A Null value in a row passes
// no condition. Texts are compared exactly (letter case counts).
class RowFilter
{
public:
    enum class Match { Literal, Pattern };

    struct Condition
    {
        enum Op { Equals, OnOrAfter, Like };
        Op op = Equals;
        QString column;
        QVariant value; // Equals
        QDate date;     // OnOrAfter
        QString text;   // Like
        Match match = Match::Literal;
    };

    // The row's value equals value: numbers as numbers (3 = 3.0 = "3"), texts as whole texts.
    RowFilter &equals(const QString &column, const QVariant &value);
    // The row's date (time of day ignored) is date or later.
    RowFilter &onOrAfter(const QString &column, const QDate &date);
    // The row's text matches text: in full when literal; with "*" and "%" as wildcards when the
    // caller says it is a pattern (a pattern without wildcards must match in full as well).
    RowFilter &like(const QString &column, const QString &text, Match match = Match::Literal);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    const QList<Condition> &conditions() const { return m_conditions; }

    // A condition made ready for testing many cells: what its value is worked out once, and the
    // usual cells (texts against a text, whole numbers against a whole number) are compared
    // directly. Matches exactly as matches() does. Holds a reference to the condition.
    class Prepared
    {
    public:
        explicit Prepared(const Condition &condition);
        bool matches(const QVariant &cell) const;

    private:
        enum class Kind { General, Text, Integer };
        const Condition *m_condition;
        Kind m_kind = Kind::General;
        QString m_text;
        qlonglong m_integer = 0;
    };

    static bool valuesEqual(const QVariant &cell, const QVariant &value);
    static bool matchesPattern(QStringView text, QStringView pattern);
    static std::optional<QDate> dateOf(const QVariant &cell);
    static bool matches(const Condition &condition, const QVariant &cell);

private:
    QList<Condition> m_conditions;
};
