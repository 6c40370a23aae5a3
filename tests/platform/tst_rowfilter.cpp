/*
 * Checks how RowFilter decides whether a cell satisfies a condition: by equality, by wildcard
 * pattern, by literal text or by date. A test function with a `_data` twin runs once for each row
 * of its table and fetches the columns by name. Equality and literal text are checked both through
 * the static functions and through a Prepared condition, so the two routes have to agree. The
 * tests share no state and can run in any order.
 */
#include "platform/rowfilter.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_RowFilter : public QObject
{
    Q_OBJECT

private slots:
    // Two texts are compared character by character, while a number on either side makes the
    // comparison numeric. So "a " differs from "a", yet " 3" equals 3, because the leading blank
    // does not matter once the text is read as a number.
    void valuesEqual_data()
    {
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same text") << QVariant(u"力学"_s) << QVariant(u"力学"_s) << true;
        QTest::newRow("case counts") << QVariant(u"Motion"_s) << QVariant(u"motion"_s) << false;
        QTest::newRow("no trimming") << QVariant(u"a "_s) << QVariant(u"a"_s) << false;
        QTest::newRow("quote is a character")
            << QVariant(u"O'Brien"_s) << QVariant(u"O'Brien"_s) << true;
        QTest::newRow("doubled quote is two characters")
            << QVariant(u"O'Brien"_s) << QVariant(u"O''Brien"_s) << false;
        QTest::newRow("star is a character") << QVariant(u"abc"_s) << QVariant(u"a*"_s) << false;
        QTest::newRow("number and number") << QVariant(3LL) << QVariant(3) << true;
        QTest::newRow("number and real") << QVariant(3LL) << QVariant(3.0) << true;
        QTest::newRow("number and text") << QVariant(3LL) << QVariant(u"3"_s) << true;
        QTest::newRow("text and number") << QVariant(u" 3"_s) << QVariant(3) << true;
        QTest::newRow("other number") << QVariant(4LL) << QVariant(3) << false;
        // Text that is no number must not fall back to 0, or "x" would equal 0 here.
        QTest::newRow("not a number") << QVariant(u"x"_s) << QVariant(0) << false;
        // Null is not the same as empty text, whichever side it stands on.
        QTest::newRow("null cell") << QVariant() << QVariant(u""_s) << false;
        QTest::newRow("null value") << QVariant(u""_s) << QVariant() << false;
        QTest::newRow("whole numbers") << QVariant(0LL) << QVariant(0) << true;
        QTest::newRow("text against a whole number") << QVariant(u"0"_s) << QVariant(0) << true;
        QTest::newRow("real against a whole number") << QVariant(2.0) << QVariant(2) << true;
    }
    void valuesEqual()
    {
        QFETCH(QVariant, cell);
        QFETCH(QVariant, value);
        QFETCH(bool, equal);
        QCOMPARE(RowFilter::valuesEqual(cell, value), equal);
        // A condition prepared for many rows compares the same way.
        RowFilter filter;
        // The column name plays no part in the result, since matches() is handed the cell itself.
        filter.equals(u"c"_s, value);
        const RowFilter::Prepared prepared(filter.conditions().first());
        QCOMPARE(prepared.matches(cell), equal);
    }

    // `*` and `%` both stand for any run of characters, including none, while `_` and `?` stand
    // only for themselves. Without a wildcard the pattern has to cover the whole text. The doubled
    // backslash in these literals is a single character in the text.
    void patterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("no wildcard matches in full") << u"03-b"_s << u"03-b"_s << true;
        QTest::newRow("no wildcard, longer text") << u"03-b\\01-x"_s << u"03-b"_s << false;
        QTest::newRow("trailing star") << u"03-b\\01-x"_s << u"03-b*"_s << true;
        QTest::newRow("trailing percent") << u"03-b\\01-x"_s << u"03-b%"_s << true;
        QTest::newRow("leading and trailing") << u"03-b\\01-x"_s << u"*01*"_s << true;
        QTest::newRow("inner star") << u"03-b\\01-x"_s << u"03*x"_s << true;
        QTest::newRow("star matches nothing") << u"ab"_s << u"ab*"_s << true;
        QTest::newRow("mismatch after star") << u"abc"_s << u"*d"_s << false;
        // The first star has to grow from nothing to "X" before "b" fits, and the second does the
        // same before "c" fits.
        QTest::newRow("back-tracking") << u"aXbXc"_s << u"a*b*c"_s << true;
        QTest::newRow("underscore is literal") << u"ab"_s << u"a_"_s << false;
        QTest::newRow("question mark is literal") << u"ab"_s << u"a?"_s << false;
        QTest::newRow("quote is literal") << u"it's"_s << u"it's"_s << true;
        QTest::newRow("empty pattern") << u""_s << u""_s << true;
        // An empty pattern fits empty text only; it does not mean "no restriction".
        QTest::newRow("empty pattern, text") << u"a"_s << u""_s << false;
    }
    void patterns()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(RowFilter::matchesPattern(text, pattern), matches);
    }

    // like() keeps its text literal: the cell "03-b*" matches, but "03-b\01-x" does not, although
    // matchesPattern() accepts that same pair. A null cell fails the condition too.
    void literalLikeIgnoresWildcards()
    {
        RowFilter filter;
        filter.like(u"节"_s, u"03-b*"_s);
        const RowFilter::Condition &c = filter.conditions().constFirst();
        QVERIFY(RowFilter::matches(c, QVariant(u"03-b*"_s)));
        QVERIFY(!RowFilter::matches(c, QVariant(u"03-b\\01-x"_s)));
        QVERIFY(!RowFilter::matches(c, QVariant()));
        const RowFilter::Prepared prepared(c);
        QVERIFY(prepared.matches(QVariant(u"03-b*"_s)));
        QVERIFY(!prepared.matches(QVariant(u"03-b\\01-x"_s)));
        QVERIFY(!prepared.matches(QVariant()));
    }

    // An invalid QDate() in the second column means that no date is expected. A time after the day
    // is dropped, and an impossible day such as 30 February yields nothing instead of rolling over
    // into March.
    void dates_data()
    {
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QDate>("date");
        QTest::newRow("iso") << QVariant(u"2025-03-07"_s) << QDate(2025, 3, 7);
        QTest::newRow("with time") << QVariant(u"2025-03-07 23:59:59"_s) << QDate(2025, 3, 7);
        QTest::newRow("iso time") << QVariant(u"2025-03-07T08:00:00"_s) << QDate(2025, 3, 7);
        QTest::newRow("slashes") << QVariant(u"2025/3/7"_s) << QDate(2025, 3, 7);
        QTest::newRow("date value") << QVariant(QDate(2024, 2, 29)) << QDate(2024, 2, 29);
        QTest::newRow("no such day") << QVariant(u"2025-02-30"_s) << QDate();
        QTest::newRow("not a date") << QVariant(u"yesterday"_s) << QDate();
        QTest::newRow("two parts") << QVariant(u"2025-03"_s) << QDate();
        QTest::newRow("null") << QVariant() << QDate();
        // A plain number is not taken for a count of days.
        QTest::newRow("number") << QVariant(45000LL) << QDate();
    }
    void dates()
    {
        QFETCH(QVariant, cell);
        QFETCH(QDate, date);
        const auto parsed = RowFilter::dateOf(cell);
        // Comparing presence first covers the rows without a date; only then may the optional be
        // dereferenced.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    // The comparison works on calendar days. With the bound 2025-01-10, both midnight and 23:59:59
    // of that day pass, while 23:59:59 of the day before fails, and so does a null cell.
    void onOrAfterIncludesTheDay()
    {
        RowFilter filter;
        filter.onOrAfter(u"添加日期"_s, QDate(2025, 1, 10));
        const RowFilter::Condition &c = filter.conditions().constFirst();
        QVERIFY(RowFilter::matches(c, QVariant(u"2025-01-10 00:00:00"_s)));
        QVERIFY(RowFilter::matches(c, QVariant(u"2025-01-10 23:59:59"_s)));
        QVERIFY(RowFilter::matches(c, QVariant(u"2026-01-01"_s)));
        QVERIFY(!RowFilter::matches(c, QVariant(u"2025-01-09 23:59:59"_s)));
        QVERIFY(!RowFilter::matches(c, QVariant()));
    }
};

QTEST_GUILESS_MAIN(tst_RowFilter)
#include "tst_rowfilter.moc"
