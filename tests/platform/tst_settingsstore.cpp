#include "platform/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        SettingsStore::setRootFolder(m_dir->path());
    }

    void keysAndSectionsIgnoreCase()
    {
        SettingsStore store(u"invigil"_s);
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

private:
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
