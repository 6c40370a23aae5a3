#include "platform/tcplistener.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace {

// QTcpServer wraps every accepted descriptor in a socket of its own; we only pass the descriptor
// on, so that the chosen connection object adopts it.
class RequestServer : public QTcpServer
{
public:
    std::function<void(qintptr)> onIncoming;

protected:
    void incomingConnection(qintptr descriptor) override { onIncoming(descriptor); }
};

} // namespace

TcpListener::TcpListener(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<RequestServer>())
{
    auto *server = static_cast<RequestServer *>(m_server.get());
    server->onIncoming = [this](qintptr descriptor) { onIncoming(descriptor); };
    connect(server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        emit errorOccurred(m_server->errorString());
    });
}

TcpListener::~TcpListener() = default;

quint16 TcpListener::localPort() const
{
    return m_server->isListening() ? m_server->serverPort() : m_port;
}

bool TcpListener::listen()
{
    if (m_server->isListening())
        m_server->close();
    return m_server->listen(QHostAddress::Any, m_port);
}

bool TcpListener::isListening() const
{
    return m_server->isListening();
}

void TcpListener::close()
{
    m_server->close();
}

QString TcpListener::errorString() const
{
    return m_server->errorString();
}

bool TcpListener::takeRequest(qintptr requestId)
{
    return m_pending.remove(requestId);
}

void TcpListener::onIncoming(qintptr descriptor)
{
    m_pending.insert(descriptor);
    emit connectionRequest(descriptor);
    if (m_pending.remove(descriptor)) {
        // Nobody accepted: end the station's connection instead of leaving it hanging.
        QTcpSocket refused;
        if (refused.setSocketDescriptor(descriptor))
            refused.close();
    }
}
