// The hand-in line "GETANS|000" goes without CR LF: whatever shares its send with it, the server
// hands out the examinee's key.

#include "tools/teststation/teststation.h"

#include "server/sessionserver.h"
#include "tools/teststation/testfiles.h"

#include "sessionfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_HandInLine : public QObject
{
    Q_OBJECT

    SessionFixture m_f;

private slots:
    void init() { QVERIFY(m_f.start()); }
    void cleanup() { m_f.stop(); }

    void keyWhateverFollows_data()
    {
        QTest::addColumn<QString>("sent");
        // No line end ever arrives in this row, so an answer that waited for CR LF would never
        // come.
        QTest::newRow("alone") << u"GETANS|000"_s;
        QTest::newRow("CR LF after it") << u"GETANS|000\r\n"_s;
        QTest::newRow("after the paper report in one send")
            << u"FULFILLINCEPT|3001\r\nGETANS|000"_s;
        QTest::newRow("a blank after it") << u"GETANS|000 "_s;
        // Nothing separates the two commands here: the hand-in has to be recognised by its own ten
        // characters, with UPFENSHU directly behind them.
        QTest::newRow("the score report right after it") << u"GETANS|000UPFENSHU|6\t12,"_s;
        QTest::newRow("a line after it") << u"GETANS|000\r\nCOMPUTERID|C08\r\n"_s;
        QTest::newRow("lower case") << u"getans|000"_s;
    }
    void keyWhateverFollows()
    {
        QFETCH(QString, sent);
        // The bytes are compared as they stand, so the test passes only if the key travels without
        // any text conversion or change of line ends.
        const QByteArray key = "A\r\nBC\r\n对\r\n"_ba;
        QVERIFY(testfiles::writeFile(m_f.app->filePath(u"DATALIST/3001_key.txt"_s), key));
        TestStation station;
        station.connectToServer(u"127.0.0.1"_s, m_f.server->localPort());
        QVERIFY(station.waitForConnected());
        station.logIn(u"3001"_s, u"C07"_s, u"王五"_s);
        // GETANS|000 itself carries no admission number. The login as 3001 has to be complete
        // first, because it ties the request to 3001_key.txt.
        QCOMPARE(station.waitForLoginOk(), 0);
        QVERIFY(station.sendText(sent));
        const TestStation::File file = station.nextFile();
        QCOMPARE(file.name, u"3001_key.txt"_s);
        QCOMPARE(file.bytes, key);
    }
};

QTEST_GUILESS_MAIN(tst_HandInLine)
#include "tst_handinline.moc"
