/*
 * Writes properties together with their default and checks that just values differing from it are
 * stored. The default itself is not kept, so a reader has to pass the same one again to get the
 * right value back.
 */
#include "platform/propertystore.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_PropertyStore : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreNotWritten()
    {
        PropertyStore store;
        store.writeProperty(u"Caption"_s, u"Command1"_s, u"Command1"_s);
        QVERIFY(!store.contains(u"Caption"_s));
        QCOMPARE(store.readProperty(u"Caption"_s, u"Command1"_s).toString(), u"Command1"_s);
    }

    void valueOtherThanDefaultIsKept()
    {
        PropertyStore store;
        store.writeProperty(u"Enabled"_s, false, true);
        QVERIFY(store.contains(u"Enabled"_s));
        QCOMPARE(store.readProperty(u"Enabled"_s, true).toBool(), false);

        // Writing the default again drops the stored value.
        store.writeProperty(u"Enabled"_s, true, true);
        QVERIFY(!store.contains(u"Enabled"_s));
        QVERIFY(store.values().isEmpty());
    }

    void storeRebuiltFromItsValues()
    {
        PropertyStore store;
        store.writeProperty(u"Look"_s, 3, 0);
        // values() is enough to rebuild a store. "Look" comes back as 3 despite the default 0,
        // while "Missing" was never stored and yields the reader's 7.
        const PropertyStore copy(store.values());
        QCOMPARE(copy.readProperty(u"Look"_s, 0).toInt(), 3);
        QCOMPARE(copy.readProperty(u"Missing"_s, 7).toInt(), 7);
    }
};

QTEST_GUILESS_MAIN(tst_PropertyStore)
#include "tst_propertystore.moc"
