#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTcpSocket;
class TcpListener;

// One TCP connection of either program, with the operations and events the programs rely on:
// accept a listener's request or connect, send text (in GBK) or raw bytes, receive as text or as
// bytes up to a maximum, close; events for the connection being made, data arriving, the peer
// closing and errors.
//
// States: Closed (free: nothing accepted or connected, or closed by us), Connecting, Connected,
// Closing (the peer closed; data it sent before may still be read; close() frees the connection)
// and Error (close() frees it). Our own close() raises no event.
class TcpConnection : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Connecting, Connected, Closing, Error };

    // Error numbers of the errorOccurred event; the station shows its own text for
    // ConnectionRefused. TimedOut, NetworkUnreachable and HostUnreachable on a connection that
    // was connected mean the peer stopped answering (see isPeerUnreachable).
    enum ErrorCode : int {
        OtherError = 10050,
        NetworkUnreachable = 10051,
        ConnectionReset = 10054,
        TimedOut = 10060,
        ConnectionRefused = 10061,
        HostUnreachable = 10065,
        HostNotFound = 11001,
    };

    // TCP keep-alive: after idleSeconds without traffic the system probes the peer every
    // intervalSeconds; after `probes` unanswered probes the connection ends with an error that
    // isPeerUnreachable() names. Probes are sent only while no data of ours waits for the peer's
    // acknowledgement; data unacknowledged for the same time, giveUpSeconds(), ends the
    // connection the same way (the TCP user timeout).
    struct KeepAlive
    {
        int idleSeconds = 0;
        int intervalSeconds = 0;
        int probes = 0;

        constexpr int giveUpSeconds() const { return idleSeconds + intervalSeconds * probes; }
    };

    // Whether an error code says that a connected peer vanished (no close, no reset: it stopped
    // answering, as a station that lost power or its cable does).
    static bool isPeerUnreachable(int code)
    {
        return code == TimedOut || code == NetworkUnreachable || code == HostUnreachable;
    }

    explicit TcpConnection(QObject *parent = nullptr);
    ~TcpConnection() override;

    // Adopts a pending request of the listener. False when this connection is not closed or the
    // request is gone; the request then stays with the listener.
    bool accept(TcpListener &listener, qintptr requestId);
    void connectToHost(const QString &host, quint16 port);

    // One send call each; false (and nothing sent) unless the connection is connected.
    bool sendText(const QString &text);
    bool sendBytes(const QByteArray &bytes);

    // What has arrived and not been read yet, at most maxBytes of it (all when maxBytes < 0).
    QString receiveText(qint64 maxBytes = -1);
    QByteArray receiveBytes(qint64 maxBytes = -1);
    qint64 bytesAvailable() const;
    // Bytes handed to send calls that have not reached the network yet.
    qint64 bytesToWrite() const;

    // Limits what is read from the network ahead of receive calls; beyond it the peer is held
    // back by TCP itself. 0 means no limit.
    void setReadBufferSize(qint64 bytes);

    // Turns keep-alive and the user timeout on with these timings for every connection this
    // object accepts or makes from now on, and for the open one.
    void setKeepAlive(const KeepAlive &timings);

    void close();
    State state() const { return m_state; }
    bool isClosed() const { return m_state == State::Closed; }
    quint16 localPort() const;

signals:
    void connected();
    void dataArrival(qint64 bytesTotal);
    void closedByPeer();
    void errorOccurred(int code, const QString &description);
    void bytesWritten(qint64 bytes);

private:
    void attach(std::unique_ptr<QTcpSocket> socket);
    void setLowDelay();
    void applyKeepAlive();
    void onDisconnected();
    void onSocketError();

    std::unique_ptr<QTcpSocket> m_socket;
    State m_state = State::Closed;
    qint64 m_readBufferSize = 0;
    std::optional<KeepAlive> m_keepAlive;
};
