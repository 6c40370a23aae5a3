/*
 * Checks how one stored question value leads to three places: the line that names its document in
 * a transfer, the document's path in the bank and its path on the station. A value has an optional
 * marker, # or @, an optional sub-folder closed by a backslash, and a base name that may carry a
 * suffix from a tilde on. The bank path is the bank folder plus the transfer line, sub-folder
 * included, while the station path leaves the sub-folder out.
 */
#include "common/questionplaces.h"
#include "common/tifilename.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_QuestionPlaces : public QObject
{
    Q_OBJECT

private slots:
    void places_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("station");
        // The expected names come from tiFileName itself, so this table checks only how paths are
        // put together, not the names.
        const QString plain = tiFileName(u"#第一章题目1"_s);
        const QString suffixed = tiFileName(u"#abc~2"_s);
        QTest::newRow("flat") << u"#第一章题目1"_s << plain + u".doc"_s
                              << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + plain + u".doc"_s;
        QTest::newRow("sub-folder")
            << u"#chap001\\第一章题目1"_s << u"chap001\\"_s + plain + u".doc"_s
            << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + plain + u".doc"_s;
        QTest::newRow("suffix") << u"#abc~2"_s << suffixed + u".doc"_s
                                << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + suffixed
                                       + u".doc"_s;
        // The name is the one made from the # value: the marker takes no part in it.
        QTest::newRow("encrypted")
            << u"@第一章题目1"_s << plain + u".doc"_s
            << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + plain + u".doc"_s;
        // The sub-folder is the 7 characters after the marker, whatever they are.
        QTest::newRow("short folder")
            << u"#ab\\第一章题目1"_s << u"ab\\第一章题\\"_s + plain + u".doc"_s
            << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + plain + u".doc"_s;
        // A base name beginning with a marker character loses only the marker, on both sides.
        QTest::newRow("double marker")
            << u"##abc"_s << tiFileName(u"##abc"_s) + u".doc"_s
            << u"C:\\testee\\datalist\\2024001_TKDATA\\"_s + tiFileName(u"##abc"_s) + u".doc"_s;
        // Without a marker the station path has no 2024001_TKDATA folder and uses the value as it
        // is, while the transfer line still uses the generated name.
        QTest::newRow("no marker")
            << u"abc"_s << tiFileName(u"abc"_s) + u".doc"_s << u"C:\\testee\\datalist\\abc.doc"_s;
        QTest::newRow("empty") << QString() << tiFileName(QString()) + u".doc"_s << QString();
    }

    void places()
    {
        QFETCH(QString, value);
        QFETCH(QString, line);
        QFETCH(QString, station);
        QCOMPARE(questionplaces::transferLine(value), line);
        // The folder is passed with its closing backslash, and its mixed separators come back
        // unchanged.
        QCOMPARE(questionplaces::bankDocument(u"/srv/bank\\"_s, value),
                 u"/srv/bank\\tkdata\\"_s + line);
        QCOMPARE(questionplaces::stationDocument(u"C:\\testee\\datalist\\"_s, u"2024001"_s, value),
                 station);
    }

    void sameNameWithAndWithoutFolder()
    {
        const QString flat = questionplaces::transferLine(u"#题目~1"_s);
        const QString nested = questionplaces::transferLine(u"#chap001\\题目~1"_s);
        QCOMPARE(nested, u"chap001\\"_s + flat);
        QVERIFY(flat.endsWith(u"~1.doc"_s));
        // Twenty generated characters plus the six of "~1.doc".
        QCOMPARE(flat.size(), 20 + 6);
    }

    void markers()
    {
        QVERIFY(questionplaces::isEncrypted(u"@x"_s));
        // Only the first character is a marker, so an @ in second place does not count.
        QVERIFY(!questionplaces::isEncrypted(u"#@x"_s));
        QVERIFY(questionplaces::hasMarker(u"#x"_s));
        QVERIFY(!questionplaces::hasMarker(u"x#"_s));
    }
};

QTEST_GUILESS_MAIN(tst_QuestionPlaces)
#include "tst_questionplaces.moc"
