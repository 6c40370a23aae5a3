#include "platform/tcpconnection.h"

#include "common/gbk.h"
#include "platform/tcplistener.h"

#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// How long a socket we closed may take to hand its last bytes to the network.
constexpr int kLingerMs = 5000;

// Qt reports a failed read or write as a NetworkError that carries the system's text for the
// error number; the numbers that mean "the peer stopped answering" are told apart by that text.
int networkErrorCode(const QString &description)
{
    if (description == qt_error_string(ETIMEDOUT))
        return TcpConnection::TimedOut;
    if (description == qt_error_string(EHOSTUNREACH))
        return TcpConnection::HostUnreachable;
    if (description == qt_error_string(ENETUNREACH))
        return TcpConnection::NetworkUnreachable;
    return TcpConnection::ConnectionReset;
}

int errorCode(const QTcpSocket &socket)
{
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return TcpConnection::ConnectionRefused;
    case QAbstractSocket::HostNotFoundError:
        return TcpConnection::HostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return TcpConnection::TimedOut;
    case QAbstractSocket::NetworkError:
        return networkErrorCode(socket.errorString());
    default:
        return TcpConnection::OtherError;
    }
}

} // namespace

TcpConnection::TcpConnection(QObject *parent)
    : QObject(parent)
{}

TcpConnection::~TcpConnection()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool TcpConnection::accept(TcpListener &listener, qintptr requestId)
{
    if (m_state != State::Closed || !listener.takeRequest(requestId))
        return false;
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->setSocketDescriptor(requestId)) {
        // Only when the descriptor is no longer a usable socket; the request is lost.
        const int code = errorCode(*socket);
        socket.reset();
        emit errorOccurred(code, QString());
        return false;
    }
    attach(std::move(socket));
    m_state = State::Connected;
    setLowDelay();
    applyKeepAlive();
    return true;
}

void TcpConnection::connectToHost(const QString &host, quint16 port)
{
    if (m_state != State::Closed)
        close();
    attach(std::make_unique<QTcpSocket>());
    m_state = State::Connecting;
    m_socket->connectToHost(host, port);
}

void TcpConnection::attach(std::unique_ptr<QTcpSocket> socket)
{
    m_socket = std::move(socket);
    m_socket->setReadBufferSize(m_readBufferSize);
    QTcpSocket *s = m_socket.get();
    connect(s, &QTcpSocket::connected, this, [this] {
        m_state = State::Connected;
        setLowDelay();
        applyKeepAlive();
        emit connected();
    });
    connect(s, &QTcpSocket::readyRead, this, [this] {
        emit dataArrival(m_socket->bytesAvailable());
    });
    connect(s, &QTcpSocket::bytesWritten, this, &TcpConnection::bytesWritten);
    connect(s, &QTcpSocket::disconnected, this, &TcpConnection::onDisconnected);
    connect(s, &QTcpSocket::errorOccurred, this, &TcpConnection::onSocketError);
}

void TcpConnection::setLowDelay()
{
    // The programs talk in short request and reply lines: a line goes out at once instead of
    // waiting for the acknowledgement of the previous segment.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void TcpConnection::setKeepAlive(const KeepAlive &timings)
{
    m_keepAlive = timings;
    if (m_state == State::Connected)
        applyKeepAlive();
}

void TcpConnection::applyKeepAlive()
{
    if (!m_keepAlive || !m_socket)
        return;
    const int fd = int(m_socket->socketDescriptor());
    const int on = 1;
    const auto set = [fd](int level, int option, int value) {
        return ::setsockopt(fd, level, option, &value, sizeof value) == 0;
    };
    if (fd < 0 || !set(SOL_SOCKET, SO_KEEPALIVE, on)
        || !set(IPPROTO_TCP, TCP_KEEPIDLE, m_keepAlive->idleSeconds)
        || !set(IPPROTO_TCP, TCP_KEEPINTVL, m_keepAlive->intervalSeconds)
        || !set(IPPROTO_TCP, TCP_KEEPCNT, m_keepAlive->probes)
        || !set(IPPROTO_TCP, TCP_USER_TIMEOUT, m_keepAlive->giveUpSeconds() * 1000)) {
        qWarning("TCP keep-alive could not be set: %s", std::strerror(errno));
    }
}

void TcpConnection::onDisconnected()
{
    if (m_state != State::Connected)
        return;
    m_state = State::Closing;
    emit closedByPeer();
}

void TcpConnection::onSocketError()
{
    const QAbstractSocket::SocketError error = m_socket->error();
    // A peer that closes (or resets) shows up as this error and then as disconnected(): that is
    // the close event, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    if (m_state == State::Closed || m_state == State::Error)
        return;
    m_state = State::Error;
    emit errorOccurred(errorCode(*m_socket), m_socket->errorString());
}

bool TcpConnection::sendText(const QString &text)
{
    return sendBytes(gbk::encode(text));
}

bool TcpConnection::sendBytes(const QByteArray &bytes)
{
    if (m_state != State::Connected || !m_socket)
        return false;
    return m_socket->write(bytes) == bytes.size();
}

QString TcpConnection::receiveText(qint64 maxBytes)
{
    return gbk::decode(receiveBytes(maxBytes));
}

QByteArray TcpConnection::receiveBytes(qint64 maxBytes)
{
    if (!m_socket || !m_socket->isReadable())
        return {};
    const qint64 available = m_socket->bytesAvailable();
    return m_socket->read(maxBytes < 0 ? available : std::min(maxBytes, available));
}

qint64 TcpConnection::bytesAvailable() const
{
    return m_socket && m_socket->isReadable() ? m_socket->bytesAvailable() : 0;
}

qint64 TcpConnection::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

void TcpConnection::setReadBufferSize(qint64 bytes)
{
    m_readBufferSize = bytes;
    if (m_socket)
        m_socket->setReadBufferSize(bytes);
}

void TcpConnection::close()
{
    m_state = State::Closed;
    if (!m_socket)
        return;
    // The old socket hands what is still queued to the network on its own and then goes away;
    // this object is free for the next connection at once.
    QTcpSocket *old = m_socket.release();
    old->disconnect(this);
    old->setParent(this);
    if (old->state() == QAbstractSocket::UnconnectedState) {
        old->deleteLater();
        return;
    }
    connect(old, &QTcpSocket::disconnected, old, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, old, [old] {
        old->abort();
        old->deleteLater();
    });
    old->disconnectFromHost();
}

quint16 TcpConnection::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}
