#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// How the environment names the user's data folder in a row.
enum class DataHome { Set, Unset, Relative };
// Where the row's executable lies: the installed bin folder, elsewhere, or in the bin folder
// reached through a link (as /bin is /usr/bin on a merged system).
enum class Executable { Installed, BuildFolder, InstalledThroughLink };

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const char *name)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {}
    ~EnvironmentGuard()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    const char *m_name;
    bool m_set;
    QByteArray m_value;
};

} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void forProgram_data();
    void forProgram();
    void runningTestIsNotInstalled();
};

void TestProgramFolder::forProgram_data()
{
    QTest::addColumn<Executable>("executable");
    QTest::addColumn<DataHome>("dataHome");
    // Content of the machine's defaults file, or empty for none.
    QTest::addColumn<QByteArray>("siteDefaults");
    QTest::addColumn<bool>("siteReadOnly");
    // A file the user's folder already holds before the start (name and content), or none.
    QTest::addColumn<QString>("existingName");
    QTest::addColumn<QByteArray>("existingContent");
    // The expected folder: "exe" (beside the executable), "xdg" or "home" (the user's folder
    // under $XDG_DATA_HOME or under ~/.local/share).
    QTest::addColumn<QString>("expected");
    // The expected content of "client.ini" in the expected folder, "<none>" for no file.
    QTest::addColumn<QByteArray>("clientIni");

    const QByteArray site = "[Client]\r\nClientID=B07\r\nServerIP=10.1.2.3\r\n";
    const QByteArray own = "[Client]\r\nClientID=C12\r\n";

    QTest::newRow("build folder keeps everything beside itself")
        << Executable::BuildFolder << DataHome::Set << site << false << QString() << QByteArray()
        << u"exe"_s << QByteArray("<none>");
    QTest::newRow("installed under XDG_DATA_HOME, no machine defaults")
        << Executable::Installed << DataHome::Set << QByteArray() << false << QString()
        << QByteArray() << u"xdg"_s << QByteArray("<none>");
    QTest::newRow("installed without XDG_DATA_HOME")
        << Executable::Installed << DataHome::Unset << QByteArray() << false << QString()
        << QByteArray() << u"home"_s << QByteArray("<none>");
    QTest::newRow("installed with a relative XDG_DATA_HOME")
        << Executable::Installed << DataHome::Relative << QByteArray() << false << QString()
        << QByteArray() << u"home"_s << QByteArray("<none>");
    QTest::newRow("installed through a linked bin folder")
        << Executable::InstalledThroughLink << DataHome::Set << QByteArray() << false << QString()
        << QByteArray() << u"xdg"_s << QByteArray("<none>");
    QTest::newRow("first start copies the machine defaults")
        << Executable::Installed << DataHome::Set << site << false << QString() << QByteArray()
        << u"xdg"_s << site;
    QTest::newRow("first start without XDG_DATA_HOME copies the machine defaults")
        << Executable::Installed << DataHome::Unset << site << false << QString() << QByteArray()
        << u"home"_s << site;
    QTest::newRow("the user's own client.ini stays")
        << Executable::Installed << DataHome::Set << site << false << u"client.ini"_s << own
        << u"xdg"_s << own;
    QTest::newRow("the user's own CLIENT.INI counts as client.ini")
        << Executable::Installed << DataHome::Set << site << false << u"CLIENT.INI"_s << own
        << u"xdg"_s << QByteArray("<none>");
    QTest::newRow("an unrelated file does not stop the copy")
        << Executable::Installed << DataHome::Set << site << false << u"DATALIST.txt"_s << own
        << u"xdg"_s << site;
    QTest::newRow("read-only machine defaults")
        << Executable::Installed << DataHome::Set << site << true << QString() << QByteArray()
        << u"xdg"_s << site;
}

