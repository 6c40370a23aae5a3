#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QTcpServer;

// The listening socket of the exam server. A station's connection arrives as a request with an
// identifier; the handler of connectionRequest decides which connection object accepts it
// (TcpConnection::accept). A request that no handler accepted is closed as soon as the handler
// returns, so the station sees its connection end.
class TcpListener : public QObject
{
    Q_OBJECT

public:
    explicit TcpListener(QObject *parent = nullptr);
    ~TcpListener() override;

    void setLocalPort(quint16 port) { m_port = port; }
    quint16 localPort() const;

    // Listens on every address at localPort(); port 0 picks a free one (localPort() tells which).
    bool listen();
    bool isListening() const; // the tests ask; the server reads listen()'s result
    void close();
    QString errorString() const;

    // Hands the request's socket descriptor to the caller once; false when the request is unknown
    // or was already taken.
    bool takeRequest(qintptr requestId);

signals:
    void connectionRequest(qintptr requestId);
    // The listening socket failed (for example while accepting); it may no longer listen.
    void errorOccurred(const QString &description);

private:
    void onIncoming(qintptr descriptor);

    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    QSet<qintptr> m_pending;
};
