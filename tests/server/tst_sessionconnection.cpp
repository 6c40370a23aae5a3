/*
 * Drives one SessionConnection over a real loopback socket and checks how it splits arriving bytes
 * into lines, spreads them over event loop turns, bounds their length and sends an announced file.
 * init() has the listener accept into m_connection and waits until both ends are up, so a test
 * begins with an open link. The line handler records what it gets in m_lines and m_turnOfLine and
 * starts a transfer on OPENPLAY. Tests steer it through m_dropAfter and the connection's record(),
 * then compare the recorded lines, the signal spies and the bytes the station received.
 */
#include "platform/tcpconnection.h"
#include "platform/tcplistener.h"
#include "server/sessionconnection.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// A session connection accepted from a listener, fed by a station connection on loopback.
class tst_SessionConnection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // m_turn runs on from test to test. Tests compare turns with one another and not with a
        // fixed number, so clearing the lists is enough.
        m_lines.clear();
        m_turnOfLine.clear();
        m_dropAfter.clear();
        m_connection
            = std::make_unique<SessionConnection>(3,
                                                  [this](SessionConnection &c,
                                                         const protocol::Line &line) {
                                                      m_lines.append(line);
                                                      m_turnOfLine.append(m_turn);
                                                      if (line.word == protocol::OpenPlay)
                                                          c.sendFile();
                                                      // False makes the connection drop what is left of
                                                      // the current arrival. With m_dropAfter empty the
                                                      // answer is true and the next line follows.
                                                      return !m_dropAfter.contains(line.word);
                                                  });
        QVERIFY(m_listener.listen());
        connect(&m_listener, &TcpListener::connectionRequest, this, [this](qintptr id) {
            QVERIFY(m_connection->accept(m_listener, id));
        });
        m_station = std::make_unique<TcpConnection>();
        QSignalSpy connected(m_station.get(), &TcpConnection::connected);
        m_station->connectToHost(u"127.0.0.1"_s, m_listener.localPort());
        QVERIFY(connected.wait(5000));
        // The station counts as connected once the system has completed the handshake, which can
        // be before the server side has taken the socket. Without this wait a test could work on a
        // connection that is still free.
        QTRY_VERIFY(!m_connection->isFree());
        // Counts turns of the event loop.
        m_ticker.setInterval(0);
        connect(&m_ticker, &QTimer::timeout, this, [this] { ++m_turn; });
        m_ticker.start();
    }

    void cleanup()
    {
        m_ticker.stop();
        // m_listener lives on from test to test, so the link made in init() is cut here. Otherwise
        // the next init() would add a second one and a request would be accepted twice.
        disconnect(&m_listener, nullptr, this, nullptr);
        m_listener.close();
        m_station.reset();
        m_connection.reset();
    }

    void linesOfOneArrivalTakeOneTurnEach()
    {
        // Four pieces give three lines: the empty one is skipped, and "c|3" counts although it has
        // no line end, because it ends the arrival. Its word is reported in upper case.
        m_station->sendText(u"A|1\r\nB|2\r\n\r\nc|3"_s);
        QTRY_COMPARE(m_lines.size(), 3);
        QCOMPARE(m_lines.at(0), (protocol::Line{u"A"_s, u"1"_s}));
        QCOMPARE(m_lines.at(2), (protocol::Line{u"C"_s, u"3"_s}));
        // Two lines handled in the same turn would carry the same m_turn, so the strict comparison
        // proves that the loop ran between them.
        QVERIFY(m_turnOfLine.at(1) > m_turnOfLine.at(0));
        QVERIFY(m_turnOfLine.at(2) > m_turnOfLine.at(1));
    }

    void refusalDropsTheRestOfTheArrivalOnly()
    {
        m_dropAfter.insert(u"ZHUNKAOID"_s);
        m_station->sendText(u"ZHUNKAOID|1\r\nNAME|lost\r\n"_s);
        QTRY_COMPARE(m_lines.size(), 1);
        // Lines come a turn apart, so a NAME line kept by mistake would show up a little after the
        // first. The pause gives it time to do so before the second count.
        QTest::qWait(50);
        QCOMPARE(m_lines.size(), 1);
        m_station->sendText(u"NAME|next arrival\r\n"_s);
        QTRY_COMPARE(m_lines.size(), 2);
        QCOMPARE(m_lines.at(1).argument, u"next arrival"_s);
    }

    void closeComesAfterTheLinesSentBeforeIt()
    {
        QSignalSpy closeDue(m_connection.get(), &SessionConnection::closeDue);
        QString text;
        for (int i = 0; i < 10; ++i)
            text += u"FULFILLINCEPT|%1\r\n"_s.arg(i);
        m_station->sendText(text);
        m_station->sendText(u"UPFENSHU|90\t"_s);
        // Closing follows at once, so the end of the connection can reach the server while lines
        // are still queued. Ten lines and the unterminated UPFENSHU make the eleven that must be
        // handled before closeDue.
        m_station->close();
        QVERIFY(closeDue.wait(5000));
        QCOMPARE(m_lines.size(), 11);
        QCOMPARE(m_lines.constLast(), (protocol::Line{u"UPFENSHU"_s, u"90\t"_s}));
    }

    void arrivalTextIsBounded()
    {
        // A peer that sends a megabyte without a line end: the whole piece is dropped, once,
        // however many arrivals it takes, and the connection goes on serving.
        QSignalSpy dropped(m_connection.get(), &SessionConnection::lineDropped);
        m_station->sendText(u"NAME|"_s + QString(1 << 20, u'x'));
        m_station->sendText(u"\r\n"_s);
        // The piece spans many reads, and a drop reported per read would push the count past 1.
        // The same check at the end of the test catches a second report that comes late.
        QTRY_COMPARE(dropped.count(), 1);
        QTest::qWait(200);
        QVERIFY(m_lines.isEmpty());
        m_station->sendText(u"NAME|after\r\n"_s);
        QTRY_COMPARE(m_lines.size(), 1);
        QCOMPARE(m_lines.at(0).argument, u"after"_s);
        QCOMPARE(dropped.count(), 1);
    }

    void overlongLinesAreDropped_data()
    {
        // "NAME|" takes 5 bytes, so 4091 more make 4096, the longest line accepted. The CR LF is
        // not counted.
        const QString x4091(4091, u'x');
        // Each text goes out as an arrival of its own.
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("drops");
        QTest::newRow("4096 bytes is a line")
            << QStringList{u"A|1\r\nNAME|"_s + x4091 + u"\r\nB|2\r\n"_s}
            << QStringList{u"1"_s, x4091, u"2"_s} << 0;
        QTest::newRow("4097 bytes is dropped")
            << QStringList{u"A|1\r\nNAME|x"_s + x4091 + u"\r\nB|2\r\n"_s}
            << QStringList{u"1"_s, u"2"_s} << 1;
        // Bytes on the wire count: 2046 GBK characters take 4092 bytes.
        QTest::newRow("4097 bytes in 2051 characters")
            << QStringList{u"NAME|"_s + QString(2046, u'张') + u"\r\nB|2\r\n"_s}
            << QStringList{u"2"_s} << 1;
        QTest::newRow("a piece without bar is dropped, not ending the arrival")
            << QStringList{u"A|1\r\n"_s + QString(5000, u'y') + u"\r\nB|2"_s}
            << QStringList{u"1"_s, u"2"_s} << 1;
        QTest::newRow("two long lines in one arrival")
            << QStringList{u"NAME|"_s + QString(5000, u'y') + u"\r\nNAME|"_s + QString(5000, u'z')
                           + u"\r\nB|2\r\n"_s}
            << QStringList{u"2"_s} << 2;
        // The first arrival ends 5005 bytes into the line, already over the limit. The 3000 bytes
        // that open the next arrival would pass as a piece of their own, so they have to be
        // recognised as the rest of the dropped line: one drop, not two.
        QTest::newRow("long line ending the arrival, rest in the next")
            << QStringList{u"A|1\r\nNAME|"_s + QString(5000, u'y'),
                           QString(3000, u'y') + u"\r\nB|2\r\n"_s}
            << QStringList{u"1"_s, u"2"_s} << 1;
        // The counterpart of the row above: 105 bytes are within the limit, so the tail is a
        // finished line and the next arrival starts afresh.
        QTest::newRow("short piece ending the arrival stays a line")
            << QStringList{u"A|1\r\nNAME|"_s + QString(100, u'y'), u"B|2\r\n"_s}
            << QStringList{u"1"_s, QString(100, u'y'), u"2"_s} << 0;
    }

    void overlongLinesAreDropped()
    {
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, arguments);
        QFETCH(int, drops);
        QSignalSpy dropped(m_connection.get(), &SessionConnection::lineDropped);
        for (const QString &text : std::as_const(arrivals)) {
            QVERIFY(m_station->sendText(text));
            // The server reads what came before the next text arrives.
            QTRY_VERIFY(m_station->bytesToWrite() == 0);
            // Bytes can have left the station before the server reads them. If two texts merged
            // into one read, the short-piece row would yield a single line ending in "B|2" instead
            // of two.
            QTest::qWait(100);
        }
        QTRY_COMPARE(m_lines.size(), arguments.size());
        QTest::qWait(50);
        QStringList got;
        for (const protocol::Line &line : std::as_const(m_lines))
            got.append(line.argument);
        QCOMPARE(got, arguments);
        QCOMPARE(dropped.count(), drops);
    }

    void fileGoesOutExactlyAsAnnounced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"doc.bin"_s);
        // A period of 251 divides no power of two, so a block of such a size sent twice or left
        // out breaks the pattern: byte 8192 is 160, not 0.
        QByteArray body(50000, Qt::Uninitialized);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char(i % 251);
        {
            // The inner scope closes the file, which flushes it, before the connection opens it by
            // its path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
        // Announced shorter than the file: exactly the announced bytes go out, then the next
        // line of the arrival is handled.
        m_connection->record().currentFile = path;
        m_connection->record().announcedSize = 20000;
        m_station->sendText(u"OPENPLAY|doc.bin\r\nNEXT|x\r\n"_s);
        QByteArray got;
        // The macro evaluates its expression again until it matches, and each pass appends what
        // has come in since the last one.
        QTRY_COMPARE((got += m_station->receiveBytes()).size(), 20000);
        QCOMPARE(got, body.left(20000));
        QTRY_COMPARE(m_lines.size(), 2);
        QTest::qWait(50);
        // After the pause, an empty buffer shows that the other 30000 bytes of the file stayed
        // behind.
        QCOMPARE(m_station->bytesAvailable(), qint64(0));
        QVERIFY(!m_connection->isSending());
    }

    void piecesLeaveTurnsToTheEventLoop()
    {
        // Ten full pieces: between them the event loop turns, so a timer of the window runs
        // while the file is only partly sent.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"doc.bin"_s);
        const QByteArray body(10 * protocol::MaxPiece, 'p');
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
        int turnsWhileSending = 0;
        const QMetaObject::Connection counting = connect(&m_ticker, &QTimer::timeout, this, [&] {
            if (m_connection->isSending())
                ++turnsWhileSending;
        });
        m_connection->record().currentFile = path;
        m_connection->record().announcedSize = qint32(body.size());
        m_station->sendText(u"OPENPLAY|doc.bin\r\n"_s);
        QByteArray got;
        QTRY_COMPARE((got += m_station->receiveBytes()).size(), body.size());
        QTRY_VERIFY(!m_connection->isSending());
        // The lambda refers to locals of this test, but its context is the test object, which
        // lives longer. It has to be disconnected before they go out of scope.
        disconnect(counting);
        // Ten pieces have nine gaps between them. Asking for five leaves some slack.
        QVERIFY2(turnsWhileSending >= 5, qPrintable(QString::number(turnsWhileSending)));
    }

    void announcementDuringTransferKeepsItsSize()
    {
        // A file announced while another goes out (dispatch at a login) is the next one to
        // send; the one under way still goes out exactly as announced.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"doc.bin"_s);
        QByteArray body(200000, Qt::Uninitialized);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char(i % 239);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
        QSignalSpy failed(m_connection.get(), &SessionConnection::sendFailed);
        m_connection->record().currentFile = path;
        m_connection->record().announcedSize = qint32(body.size());
        bool announced = false;
        const QMetaObject::Connection announcing = connect(&m_ticker, &QTimer::timeout, this, [&] {
            // isSending() puts the change in the middle of the transfer, and the flag lets it
            // happen once. list.txt is not created, so a transfer that turned to the new record
            // would fail or stop at 300 bytes.
            if (!announced && m_connection->isSending()) {
                m_connection->record().currentFile = dir.filePath(u"list.txt"_s);
                m_connection->record().announcedSize = 300;
                announced = true;
            }
        });
        m_station->sendText(u"OPENPLAY|doc.bin\r\n"_s);
        QTRY_VERIFY(announced);
        disconnect(announcing);
        QByteArray got;
        QTRY_COMPARE((got += m_station->receiveBytes()).size(), body.size());
        QCOMPARE(got, body);
        QTRY_VERIFY(!m_connection->isSending());
        QTest::qWait(50);
        QCOMPARE(m_station->bytesAvailable(), qint64(0));
        QCOMPARE(failed.count(), 0);
    }

    void fileThatShrankIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"doc.bin"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(10000, 'z'));
        }
        QSignalSpy failed(m_connection.get(), &SessionConnection::sendFailed);
        m_connection->record().currentFile = path;
        m_connection->record().announcedSize = 30000;
        m_station->sendText(u"OPENPLAY|doc.bin\r\nNEXT|x\r\n"_s);
        // Reading ends after 10000 of the 30000 announced bytes. The signal carries the path, and
        // the NEXT line behind the transfer still gets its turn.
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.at(0).at(0).toString(), path);
        QTRY_COMPARE(m_lines.size(), 2);
        QVERIFY(!m_connection->isSending());
    }

private:
    TcpListener m_listener;
    // The line handler writes to lists declared further down, which are destroyed before this
    // member. cleanup() drops the connection first, so no late line reaches them.
    std::unique_ptr<SessionConnection> m_connection;
    std::unique_ptr<TcpConnection> m_station;
    QList<protocol::Line> m_lines;
    QList<int> m_turnOfLine;
    QSet<QString> m_dropAfter;
    QTimer m_ticker;
    int m_turn = 0;
};

// Sockets and timers need an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(tst_SessionConnection)
#include "tst_sessionconnection.moc"
