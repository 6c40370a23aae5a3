/*
 * Checks that SettingsStore keeps named values per program and section in an ini file, and that
 * the file stays readable and editable by hand. Each test gets an empty root folder from init(),
 * so no value leaks from one test to the next. Some tests write through the store and read back
 * through a new object; others write the file themselves or inspect its raw lines. Together they
 * fix the file format in both directions, so a change to reading usually needs a matching change
 * to writing.
 */
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The root folder
    // is a static setting, so it has to be set before a test constructs its first store.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        SettingsStore::setRootFolder(m_dir->path());
    }

    void keysAndSectionsIgnoreCase()
    {
        SettingsStore store(u"invigil"_s);
        // Nothing has been saved yet, so the default passed as third argument comes back.
        QCOMPARE(store.getSetting(u"setting"_s, u"mdbpath"_s, u"none"_s), u"none"_s);
        store.saveSetting(u"setting"_s, u"MdbPath"_s, u"/srv/bank/"_s);
        QCOMPARE(store.getSetting(u"Setting"_s, u"mdbpath"_s), u"/srv/bank/"_s);

        // A write under another spelling replaces the value instead of adding a second one.
        store.saveSetting(u"SETTING"_s, u"mdbPATH"_s, u"/srv/other/"_s);
        QCOMPARE(store.getSetting(u"setting"_s, u"MdbPath"_s), u"/srv/other/"_s);
        store.deleteSetting(u"setting"_s, u"MDBPATH"_s);
        QCOMPARE(store.getSetting(u"setting"_s, u"mdbpath"_s, u"gone"_s), u"gone"_s);
    }

    void programsHaveSeparateStores()
    {
        SettingsStore server(u"invigil"_s);
        SettingsStore client(u"testee"_s);
        server.saveSetting(u"setting"_s, u"TestLeft"_s, u"100"_s);
        // Without a default, a missing value reads as an empty string.
        QCOMPARE(client.getSetting(u"setting"_s, u"TestLeft"_s), QString());
        // Values survive a new store object: they are on disk.
        QCOMPARE(SettingsStore(u"invigil"_s).getSetting(u"setting"_s, u"testleft"_s), u"100"_s);
    }

    void chineseValues()
    {
        SettingsStore store(u"invigil"_s);
        store.saveSetting(u"setting"_s, u"mdbpath"_s, u"/srv/题库/"_s);
        QCOMPARE(store.getSetting(u"setting"_s, u"mdbpath"_s), u"/srv/题库/"_s);
    }

    // The bank password is only ever set by hand in the store file, and the demo writes the bank
    // folder there too: what stands after "=" is the value, whatever characters it holds.
    void handWrittenValuesReadAsText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");

        QTest::newRow("comma") << QByteArray("mdbpassword=ab,cd") << u"ab,cd"_s;
        QTest::newRow("comma and blank") << QByteArray("mdbpassword=ab, cd") << u"ab, cd"_s;
        QTest::newRow("semicolon") << QByteArray("mdbpassword=x;y") << u"x;y"_s;
        QTest::newRow("hash") << QByteArray("mdbpassword=p#w") << u"p#w"_s;
        // QSettings would give this text a special meaning in an ini file; here it has to come
        // back unchanged.
        QTest::newRow("at sign first") << QByteArray("mdbpassword=@Invalid()") << u"@Invalid()"_s;
        // The file holds a backslash followed by the letter n, and both characters must survive:
        // no escape sequences are decoded.
        QTest::newRow("backslash") << QByteArray("mdbpassword=a\\nb") << u"a\\nb"_s;
        QTest::newRow("folder with final backslash")
            << QByteArray("mdbpassword=/srv/bank\\") << u"/srv/bank\\"_s;
        // Blanks around the key and the value are dropped. To keep them, the value has to stand in
        // double quotes, as in the next row, and the quotes are then removed.
        QTest::newRow("blanks around") << QByteArray("  mdbpassword =  zq9  ") << u"zq9"_s;
        QTest::newRow("quoted blanks") << QByteArray("mdbpassword=\" a b \"") << u" a b "_s;
        // The test adds "\n" after the line, so the file really contains CR LF here.
        QTest::newRow("CR LF line end") << QByteArray("mdbpassword=zq9\r") << u"zq9"_s;
        QTest::newRow("Chinese") << QByteArray("mdbpassword=\xe9\xa2\x98\xe5\xba\x93") << u"题库"_s;
        // The key is present with an empty value, so the result is empty and not the default
        // passed by the test.
        QTest::newRow("empty") << QByteArray("mdbpassword=") << QString();
    }

    void handWrittenValuesReadAsText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);

        // QFile does not create missing folders, so the folder must exist before the file is
        // opened.
        QVERIFY(QDir(m_dir->path()).mkpath(u"examsystem"_s));
        QFile file(m_dir->filePath(u"examsystem/invigil.ini"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The line before and the line after must stay values of their own.
        file.write("; settings of the exam server\n[Setting]\nMdbPath=/srv/x\n" + line
                   + "\nTestLeft=120\n\n[other]\nmdbpassword=not this one\n");
        // Closing flushes the buffered text to disk before the store reads it.
        file.close();

        SettingsStore store(u"invigil"_s);
        // The same key also stands under [other], so this fails if the reader ignores section
        // borders. It also matches "[Setting]" and the key in a different case.
        QCOMPARE(store.getSetting(u"setting"_s, u"MDBPASSWORD"_s, u"default"_s), value);
        QCOMPARE(store.getSetting(u"setting"_s, u"mdbpath"_s), u"/srv/x"_s);
        QCOMPARE(store.getSetting(u"setting"_s, u"testleft"_s), u"120"_s);
    }

    void writtenValuesReadBackAndStayPlain_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored"); // the line in the file

        QTest::newRow("folder") << u"/srv/bank\\"_s << QByteArray("MdbPath=/srv/bank\\");
        QTest::newRow("comma and semicolon") << u"a, b;c"_s << QByteArray("MdbPath=a, b;c");
        // A trailing blank would be trimmed on reading, so the writer puts quotes around such a
        // value.
        QTest::newRow("blank at the end") << u"/srv/x "_s << QByteArray("MdbPath=\"/srv/x \"");
        // A value that itself begins and ends with a quote gets a second pair; reading strips one
        // pair and leaves "q" with its own quotes. A lone quote, as in the next row, is no pair
        // and needs none.
        QTest::newRow("in quotes") << u"\"q\""_s << QByteArray("MdbPath=\"\"q\"\"");
        QTest::newRow("one quote") << u"\""_s << QByteArray("MdbPath=\"");
        // CR and LF each turn into one blank, so "a\r\nb" is stored with two blanks. A real line
        // break would split the entry into two lines.
        QTest::newRow("line break") << u"a\r\nb"_s << QByteArray("MdbPath=a  b");
        QTest::newRow("Chinese") << u"/srv/题库/"_s << u"MdbPath=/srv/题库/"_s.toUtf8();
    }

    void writtenValuesReadBackAndStayPlain()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);

        SettingsStore store(u"invigil"_s);
        store.saveSetting(u"setting"_s, u"MdbPath"_s, value);
        // A second save shows that writing another key leaves the first value as it was.
        store.saveSetting(u"setting"_s, u"TestTop"_s, u"300"_s);
        QString expected = value;
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        QCOMPARE(SettingsStore(u"invigil"_s).getSetting(u"setting"_s, u"mdbpath"_s), expected);
        QCOMPARE(SettingsStore(u"invigil"_s).getSetting(u"setting"_s, u"testtop"_s), u"300"_s);

        QFile file(m_dir->filePath(u"examsystem/invigil.ini"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting at line feeds makes contains() compare whole lines byte for byte, so extra
        // quoting or escaping would be noticed.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY2(lines.contains(stored), file.fileName().toUtf8());
        QVERIFY(lines.contains("[setting]"));
    }

private:
    // Optional, so that init() can replace it: emplace() destroys the previous QTemporaryDir,
    // which removes its folder.
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
