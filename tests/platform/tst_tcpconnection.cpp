/*
 * Drives two TcpConnection objects against each other over loopback and checks text encoding,
 * partial reads, closing, errors, reuse and the read buffer bound. Pair sets up the listener and
 * both ends; readBytes() collects data that may arrive in pieces. Sockets progress only while the
 * event loop runs, so the tests wait with signal spies, QTest::qWait() or QTRY_COMPARE, each with
 * a time limit. A spy has to exist before the action that triggers its signal.
 */
#include "platform/tcpconnection.h"
#include "platform/tcplistener.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// A connected pair on loopback: `server` accepted by a listener, `client` connected to it.
struct Pair
{
    TcpListener listener;
    TcpConnection server;
    TcpConnection client;

    bool open()
    {
        if (!listener.listen())
            return false;
        // Must be connected before the client dials, because a request that nobody accepts is
        // closed. The handler stays in place after open(), so a later connect by the client
        // reaches `server` again.
        QObject::connect(&listener, &TcpListener::connectionRequest, &server, [this](qintptr id) {
            server.accept(listener, id);
        });
        QSignalSpy connected(&client, &TcpConnection::connected);
        client.connectToHost(u"127.0.0.1"_s, listener.localPort());
        if (!connected.wait(5000))
            return false;
        // The system can complete the client's connection before the listener has handed over the
        // request, so the server end may need a few more turns of the event loop.
        QDeadlineTimer deadline(5000);
        while (server.state() != TcpConnection::State::Connected && !deadline.hasExpired())
            QTest::qWait(5);
        return server.state() == TcpConnection::State::Connected;
    }
};

// Reads until `count` bytes have arrived or five seconds have passed.
static QByteArray readBytes(TcpConnection &connection, qsizetype count)
{
    // Each call asks only for the bytes still missing, so data beyond `count` stays in the
    // connection. On timeout the result is shorter, which the caller notices by its size or
    // content.
    QByteArray bytes;
    QDeadlineTimer deadline(5000);
    while (bytes.size() < count && !deadline.hasExpired()) {
        if (connection.bytesAvailable() == 0)
            QTest::qWait(1);
        bytes += connection.receiveBytes(count - bytes.size());
    }
    return bytes;
}

class tst_TcpConnection : public QObject
{
    Q_OBJECT

private slots:
    void textTravelsAsGbk()
    {
        Pair pair;
        QVERIFY(pair.open());
        const QString greeting = u"欢迎您连接服务器！\r\n"_s;
        QVERIFY(pair.server.sendText(greeting));
        const QByteArray wire = readBytes(pair.client, 20);
        // Nine characters of two bytes each plus CR LF make the 20 bytes expected here.
        QCOMPARE(wire, QByteArray::fromHex("bbb6d3adc4fac1acbdd3b7fecef1c6f7a3a10d0a"));

        QSignalSpy arrival(&pair.server, &TcpConnection::dataArrival);
        QVERIFY(pair.client.sendText(u"NAME|张三\r\n"_s));
        QVERIFY(arrival.wait(5000));
        // The arrival signal may come for a first part only. The full line is 5 ASCII bytes, 2
        // characters of two bytes and CR LF, 11 in all; reading earlier could cut a character in
        // half.
        QTRY_COMPARE(pair.server.bytesAvailable(), qint64(11));
        QCOMPARE(pair.server.receiveText(), u"NAME|张三\r\n"_s);
    }

    void bytesAreReceivedUpToMaximum()
    {
        Pair pair;
        QVERIFY(pair.open());
        // The fill pattern runs through all 256 byte values, zero included, so lost, shifted or
        // text-converted bytes show up. At 8192 bytes a call, 20000 bytes need at least three
        // reads.
        QByteArray body(20000, '\0');
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char(i * 7);
        QVERIFY(pair.server.sendBytes(body));
        QByteArray got;
        QDeadlineTimer deadline(5000);
        while (got.size() < body.size() && !deadline.hasExpired()) {
            QTest::qWait(5);
            const QByteArray piece = pair.client.receiveBytes(8192);
            QVERIFY(piece.size() <= 8192);
            got += piece;
        }
        QCOMPARE(got, body);
        QCOMPARE(pair.client.bytesAvailable(), qint64(0));
    }