void TestProgramFolder::forProgram()
{
    QFETCH(Executable, executable);
    QFETCH(DataHome, dataHome);
    QFETCH(QByteArray, siteDefaults);
    QFETCH(bool, siteReadOnly);
    QFETCH(QString, existingName);
    QFETCH(QByteArray, existingContent);
    QFETCH(QString, expected);
    QFETCH(QByteArray, clientIni);

    const EnvironmentGuard home("HOME");
    const EnvironmentGuard xdg("XDG_DATA_HOME");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir(root.path()).mkpath(u"usr/bin"_s);
    QDir(root.path()).mkpath(u"build/client"_s);
    QDir(root.path()).mkpath(u"etc/examsystem"_s);
    QDir(root.path()).mkpath(u"home/user"_s);
    QVERIFY(QFile::link(root.filePath(u"usr/bin"_s), root.filePath(u"bin"_s)));
    qputenv("HOME", QFile::encodeName(root.filePath(u"home/user"_s)));
    const QString homeFolder = root.filePath(u"home/user/.local/share/examsystem/testee"_s);
    const QString xdgFolder = root.filePath(u"data/examsystem/testee"_s);
    switch (dataHome) {
    case DataHome::Set:
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(u"data"_s)));
        break;
    case DataHome::Unset:
        qunsetenv("XDG_DATA_HOME");
        break;
    case DataHome::Relative:
        qputenv("XDG_DATA_HOME", "data");
        break;
    }

    programfolder::Setup place;
    place.installedBinFolder = root.filePath(u"usr/bin"_s);
    switch (executable) {
    case Executable::Installed:
        place.executableFolder = root.filePath(u"usr/bin"_s);
        break;
    case Executable::BuildFolder:
        place.executableFolder = root.filePath(u"build/client"_s);
        break;
    case Executable::InstalledThroughLink:
        place.executableFolder = root.filePath(u"bin"_s);
        break;
    }
    place.siteDefaults = root.filePath(u"etc/examsystem/client.ini"_s);
    if (!siteDefaults.isEmpty()) {
        writeFile(place.siteDefaults, siteDefaults);
        if (siteReadOnly)
            QFile::setPermissions(place.siteDefaults, QFile::ReadOwner | QFile::ReadGroup);
    }
    const QString expectedFolder = expected == u"exe"_s   ? place.executableFolder
                                   : expected == u"xdg"_s ? xdgFolder
                                                          : homeFolder;
    if (!existingName.isEmpty()) {
        QVERIFY(QDir().mkpath(expectedFolder));
        writeFile(expectedFolder + u'/' + existingName, existingContent);
    }

    const QString folder = programfolder::forProgram(u"testee"_s, place);

    QCOMPARE(folder, QDir::cleanPath(expectedFolder));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(readFile(folder + u"/client.ini"_s), clientIni);
    if (!existingName.isEmpty())
        QCOMPARE(readFile(folder + u'/' + existingName), existingContent);
    if (clientIni != "<none>")
        QVERIFY(QFileInfo(folder + u"/client.ini"_s).isWritable());
    // The machine's file is only read.
    if (!siteDefaults.isEmpty())
        QCOMPARE(readFile(place.siteDefaults), siteDefaults);
    // A copy beside its executable makes no folder of the user's.
    if (expected == u"exe"_s) {
        QVERIFY(!QFileInfo::exists(xdgFolder));
        QVERIFY(!QFileInfo::exists(homeFolder));
        QVERIFY(!QFileInfo::exists(folder + u"/client.ini"_s));
    }
}

void TestProgramFolder::runningTestIsNotInstalled()
{
    const programfolder::Setup place = programfolder::thisProgram(u"client.ini"_s);
    QCOMPARE(place.executableFolder, QCoreApplication::applicationDirPath());
    QVERIFY(QDir::isAbsolutePath(place.installedBinFolder));
    QVERIFY(place.siteDefaults.endsWith(u"/examsystem/client.ini"_s));
    QVERIFY(!programfolder::isInstalled(place));
    QCOMPARE(programfolder::forProgram(u"testee"_s, place),
             QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
