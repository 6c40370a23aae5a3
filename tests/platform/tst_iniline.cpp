/*
 * Checks how one line of an ini text is split into kind, name, value and position of the equals
 * sign, and how quotes are then taken off a value. Both steps run from tables and under two
 * syntaxes, which differ in the hash comment and in single quotes. Parsing leaves the quotes on,
 * so a reader has to call unquoted() on the value afterwards.
 */
#include "platform/iniline.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace QTest {
// QCOMPARE calls this to print both lines when they differ. The brackets make blanks at the ends
// of a name or value visible.
template<>
char *toString(const ini::Line &line)
{
    // Indexed by the number of the kind, so the names must stay in the order of the enum, with one
    // for each of its values.
    static const char *const kinds[] = {"Other", "Blank", "Comment", "Section", "Entry"};
    const QByteArray text = QByteArray(kinds[int(line.kind)]) + " name=[" + line.name.toUtf8()
                            + "] value=[" + line.value.toUtf8()
                            + "] equals=" + QByteArray::number(line.equals);
    // Qt Test frees the returned text with delete[], so it has to be a copy made by qstrdup(), not
    // a pointer into the local byte array.
    return qstrdup(text.constData());
}
} // namespace QTest

class tst_IniLine : public QObject
{
    Q_OBJECT

private slots:
    void parseLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("profile"); // the profile files' syntax, else the stores'
        QTest::addColumn<ini::Line>("expected");

        using ini::LineKind;
        const auto entry = [](const QString &name, const QString &value, qsizetype equals) {
            return ini::Line{LineKind::Entry, name, value, equals};
        };
        const auto section = [](const QString &name) {
            return ini::Line{LineKind::Section, name, {}, 0};
        };
        const ini::Line blank{LineKind::Blank, {}, {}, 0};
        const ini::Line comment{LineKind::Comment, {}, {}, 0};
        const ini::Line other{LineKind::Other, {}, {}, 0};

        QTest::newRow("entry") << u"ClientID=B07"_s << true << entry(u"ClientID"_s, u"B07"_s, 8);
        QTest::newRow("blanks around name and value")
            << u"  ServerIP =  10.0.0.1  "_s << true << entry(u"ServerIP"_s, u"10.0.0.1"_s, 11);
        QTest::newRow("split at the first equals")
            << u"a=b=c"_s << false << entry(u"a"_s, u"b=c"_s, 1);
        QTest::newRow("empty value") << u"Empty="_s << true << entry(u"Empty"_s, QString(), 5);
        // The sign is at index 0 here, the same number that lines without an entry carry. The
        // kind, not this number, tells whether there is an entry.
        QTest::newRow("empty name") << u"=x"_s << false << entry(QString(), u"x"_s, 0);
        QTest::newRow("quotes stay on")
            << u"Q=\" a \""_s << false << entry(u"Q"_s, u"\" a \""_s, 1);
        QTest::newRow("marks inside a value")
            << u"p=x;y#z,@\\"_s << false << entry(u"p"_s, u"x;y#z,@\\"_s, 1);
        QTest::newRow("Chinese") << u"Room=考场一"_s << true << entry(u"Room"_s, u"考场一"_s, 4);
        QTest::newRow("section") << u"[Client]"_s << true << section(u"Client"_s);
        QTest::newRow("blanks in and around brackets")
            << u"  [ Client ]  "_s << false << section(u"Client"_s);
        // What follows the closing bracket is dropped, even when it looks like an entry.
        QTest::newRow("text after the bracket") << u"[a]b=c"_s << true << section(u"a"_s);
        QTest::newRow("no closing bracket") << u"[Client"_s << true << section(u"Client"_s);
        QTest::newRow("empty section") << u"[]"_s << false << section(QString());
        QTest::newRow("blank") << u" \t "_s << true << blank;
        QTest::newRow("empty") << QString() << false << blank;
        QTest::newRow("semicolon comment") << u" ; a=b"_s << true << comment;
        QTest::newRow("hash comment in a store") << u"# a=b"_s << false << comment;
        // Profiles give the hash no meaning, so with an equals sign the line is an entry named "#
        // a"; without one, as in "#note", it is Other.
        QTest::newRow("hash is a name in a profile")
            << u"# a=b"_s << true << entry(u"# a"_s, u"b"_s, 3);
        QTest::newRow("no equals") << u"just words"_s << true << other;
        QTest::newRow("hash without equals in a profile") << u"#note"_s << true << other;
    }

    void parseLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, profile);
        QFETCH(ini::Line, expected);
        QCOMPARE(ini::parseLine(text, profile ? ini::ProfileSyntax : ini::StoreSyntax), expected);
    }

    void unquoted_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("store");   // read by a settings store
        QTest::addColumn<QString>("profile"); // read from a profile file

        QTest::newRow("plain") << u"abc"_s << u"abc"_s << u"abc"_s;
        QTest::newRow("double quotes") << u"\" a \""_s << u" a "_s << u" a "_s;
        // Single quotes are removed for a profile but belong to the value in a store.
        QTest::newRow("single quotes") << u"' a '"_s << u"' a '"_s << u" a "_s;
        QTest::newRow("only one pair") << u"\"\"q\"\""_s << u"\"q\""_s << u"\"q\""_s;
        QTest::newRow("mixed marks") << u"\"a'"_s << u"\"a'"_s << u"\"a'"_s;
        // A lone mark is both first and last character but no pair, so it stays under both
        // syntaxes.
        QTest::newRow("one quote") << u"\""_s << u"\""_s << u"\""_s;
        QTest::newRow("empty pair") << u"''"_s << u"''"_s << QString();
    }

    void unquoted()
    {
        QFETCH(QString, value);
        QFETCH(QString, store);
        QFETCH(QString, profile);
        QCOMPARE(ini::unquoted(value, ini::StoreSyntax), store);
        QCOMPARE(ini::unquoted(value, ini::ProfileSyntax), profile);
    }
};

// Plain text handling needs no window system, so the tests run with a QCoreApplication.
QTEST_GUILESS_MAIN(tst_IniLine)
#include "tst_iniline.moc"
