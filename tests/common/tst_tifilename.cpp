/*
 * Pins tiFileName, which turns a question's value into 20 characters of TiNameAlphabet followed by
 * the value's suffix, and the two helpers that split off a sub-folder. The tests go from the shape
 * of a name, through values that must share or not share one, to literal names that have to stay.
 * A name depends on the value alone, whichever marker it has and whatever was named before.
 */
#include "common/tifilename.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Also true for empty text, which is why shape compares the length before it calls this.
bool madeOfAlphabet(const QString &text)
{
    for (const QChar c : text) {
        if (!TiNameAlphabet.contains(c))
            return false;
    }
    return true;
}

} // namespace

class tst_TiFileName : public QObject
{
    Q_OBJECT

private slots:
    void alphabet()
    {
        QCOMPARE(TiNameAlphabet.size(), 36);
        // A set drops duplicates, so 36 here means that no character occurs twice. The allowed
        // list below has 37, so exactly one of them is unused.
        QCOMPARE(QSet<QChar>(TiNameAlphabet.begin(), TiNameAlphabet.end()).size(), 36);
        const QString allowed = u"0123456789abcdefghijklmnopqrstuvwxyz-"_s;
        for (const QChar c : TiNameAlphabet)
            QVERIFY(allowed.contains(c));
    }

    void shape_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("marker only") << u"#"_s << QString();
        QTest::newRow("plain") << u"#abc123"_s << QString();
        QTest::newRow("Chinese") << u"#第一章选择题"_s << QString();
        QTest::newRow("upper case") << u"#ABCDEFG"_s << QString();
        QTest::newRow("symbols") << u"#a b.c_d!"_s << QString();
        // The base has 30 characters, yet the name keeps its fixed 20.
        QTest::newRow("longer than 20") << u"#abcdefghijklmnopqrstuvwxyz0123"_s << QString();
        QTest::newRow("suffix") << u"#q17~2"_s << u"~2"_s;
        QTest::newRow("suffix only") << u"#~abc"_s << u"~abc"_s;
        // The suffix begins at the first tilde; later ones belong to it.
        QTest::newRow("second tilde in suffix") << u"@q~1~2"_s << u"~1~2"_s;
        QTest::newRow("Chinese suffix") << u"#题~答案"_s << u"~答案"_s;
        QTest::newRow("no marker") << u"q17"_s << QString();
        // The emoji takes two UTF-16 units and has no GBK code, but the name must still have 20
        // characters from the alphabet.
        QTest::newRow("character outside GBK") << u"#a😀b"_s << QString();
    }
    void shape()
    {
        QFETCH(QString, value);
        QFETCH(QString, suffix);
        const QString name = tiFileName(value);
        // Sizes count UTF-16 units: with the suffix "~答案" the name has 20 + 3 = 23.
        QCOMPARE(name.size(), 20 + suffix.size());
        QVERIFY2(madeOfAlphabet(name.left(20)), qUtf8Printable(name));
        QCOMPARE(name.mid(20), suffix);
    }

    void sameName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("markers") << u"#abc~1"_s << u"@abc~1"_s;
        QTest::newRow("Chinese with markers") << u"#题目"_s << u"@题目"_s;
        QTest::newRow("no marker is the bare value") << u"#abc"_s << u"abc"_s;
        QTest::newRow("two markers lose only the first") << u"##abc"_s << u"@#abc"_s;
        // The folder is removed by tiNameValue before the name is made; tiFileName itself gets
        // "#abc~1" on both sides.
        QTest::newRow("sub-folder is not part of the name")
            << tiNameValue(u"#0000012\\abc~1"_s) << u"#abc~1"_s;
    }
    void sameName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QCOMPARE(tiFileName(a), tiFileName(b));
    }

    void differentName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // One marker is removed, so the bases are "#abc" and "abc".
        QTest::newRow("second marker is kept") << u"##abc"_s << u"#abc"_s;
        QTest::newRow("one character") << u"#abc"_s << u"#abd"_s;
        QTest::newRow("case matters") << u"#abc"_s << u"#Abc"_s;
        // Both bases have the same characters, so a name made from their sum alone would be equal;
        // their positions must count too.
        QTest::newRow("same sum, other order") << u"#abc"_s << u"#cba"_s;
    }
    void differentName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(tiFileName(a) != tiFileName(b));
    }

    void suffixTakesPartInShortNames()
    {
        // The base sums are equal, but the suffix's characters fill positions 4 and 5, where a
        // value without suffix reads the first alphabet character.
        const QString one = tiFileName(u"#abc~1"_s);
        const QString two = tiFileName(u"#abc~2"_s);
        // Position 4 is the tilde in both values, so the names can differ only from position 5 on,
        // where the digits 1 and 2 stand.
        QCOMPARE(one.left(4), two.left(4));
        QVERIFY(one.left(20) != two.left(20));
        QCOMPARE(one.left(3), tiFileName(u"#abc"_s).left(3));
        QVERIFY(one.left(20) != tiFileName(u"#abc"_s));
    }

    void dependsOnlyOnTheValue()
    {
        const QString first = tiFileName(u"#q0042"_s);
        // These results are dropped: the calls are there to disturb any state that might be kept
        // between names.
        tiFileName(u"#题目"_s);
        tiFileName(QString());
        QCOMPARE(tiFileName(u"#q0042"_s), first);
    }

    void storedNamesStayTheSame_data()
    {
        // Names of documents already in banks and on stations: these must never change.
        QTest::addColumn<QString>("value");
        // The names are written out, so a change to the alphabet or the calculation fails here
        // even if shape and uniqueness still hold.
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString() << u"x-rei03ncxj3ath15k82"_s;
        QTest::newRow("plain") << u"#abc"_s << u"qecnj439baddlufm8i67"_s;
        QTest::newRow("Chinese") << u"#题目一"_s << u"h5t6l9yryeufknj1dgdj"_s;
        QTest::newRow("suffix") << u"#2024-0017~1"_s << u"qdlpwf3npgr5jrwrwddv~1"_s;
        QTest::newRow("encrypted, mixed case") << u"@Ab9~x"_s << u"06uu7d5v4shy6ab8st09~x"_s;
    }
    void storedNamesStayTheSame()
    {
        QFETCH(QString, value);
        QFETCH(QString, name);
        QCOMPARE(tiFileName(value), name);
    }

    void valueParts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("nameValue");
        QTest::addColumn<QString>("subFolder");
        QTest::newRow("no sub-folder") << u"#abc~1"_s << u"#abc~1"_s << QString();
        QTest::newRow("sub-folder") << u"#0000012\\abc~1"_s << u"#abc~1"_s << u"0000012"_s;
        // The folder has six characters, so the seventh one taken is the backslash itself.
        // tiSubFolder goes by the count, while the name value starts after the backslash.
        QTest::newRow("sub-folder of any 7 characters")
            << u"@第一章第一节\\题"_s << u"@题"_s << u"第一章第一节\\"_s;
        // The cut is at the first backslash; a later one stays in the name value.
        QTest::newRow("second backslash stays")
            << u"#0000012\\a\\b"_s << u"#a\\b"_s << u"0000012"_s;
    }
    void valueParts()
    {
        QFETCH(QString, value);
        QFETCH(QString, nameValue);
        QFETCH(QString, subFolder);
        QCOMPARE(tiNameValue(value), nameValue);
        QCOMPARE(tiSubFolder(value), subFolder);
    }
};

QTEST_GUILESS_MAIN(tst_TiFileName)
#include "tst_tifilename.moc"
