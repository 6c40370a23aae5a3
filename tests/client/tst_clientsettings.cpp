/*
 * Checks how the client restores its window position and how it reads and writes client.ini. The
 * position test runs from a table: stored strings go in, a position in twips comes out. The ini
 * tests put exact bytes on disk, call the settings functions and compare the returned values and,
 * in most cases, the bytes left behind. A new temporary folder is set up before each test and each
 * table row, so nothing stored by one reaches the next.
 */
#include "client/clientsettings.h"
#include "common/gbk.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A screen of 1920 x 1080 pixels and the station's window width, in twips.
constexpr int kScreenWidth = 28800;
constexpr int kScreenHeight = 16200;
constexpr int kWindowWidth = 11595;

// Gives an empty array for a file that cannot be opened, so a missing client.ini shows up as a
// failed byte comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so the bytes given become the whole file. It is closed when f goes out of
// scope, before the settings functions read it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class tst_ClientSettings : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    QString appFolder() const { return m_dir->path() + u'\\'; }
    QString iniPath() const { return m_dir->filePath(u"client.ini"_s); }

private slots:
    void init()
    {
        // The folder has to exist first, because the settings root is a path inside it.
        m_dir.emplace();
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
    }
    void cleanup() { m_dir.reset(); }

    void startPosition_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("expectedLeft");
        QTest::addColumn<int>("expectedTop");

        QTest::newRow("kept") << u"3000"_s << u"2000"_s << 3000 << 2000;
        QTest::newRow("left 1") << u"1"_s << u"0"_s << 1 << 0;
        QTest::newRow("left just inside the screen") << u"28799"_s << u"15"_s << 28799 << 15;
        // A refused left resets both values, even with a valid top of 2000. Flush right would be
        // 28800 - 11595 = 17205; the default of 16005 lies 1200 twips left of that.
        QTest::newRow("left 0") << u"0"_s << u"2000"_s << 16005 << 0;
        QTest::newRow("left negative") << u"-300"_s << u"2000"_s << 16005 << 0;
        QTest::newRow("left not numeric") << u"abc"_s << u"2000"_s << 16005 << 0;
        QTest::newRow("left missing") << QString() << QString() << 16005 << 0;
        QTest::newRow("left at the screen width") << u"28800"_s << u"2000"_s << 16005 << 0;
        // A refused top falls back to 0 on its own and leaves left alone.
        QTest::newRow("top negative") << u"3000"_s << u"-1"_s << 3000 << 0;
        // The limits differ: a top equal to the screen height is kept, while a left equal to the
        // screen width is refused.
        QTest::newRow("top at the bottom edge") << u"3000"_s << u"16200"_s << 3000 << 16200;
        QTest::newRow("top below the screen") << u"3000"_s << u"16201"_s << 3000 << 0;
        QTest::newRow("top not numeric") << u"3000"_s << u"x"_s << 3000 << 0;
        QTest::newRow("top missing") << u"3000"_s << QString() << 3000 << 0;
    }
    void startPosition()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        const clientsettings::Position p
            = clientsettings::startPosition(left, top, kScreenWidth, kScreenHeight, kWindowWidth);
        QTEST(p.left, "expectedLeft");
        QTEST(p.top, "expectedTop");
    }

    void positionIsStoredUnderEitherSpelling()
    {
        // Saved as integers, read back as decimal strings, the form startPosition takes.
        clientsettings::savePosition({4500, 750});
        QCOMPARE(clientsettings::storedLeft(), u"4500"_s);
        QCOMPARE(clientsettings::storedTop(), u"750"_s);
    }

    void missingIniGetsTheDefaultMachineNumber()
    {
        const clientsettings::ClientIni ini = clientsettings::readClientIni(appFolder());
        QCOMPARE(ini.clientId, u"A01"_s);
        QCOMPARE(ini.serverAddress, QString());
        // Reading creates the file with the default number, but adds no line for the absent server
        // address.
        QCOMPARE(readFile(iniPath()), QByteArray("[Client]\r\nClientID=A01\r\n"));
    }

    void emptyMachineNumberIsWrittenBack()
    {
        QVERIFY(writeFile(iniPath(), "[Client]\r\nClientID=\r\nServerIP=10.1.1.1\r\n"));
        const clientsettings::ClientIni ini = clientsettings::readClientIni(appFolder());
        QCOMPARE(ini.clientId, u"A01"_s);
        QCOMPARE(ini.serverAddress, u"10.1.1.1"_s);
        // The default goes into the existing ClientID line; the line after it keeps its place and
        // value.
        QCOMPARE(readFile(iniPath()),
                 QByteArray("[Client]\r\nClientID=A01\r\nServerIP=10.1.1.1\r\n"));
    }

    void presentIniIsReadInGbkWithoutRegardToCase()
    {
        const QByteArray text
            = gbk::encode(u"[client]\r\nclientid=机房07\r\nSERVERIP=192.168.0.5\r\n"_s);
        QVERIFY(writeFile(iniPath(), text));
        const clientsettings::ClientIni ini = clientsettings::readClientIni(appFolder());
        QCOMPARE(ini.clientId, u"机房07"_s);
        QCOMPARE(ini.serverAddress, u"192.168.0.5"_s);
        // Nothing was written.
        QCOMPARE(readFile(iniPath()), text);
    }

    void longValueIsCutAt255()
    {
        const QString id = QString(300, u'7');
        QVERIFY(writeFile(iniPath(), "[Client]\r\nClientID=" + id.toLatin1() + "\r\n"));
        QCOMPARE(clientsettings::readClientIni(appFolder()).clientId, QString(255, u'7'));
    }

    void serverAddressIsWrittenAsServerIp()
    {
        QVERIFY(writeFile(iniPath(), "[Client]\r\nClientID=B07\r\n"));
        QVERIFY(clientsettings::writeServerAddress(appFolder(), u"10.0.0.9"_s));
        // The new key goes after the existing one, spelled serverIP; the read below finds it
        // because case is ignored.
        QCOMPARE(readFile(iniPath()),
                 QByteArray("[Client]\r\nClientID=B07\r\nserverIP=10.0.0.9\r\n"));
        QCOMPARE(clientsettings::readClientIni(appFolder()).serverAddress, u"10.0.0.9"_s);
    }
};

QTEST_GUILESS_MAIN(tst_ClientSettings)
#include "tst_clientsettings.moc"
