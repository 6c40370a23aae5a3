#include "client/statusname.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_StatusName : public QObject
{
    Q_OBJECT

private slots:
    void statusName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << u"../x"_s << u"../x"_s;
        QTest::newRow("32 characters, whole")
            << u"abcdefghijklmnopqrstuvwxyz012345"_s << u"abcdefghijklmnopqrstuvwxyz012345"_s;
        QTest::newRow("33 characters, cut")
            << u"abcdefghijklmnopqrstuvwxyz0123456"_s << u"abcdefghijklmnopqrstuvwxyz01234…"_s;
        QTest::newRow("Chinese") << QString(40, u'题') << QString(31, u'题') + u"…"_s;
        QTest::newRow("20000 characters") << QString(20000, u'n') << QString(31, u'n') + u"…"_s;
        // U+20000 is two UTF-16 units; the cut falls between them and moves before it.
        QTest::newRow("no half character")
            << QString(30, u'a') + u"\U00020000xyz"_s << QString(30, u'a') + u"…"_s;
    }
    void statusName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(::statusName(name), shown);
    }
};

QTEST_GUILESS_MAIN(tst_StatusName)
#include "tst_statusname.moc"
