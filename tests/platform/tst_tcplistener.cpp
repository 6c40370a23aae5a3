/*
 * Checks how TcpListener offers incoming connections: it emits a request with an id, and a handler
 * may accept that id on a TcpConnection of its choice while the signal is being delivered. A
 * request that is not accepted is closed by the listener. Plain QTcpSocket objects play the remote
 * side, so that end does not depend on the class under test.
 */
#include "platform/tcpconnection.h"
#include "platform/tcplistener.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TcpListener : public QObject
{
    Q_OBJECT

private slots:
    void ephemeralPortIsReported()
    {
        TcpListener listener;
        // Port 0 lets the system pick a free port, and localPort() must then report the real
        // number.
        listener.setLocalPort(0);
        QVERIFY(listener.listen());
        QVERIFY(listener.localPort() != 0);
        // A second listener on the same port fails instead of taking it over.
        TcpListener second;
        second.setLocalPort(listener.localPort());
        QVERIFY(!second.listen());
        listener.close();
        QVERIFY(!listener.isListening());
    }

    void requestAcceptedOnChosenConnection()
    {
        TcpListener listener;
        QVERIFY(listener.listen());
        // Three connections show that the handler's choice counts and not the order; the two
        // others must stay closed, even after a failed accept.
        TcpConnection conns[3];
        // The handler picks the third connection, as the server picks a slot.
        connect(&listener, &TcpListener::connectionRequest, this, [&](qintptr id) {
            QVERIFY(conns[2].accept(listener, id));
            // Taken once: a second accept of the same request fails.
            QVERIFY(!conns[0].accept(listener, id));
        });
        QTcpSocket station;
        station.connectToHost(u"127.0.0.1"_s, listener.localPort());
        QVERIFY(station.waitForConnected(5000));
        QTRY_COMPARE(conns[2].state(), TcpConnection::State::Connected);
        QVERIFY(conns[0].isClosed());
        QVERIFY(conns[1].isClosed());
        QSignalSpy arrival(&conns[2], &TcpConnection::dataArrival);
        station.write("ok");
        QVERIFY(arrival.wait(5000));
        QCOMPARE(conns[2].receiveBytes(), "ok"_ba);

        // An open connection accepts no further request; the listener then closes it.
        disconnect(&listener, &TcpListener::connectionRequest, this, nullptr);
        bool refused = false;
        // The result is only recorded here and checked later, once the late socket has seen its
        // disconnect. By then the handler must have run.
        connect(&listener, &TcpListener::connectionRequest, this, [&](qintptr id) {
            refused = !conns[2].accept(listener, id);
        });
        QTcpSocket late;
        QSignalSpy lateGone(&late, &QTcpSocket::disconnected);
        late.connectToHost(u"127.0.0.1"_s, listener.localPort());
        QVERIFY(lateGone.wait(5000));
        QVERIFY(refused);
        // The failed accept must not disturb the connection that is already open.
        QCOMPARE(conns[2].state(), TcpConnection::State::Connected);
    }

    void requestNobodyAcceptsIsClosed()
    {
        TcpListener listener;
        QVERIFY(listener.listen());
        int requests = 0;
        // The handler counts the request but ignores its id, so nothing takes the connection over.
        connect(&listener, &TcpListener::connectionRequest, this, [&](qintptr) { ++requests; });
        QTcpSocket station;
        QSignalSpy gone(&station, &QTcpSocket::disconnected);
        station.connectToHost(u"127.0.0.1"_s, listener.localPort());
        QVERIFY(station.waitForConnected(5000));
        // The station does connect at first, because the system completes the handshake; the
        // refusal shows only as a disconnect afterwards.
        QVERIFY(gone.wait(5000));
        QCOMPARE(requests, 1);
    }
};

QTEST_GUILESS_MAIN(tst_TcpListener)
#include "tst_tcplistener.moc"