    void peerCloseRaisesCloseEventAndKeepsUnreadData()
    {
        Pair pair;
        QVERIFY(pair.open());
        QSignalSpy closed(&pair.server, &TcpConnection::closedByPeer);
        QSignalSpy errors(&pair.server, &TcpConnection::errorOccurred);
        QVERIFY(pair.client.sendText(u"UPFENSHU|90\t"_s));
        pair.client.close();
        QVERIFY(pair.client.isClosed());
        QVERIFY(closed.wait(5000));
        // Closing is a state between open and closed: received data can still be read, but sending
        // fails. The connection counts as closed only after its own close().
        QCOMPARE(pair.server.state(), TcpConnection::State::Closing);
        QCOMPARE(pair.server.receiveText(), u"UPFENSHU|90\t"_s);
        QVERIFY(!pair.server.sendText(u"LOGINOK|0\r\n"_s));
        pair.server.close();
        QVERIFY(pair.server.isClosed());
        // An orderly close by the peer is not reported as an error, and the close() on this side
        // raises no second event.
        QCOMPARE(errors.count(), 0);
        QCOMPARE(closed.count(), 1);
    }

    void ownCloseRaisesNothingAndPeerSeesIt()
    {
        Pair pair;
        QVERIFY(pair.open());
        QSignalSpy serverClosed(&pair.server, &TcpConnection::closedByPeer);
        QSignalSpy clientClosed(&pair.client, &TcpConnection::closedByPeer);
        // Bytes sent just before our own close still reach the peer.
        QVERIFY(pair.server.sendBytes(QByteArray(100000, 'x')));
        pair.server.close();
        QVERIFY(pair.server.isClosed());
        QVERIFY(!pair.server.sendText(u"x"_s));
        // close() returned at once although 100000 bytes may still have been on their way, so the
        // rest has to be delivered in the background.
        QCOMPARE(readBytes(pair.client, 100000).size(), 100000);
        QTRY_COMPARE(clientClosed.count(), 1);
        QCOMPARE(serverClosed.count(), 0);
    }

    void refusedConnectReportsError()
    {
        // A port nobody listens on: take a free one and give it back.
        quint16 port;
        {
            // The listener goes out of scope at the end of this block and frees the port, while
            // its number stays in `port`.
            TcpListener probe;
            QVERIFY(probe.listen());
            port = probe.localPort();
        }
        TcpConnection client;
        QSignalSpy errors(&client, &TcpConnection::errorOccurred);
        client.connectToHost(u"127.0.0.1"_s, port);
        QVERIFY(errors.wait(5000));
        QCOMPARE(errors.at(0).at(0).toInt(), int(TcpConnection::ConnectionRefused));
        QCOMPARE(client.state(), TcpConnection::State::Error);
        // A failed connection stays in the Error state until close() brings it back to closed.
        client.close();
        QVERIFY(client.isClosed());
    }

    void closedConnectionIsReusable()
    {
        Pair pair;
        QVERIFY(pair.open());
        pair.server.close();
        QSignalSpy clientClosed(&pair.client, &TcpConnection::closedByPeer);
        QVERIFY(clientClosed.wait(5000));
        // The client has only seen the peer's close so far; its own close() resets it before the
        // same object connects again.
        pair.client.close();
        QSignalSpy connected(&pair.client, &TcpConnection::connected);
        pair.client.connectToHost(u"127.0.0.1"_s, pair.listener.localPort());
        QVERIFY(connected.wait(5000));
        // The handler from Pair::open() accepts the new request on the same server object, which
        // works because that object was closed before.
        QTRY_COMPARE(pair.server.state(), TcpConnection::State::Connected);
        QVERIFY(pair.client.sendText(u"again"_s));
        QCOMPARE(readBytes(pair.server, 5), "again"_ba);
    }

    void readBufferBoundHoldsPeerBack()
    {
        Pair pair;
        QVERIFY(pair.open());
        pair.server.setReadBufferSize(4096);
        // The sender takes the full 1048576 bytes although the receiver holds at most 4096 of them
        // unread.
        QVERIFY(pair.client.sendBytes(QByteArray(1 << 20, 'a')));
        QTest::qWait(200);
        // No more than the bound is held ahead of a receive call; the rest waits in TCP.
        QVERIFY(pair.server.bytesAvailable() <= 4096);
        // Reading makes room again, so the held-back data follows piece by piece and nothing is
        // lost.
        QCOMPARE(readBytes(pair.server, 1 << 20).size(), 1 << 20);
    }
};

QTEST_GUILESS_MAIN(tst_TcpConnection)
#include "tst_tcpconnection.moc"
