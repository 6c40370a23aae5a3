/*
 * Tests the text protocol of lines made of a word, a bar and an argument. buildLine writes such a
 * line and readArrival splits the text of one arrival into Line values; each has a table of its
 * own, and builtLinesReadBack joins the two through the GBK encoding. An arrival is read by
 * itself, so a line cut in two by TCP is not put together again. The spelling of the words and the
 * bytes of the Chinese texts are fixed separately.
 */
#include "common/protocol.h"

#include "common/gbk.h"

#include <QTest>

using namespace Qt::StringLiterals;
using protocol::Line;

namespace {
using Lines = QList<Line>;
}

namespace protocol {
// Readable failure messages for QCOMPARE on lines.
char *toString(const Line &line)
{
    // QCOMPARE finds this overload through the namespace of Line, so it has to stay in protocol.
    // The returned string is a heap copy that Qt Test frees.
    return QTest::toString(line.word + u" | "_s + line.argument);
}
} // namespace protocol

class tst_Protocol : public QObject
{
    Q_OBJECT

private slots:
    void buildLine_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("argument");
        // With false nothing is appended, and the line ends where the text ends.
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QString>("expected");

        QTest::newRow("login") << protocol::ZhunkaoId << u"20240001"_s << true
                               << u"ZHUNKAOID|20240001\r\n"_s;
        QTest::newRow("empty argument")
            << protocol::LoginOk << QString() << true << u"LOGINOK|\r\n"_s;
        QTest::newRow("Chinese argument") << protocol::LoginError << protocol::AlreadyHandedIn
                                          << true << u"LOGINERROR|考生已交卷\r\n"_s;
        QTest::newRow("hand-in without CR LF")
            << protocol::GetAns << protocol::GetAnsArgument << false << u"GETANS|000"_s;
        // CR and LF each turn into one space, so an argument cannot begin a line of its own: the
        // pair in the middle gives two spaces, the last LF gives one, and then comes the line's
        // real CR LF.
        QTest::newRow("line breaks in argument become spaces")
            << protocol::KsName << u"期末\r\nLOGINOK|0\n"_s << true
            << u"KSNAME|期末  LOGINOK|0 \r\n"_s;
        // The bar is not escaped. Read back, this line would give the argument "a", because
        // readArrival ignores a third field.
        QTest::newRow("bar in argument sent as it is")
            << protocol::Name << u"a|b"_s << true << u"NAME|a|b\r\n"_s;
        QTest::newRow("score without CR LF")
            << protocol::UpFenshu << u"85\t3,7,"_s << false << u"UPFENSHU|85\t3,7,"_s;
    }
    void buildLine()
    {
        QFETCH(QString, word);
        QFETCH(QString, argument);
        QFETCH(bool, crlf);
        QFETCH(QString, expected);
        QCOMPARE(protocol::buildLine(word, argument, crlf), expected);
    }

    void wordsOnTheWire()
    {
        // Peers of other builds compare these bytes; a typo here splits the protocol.
        const QStringList words{protocol::ZhunkaoId,
                                protocol::ComputerId,
                                protocol::Name,
                                protocol::OpenPlay,
                                protocol::AskList,
                                protocol::FulfillIncept,
                                protocol::GetAns,
                                protocol::UpFenshu,
                                protocol::LoginOk,
                                protocol::LoginError,
                                protocol::KsTime,
                                protocol::KsName,
                                protocol::CountFeng,
                                protocol::StNd,
                                protocol::CountStNumber,
                                protocol::ShowFen,
                                protocol::FileName,
                                protocol::FileSize};
        // One comparison covers the spelling of all the listed words; a word that is not in the
        // list above is not checked.
        QCOMPARE(words.join(u' '),
                 u"ZHUNKAOID COMPUTERID NAME OPENPLAY ASKLIST FULFILLINCEPT GETANS UPFENSHU "
                 "LOGINOK LOGINERROR KSTIME KSNAME COUNTFENG STND COUNTSTNUMBER SHOWFEN FILENAME "
                 "FILESIZE"_s);
        // The expected side is written as GBK bytes, two for each character, so it does not depend
        // on how the constant is typed in a source file.
        QCOMPARE(gbk::encode(protocol::Greeting),
                 QByteArray::fromHex("bbb6d3adc4fac1acbdd3b7fecef1c6f7a3a1"));
        QCOMPARE(gbk::encode(protocol::AlreadyLoggedIn),
                 QByteArray::fromHex("bfbcc9fad2d1b5c7c2bc"));
        QCOMPARE(gbk::encode(protocol::AlreadyHandedIn),
                 QByteArray::fromHex("bfbcc9fad2d1bdbbbeed"));
    }

    void readArrival_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Lines>("expected");

        QTest::newRow("empty") << QString() << Lines{};
        QTest::newRow("only CR LF") << u"\r\n\r\n"_s << Lines{};
        QTest::newRow("one line") << u"LOGINOK|3\r\n"_s << Lines{{u"LOGINOK"_s, u"3"_s}};
        QTest::newRow("two lines in order")
            << u"KSTIME|90\r\nKSNAME|期末考试\r\n"_s
            << Lines{{u"KSTIME"_s, u"90"_s}, {u"KSNAME"_s, u"期末考试"_s}};
        QTest::newRow("empty pieces between lines skipped")
            << u"\r\nKSTIME|90\r\n\r\nSTND|中\r\n"_s
            << Lines{{u"KSTIME"_s, u"90"_s}, {u"STND"_s, u"中"_s}};
        // The greeting has no bar, so reading stops there and the LOGINOK line behind it is lost.
        QTest::newRow("greeting ends the arrival")
            << u"欢迎您连接服务器！\r\nLOGINOK|0\r\n"_s << Lines{};
        // Lines read before the piece without a bar are kept and those after it are dropped. Empty
        // pieces differ: they are skipped and reading goes on.
        QTest::newRow("piece without bar drops the rest")
            << u"KSTIME|90\r\ngarbage\r\nKSNAME|x\r\n"_s << Lines{{u"KSTIME"_s, u"90"_s}};
        // The word is turned to upper case, so callers can compare it directly with the protocol's
        // constants.
        QTest::newRow("lower and mixed case word")
            << u"loginok|1\r\nKsTime|5\r\n"_s
            << Lines{{u"LOGINOK"_s, u"1"_s}, {u"KSTIME"_s, u"5"_s}};
        QTest::newRow("third field ignored")
            << u"NAME|张三|extra|more\r\n"_s << Lines{{u"NAME"_s, u"张三"_s}};
        QTest::newRow("argument not trimmed")
            << u"NAME|  李四 \r\n"_s << Lines{{u"NAME"_s, u"  李四 "_s}};
        // A null QString equals an empty one, so this row does not tell which of the two
        // readArrival returns.
        QTest::newRow("empty argument") << u"FILENAME|\r\n"_s << Lines{{u"FILENAME"_s, QString()}};
        QTest::newRow("empty word") << u"|x\r\n"_s << Lines{{QString(), u"x"_s}};
        // The end of the text closes a line just as CR LF does, which the lines sent without CR LF
        // rely on.
        QTest::newRow("hand-in without CR LF") << u"GETANS|000"_s << Lines{{u"GETANS"_s, u"000"_s}};
        QTest::newRow("score with tab, no CR LF")
            << u"UPFENSHU|85\t3,7,"_s << Lines{{u"UPFENSHU"_s, u"85\t3,7,"_s}};
        QTest::newRow("announcement lines")
            << u"FILENAME|20240001.txt\r\nFILESIZE|1234\r\nKSTIME|1\r\n"_s
            << Lines{{u"FILENAME"_s, u"20240001.txt"_s},
                     {u"FILESIZE"_s, u"1234"_s},
                     {u"KSTIME"_s, u"1"_s}};
        // The part is taken for a whole line, so the value is 9 even if 90 was sent; the next row
        // shows that the remaining "0" yields nothing.
        QTest::newRow("line split by TCP: first part")
            << u"KSTIME|9"_s << Lines{{u"KSTIME"_s, u"9"_s}};
        QTest::newRow("line split by TCP: second part without bar") << u"0\r\n"_s << Lines{};
        // Only the pair CR LF separates lines. The argument therefore runs across the LF up to the
        // second bar, and "x" is an ignored third field.
        QTest::newRow("lone LF is no line end")
            << u"KSTIME|9\nKSNAME|x\r\n"_s << Lines{{u"KSTIME"_s, u"9\nKSNAME"_s}};
        QTest::newRow("lone CR stays in the argument")
            << u"NAME|a\rb\r\n"_s << Lines{{u"NAME"_s, u"a\rb"_s}};
        // readArrival does not check words against the known ones; that is left to its caller.
        QTest::newRow("unknown word still read")
            << u"HELLO|1\r\nKSTIME|2\r\n"_s << Lines{{u"HELLO"_s, u"1"_s}, {u"KSTIME"_s, u"2"_s}};
    }
    void readArrival()
    {
        QFETCH(QString, text);
        QFETCH(Lines, expected);
        QCOMPARE(protocol::readArrival(text), expected);
    }

    // Rows here need an upper-case word and an argument without bar, CR or LF, since other values
    // come back changed. The characters must also exist in GBK.
    void builtLinesReadBack_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("crlf");
        QTest::newRow("with CR LF")
            << protocol::AskList << u"\\DATALIST\\20240001_ask.txt"_s << true;
        QTest::newRow("without CR LF") << protocol::GetAns << protocol::GetAnsArgument << false;
        QTest::newRow("Chinese") << protocol::Name << u"王小明"_s << true;
    }
    void builtLinesReadBack()
    {
        QFETCH(QString, word);
        QFETCH(QString, argument);
        QFETCH(bool, crlf);
        const QString line = protocol::buildLine(word, argument, crlf);
        // Through the wire encoding and back, as the socket layer does.
        QCOMPARE(protocol::readArrival(gbk::decode(gbk::encode(line))), (Lines{{word, argument}}));
    }
};

QTEST_GUILESS_MAIN(tst_Protocol)
#include "tst_protocol.moc"
