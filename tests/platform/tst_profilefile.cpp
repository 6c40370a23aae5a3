/*
 * Reads and writes single entries of an INI file and checks the result down to the byte. The
 * reading tests put raw bytes on disk and ask getProfileString() for a value; the writing tests
 * call writeProfileString() and compare the whole file, so that a change outside the wanted entry
 * shows up. Text in the file is GBK. init() gives each run an empty folder, so client.ini does not
 * exist until a test or the code under test creates it.
 */
#include "platform/profilefile.h"

#include "common/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_ProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // The programs name the file as their folder, "\" and the file name.
        m_ini = m_dir->path() + u"\\client.ini"_s;
        // The same file as m_ini in the form QFile understands. The helpers use this one, so the
        // test's own reads and writes do not depend on path translation.
        m_native = m_dir->path() + u"/client.ini"_s;
    }

    // The test passes "dflt" as the default, which lets a row tell an entry that is missing from
    // one that is present but empty.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray ini = "; station settings\r\n"
                               "[Client]\r\n"
                               "ClientID=B07\r\n"
                               "  ServerIP =  192.168.1.10  \r\n"
                               "Empty=\r\n"
                               "Quoted=\" two words \"\r\n"
                               "; ClientName=commented\r\n"
                               "[Other]\r\n"
                               "ClientName=elsewhere\r\n";
        QTest::newRow("plain") << ini << u"Client"_s << u"ClientID"_s << u"B07"_s;
        QTest::newRow("names ignore case") << ini << u"CLIENT"_s << u"clientid"_s << u"B07"_s;
        QTest::newRow("blanks around") << ini << u"Client"_s << u"ServerIP"_s << u"192.168.1.10"_s;
        // The entry exists, so its empty value wins over the default.
        QTest::newRow("present but empty") << ini << u"Client"_s << u"Empty"_s << QString();
        // Blanks around a value are trimmed, but those inside the quotes belong to it and survive
        // when the quotes go.
        QTest::newRow("quotes removed") << ini << u"Client"_s << u"Quoted"_s << u" two words "_s;
        // In [Client] the name occurs just in a comment, and the real entry is in [Other]. Finding
        // either one would be wrong, so the default must come back.
        QTest::newRow("comment is no key") << ini << u"Client"_s << u"ClientName"_s << u"dflt"_s;
        QTest::newRow("key of another section")
            << ini << u"Other"_s << u"ClientName"_s << u"elsewhere"_s;
        QTest::newRow("missing section") << ini << u"Server"_s << u"ClientID"_s << u"dflt"_s;
        QTest::newRow("LF line ends")
            << QByteArray("[client]\nclientid=C01\n") << u"Client"_s << u"ClientID"_s << u"C01"_s;
        // The content also ends without a line end, and its last line must still be read.
        QTest::newRow("blanks in brackets")
            << QByteArray("[ Client ]\r\nClientID=D02") << u"Client"_s << u"ClientID"_s << u"D02"_s;
        QTest::newRow("GBK value") << QByteArray("[Client]\r\nRoom=") + gbk::encode(u"考场一"_s)
                                   << u"Client"_s << u"Room"_s << u"考场一"_s;
        // 0x81 opens a two-byte GBK character, but the CR after it cannot be the second byte. The
        // bad line must not swallow the line end or hide the entry that follows.
        QTest::newRow("bytes that are not GBK")
            << QByteArray("[Client]\r\nBad=\x81\r\nClientID=E05\r\n") << u"Client"_s
            << u"ClientID"_s << u"E05"_s;
        // The names differ only in case and count as the same key; the first one in the file is
        // used.
        QTest::newRow("first of two entries")
            << QByteArray("[Client]\r\nA=1\r\na=2\r\n") << u"Client"_s << u"A"_s << u"1"_s;
    }

    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeBytes(content);
        QCOMPARE(getProfileString(m_ini, section, key, u"dflt"_s), expected);
    }

    void missingFileGivesDefaultAndIsCreatedOnWrite()
    {
        QCOMPARE(getProfileString(m_ini, u"Client"_s, u"ClientID"_s, QString()), QString());
        // Reading must not leave an empty file behind.
        QVERIFY(!QFile::exists(m_native));
        QVERIFY(writeProfileString(m_ini, u"Client"_s, u"ClientID"_s, u"A01"_s));
        QCOMPARE(readBytes(), QByteArray("[Client]\r\nClientID=A01\r\n"));
        QCOMPARE(getProfileString(m_ini, u"client"_s, u"CLIENTID"_s, QString()), u"A01"_s);
    }

    void writeKeepsEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Mixed line ends, bytes that are not valid GBK and a GBK name make up the content.
        // Decoding the whole file and encoding it again would damage some of this, so the
        // comparison proves that the other lines are copied as bytes.
        const QByteArray ini = "; written by hand\r\n"
                               "[Client]\r\n"
                               "ServerIP=10.0.0.1\r\n"
                               "ClientID = A07\r\n"
                               "\r\n"
                               "[Notes]\n" // a line end of another editor stays as it was
                               "Bad=\x81\xff\r\n"
                               "Name="
                               + gbk::encode(u"张三"_s) + "\r\n";
        // The caller writes "serverIP", but the line keeps "ServerIP" as it was in the file.
        QByteArray replaced = ini;
        replaced.replace("ServerIP=10.0.0.1", "ServerIP=192.168.0.5");
        QTest::newRow("replace keeps the stored spelling")
            << ini << u"client"_s << u"serverIP"_s << u"192.168.0.5"_s << replaced;

        // The line is kept up to and including "=", so the blank before it stays; the blank after
        // it goes together with the old value.
        QByteArray blanks = ini;
        blanks.replace("ClientID = A07", "ClientID =B01");
        QTest::newRow("replace after blanks")
            << ini << u"Client"_s << u"clientid"_s << u"B01"_s << blanks;

        // The new line goes right after ClientID and before the blank line, which goes on
        // separating the sections.
        QByteArray added = ini;
        added.replace("ClientID = A07\r\n", "ClientID = A07\r\nRoom=3\r\n");
        QTest::newRow("new key after the section's last entry")
            << ini << u"Client"_s << u"Room"_s << u"3"_s << added;

        QTest::newRow("new section at the end")
            << ini << u"Window"_s << u"Left"_s << u"1200"_s << ini + "[Window]\r\nLeft=1200\r\n";

        QTest::newRow("last line without line end")
            << QByteArray("[Client]\r\nClientID=A01") << u"Client"_s << u"ServerIP"_s
            << u"1.2.3.4"_s << QByteArray("[Client]\r\nClientID=A01\r\nServerIP=1.2.3.4\r\n");

        QTest::newRow("Chinese value in GBK")
            << QByteArray("[Client]\r\n") << u"Client"_s << u"Room"_s << u"考场一"_s
            << QByteArray("[Client]\r\nRoom=") + gbk::encode(u"考场一"_s) + "\r\n";

        // CR and LF each become a blank, hence the two blanks in the result. Written as they are,
        // they would begin a new line and turn "[Evil]" into a section of its own.
        QTest::newRow("value stays one line")
            << QByteArray() << u"Client"_s << u"ServerIP"_s << u"1.2.3.4\r\n[Evil]"_s
            << QByteArray("[Client]\r\nServerIP=1.2.3.4  [Evil]\r\n");

        // An empty value keeps the entry with nothing after "="; it does not delete the line.
        QTest::newRow("empty value")
            << QByteArray("[Client]\r\nServerIP=1.2.3.4\r\n") << u"Client"_s << u"ServerIP"_s
            << QString() << QByteArray("[Client]\r\nServerIP=\r\n");
    }

    void writeKeepsEverythingElse()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // Empty content means that there is no file at all, so such a row also covers creating it.
        if (!before.isEmpty())
            writeBytes(before);
        QVERIFY(writeProfileString(m_ini, section, key, value));
        QCOMPARE(readBytes(), after);
    }

    void longValuesAreCutOnRead()
    {
        const QString value = QString(300, u'x');
        QVERIFY(writeProfileString(m_ini, u"Client"_s, u"ServerIP"_s, value));
        // The file keeps the whole value; reading gives the first 255 characters.
        QVERIFY(readBytes().contains(value.toLatin1()));
        QCOMPARE(getProfileString(m_ini, u"Client"_s, u"ServerIP"_s, QString()), QString(255, u'x'));
        // Each of these characters takes two bytes in GBK, so the file holds 512 bytes for them.
        // Getting 255 characters back shows that the limit counts characters and not bytes.
        const QString chinese = QString(256, QChar(0x8003));
        QVERIFY(writeProfileString(m_ini, u"Client"_s, u"Room"_s, chinese));
        QCOMPARE(getProfileString(m_ini, u"Client"_s, u"Room"_s, QString()), chinese.left(255));
    }

    void fileNameIgnoresCase()
    {
        writeBytes("[Client]\r\nClientID=A05\r\n");
        const QString upper = m_dir->path() + u"\\CLIENT.INI"_s;
        QCOMPARE(getProfileString(upper, u"Client"_s, u"ClientID"_s, QString()), u"A05"_s);
        QVERIFY(writeProfileString(upper, u"Client"_s, u"ClientID"_s, u"A06"_s));
        QCOMPARE(readBytes(), QByteArray("[Client]\r\nClientID=A06\r\n"));
        // The write must go to the existing client.ini; a second file in capitals would split the
        // settings in two.
        QVERIFY(!QFile::exists(m_dir->path() + u"/CLIENT.INI"_s));
    }

    void badNamesAndPlacesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");

        // A section name of blanks is empty once trimmed.
        QTest::newRow("empty section") << u"client.ini"_s << u" "_s << u"ClientID"_s;
        QTest::newRow("bracket in section") << u"client.ini"_s << u"a]b"_s << u"ClientID"_s;
        QTest::newRow("empty key") << u"client.ini"_s << u"Client"_s << QString();
        // Written out, "a=b=v" would read back as key "a" with the value "b=v".
        QTest::newRow("equals in key") << u"client.ini"_s << u"Client"_s << u"a=b"_s;
        // A line that starts with ";" is a comment, so the entry could never be read again.
        QTest::newRow("comment key") << u"client.ini"_s << u"Client"_s << u";x"_s;
        QTest::newRow("newline in key") << u"client.ini"_s << u"Client"_s << u"a\nb"_s;
        // The folder is not created for the caller; the write fails.
        QTest::newRow("missing folder") << u"nothere\\client.ini"_s << u"Client"_s << u"ClientID"_s;
    }

    void badNamesAndPlacesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        writeBytes("[Client]\r\nClientID=A01\r\n");
        QVERIFY(!writeProfileString(m_dir->path() + u'\\' + file, section, key, u"v"_s));
        // A refused write leaves the file exactly as it was, with no half-added section or key.
        QCOMPARE(readBytes(), QByteArray("[Client]\r\nClientID=A01\r\n"));
    }

private:
    void writeBytes(const QByteArray &bytes)
    {
        QFile file(m_native);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Gives a marker text when the file cannot be opened, so the comparison in the test fails with
    // a readable value. QVERIFY is no option here, because it returns without a value.
    QByteArray readBytes()
    {
        QFile file(m_native);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    std::optional<QTemporaryDir> m_dir;
    QString m_ini;
    QString m_native;
};

QTEST_GUILESS_MAIN(tst_ProfileFile)
#include "tst_profilefile.moc"
