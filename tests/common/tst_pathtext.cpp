/*
 * Pins two path helpers that know only the backslash as separator: fixPath makes a folder path end
 * in one, and pathFolder cuts a path after its last one. fixPath gives two results, the returned
 * path and its argument trimmed in place, so its table has a column for each. The test slots call
 * the helpers with a leading :: because the slots' own names hide them.
 */
#include "common/pathtext.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_PathText : public QObject
{
    Q_OBJECT

private slots:
    void fixPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("trimmed");

        const QString nul(QChar(u'\0'));
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("one character") << u"C"_s << QString() << u"C"_s;
        QTest::newRow("blanks only") << u"    "_s << QString() << QString();
        QTest::newRow("one character in blanks") << u"  C  "_s << QString() << u"C"_s;
        QTest::newRow("drive") << u"C:"_s << u"C:\\"_s << u"C:"_s;
        QTest::newRow("appends backslash") << u"D:\\bank"_s << u"D:\\bank\\"_s << u"D:\\bank"_s;
        QTest::newRow("already ends in backslash")
            << u"D:\\bank\\"_s << u"D:\\bank\\"_s << u"D:\\bank\\"_s;
        QTest::newRow("trimmed first") << u"  D:\\bank  "_s << u"D:\\bank\\"_s << u"D:\\bank"_s;
        QTest::newRow("trailing NUL")
            << (u"D:\\bank"_s + nul) << u"D:\\bank\\"_s << (u"D:\\bank"_s + nul);
        // One trailing NUL is dropped and the backslash goes after what is left, here the other
        // NUL. The argument keeps both, since only blanks are trimmed from it.
        QTest::newRow("two trailing NULs lose one")
            << (u"D:\\bank"_s + nul + nul) << (u"D:\\bank"_s + nul + u"\\"_s)
            << (u"D:\\bank"_s + nul + nul);
        QTest::newRow("NUL after backslash")
            << (u"D:\\bank\\"_s + nul) << u"D:\\bank\\"_s << (u"D:\\bank\\"_s + nul);
        // The NUL counts towards the length: "C" alone returns an empty path, but these two
        // characters pass and return "C\".
        QTest::newRow("one character and NUL") << (u"C"_s + nul) << u"C\\"_s << (u"C"_s + nul);
        QTest::newRow("tab is not a blank") << u"\tabc"_s << u"\tabc\\"_s << u"\tabc"_s;
        QTest::newRow("Chinese folder") << u" 题库 "_s << u"题库\\"_s << u"题库"_s;
    }
    void fixPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QFETCH(QString, trimmed);
        QCOMPARE(::fixPath(path), expected);
        // Must follow the call, which changes path itself: "  C  " becomes "C" although the
        // returned path is empty.
        QCOMPARE(path, trimmed);
    }

    void pathFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        // The rows of zero, one and two characters get a backslash appended; the longer ones are
        // cut after their last backslash and give an empty string if they have none.
        QTest::newRow("empty") << QString() << u"\\"_s;
        QTest::newRow("drive") << u"C:"_s << u"C:\\"_s;
        QTest::newRow("one character") << u"a"_s << u"a\\"_s;
        QTest::newRow("file in folder") << u"D:\\bank\\obqbpro.mdb"_s << u"D:\\bank\\"_s;
        QTest::newRow("nested") << u"D:\\a\\b\\c.txt"_s << u"D:\\a\\b\\"_s;
        QTest::newRow("no backslash") << u"obqbpro.mdb"_s << QString();
        QTest::newRow("forward slash is no separator") << u"/srv/bank/x.mdb"_s << QString();
        QTest::newRow("ends in backslash") << u"D:\\bank\\"_s << u"D:\\bank\\"_s;
        QTest::newRow("three characters") << u"C:\\"_s << u"C:\\"_s;
    }
    void pathFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(::pathFolder(path), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PathText)
#include "tst_pathtext.moc"
