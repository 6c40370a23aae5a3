/*
 * Checks that gbk::encode and gbk::decode undo each other for ASCII, Chinese and empty text, and
 * that malformed bytes still decode to something. Qt Test runs each _data slot first and then the
 * slot of the same name once per row. No decoding call may depend on the one before it.
 */
#include "common/gbk.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_Gbk : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << u"LOGINOK|3\r\n"_s << QByteArray("LOGINOK|3\r\n");
        QTest::newRow("greeting") << u"欢迎您"_s << QByteArray::fromHex("bbb6d3adc4fa");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(gbk::encode(text), bytes);
        QCOMPARE(gbk::decode(bytes), text);
    }

    void invalidBytesDecodeWithoutFailing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone lead byte at end") << QByteArray("AB\x81");
        QTest::newRow("bad trail byte") << QByteArray("\x81\x20x");
        QTest::newRow("0xFF") << QByteArray("\xff\xff\xff");
        // The length 3 is given because a QByteArray built from a plain literal stops at the first
        // NUL and would hold only "a".
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
    }
    void invalidBytesDecodeWithoutFailing()
    {
        QFETCH(QByteArray, bytes);
        const QString text = gbk::decode(bytes);
        QVERIFY(!text.isEmpty());
        // One byte may give at most one UTF-16 unit, so the three 0xFF bytes decode to one, two or
        // three.
        QVERIFY(text.size() <= bytes.size());
    }

    void decoderKeepsNoStateBetweenCalls()
    {
        // A lead byte at the end of one arrival must not swallow the start of the next.
        gbk::decode(QByteArray("\xbb"));
        QCOMPARE(gbk::decode(QByteArray("AB")), u"AB"_s);
    }
};

QTEST_GUILESS_MAIN(tst_Gbk)
#include "tst_gbk.moc"
