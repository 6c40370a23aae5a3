#include "stationtestserver.h"

#include "common/gbk.h"
#include "common/protocol.h"

#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

StationTestServer::StationTestServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &StationTestServer::onNewConnection);
}

StationTestServer::~StationTestServer() = default;

bool StationTestServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 StationTestServer::port() const
{
    return m_server.serverPort();
}

bool StationTestServer::waitForStation(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_station != nullptr; }, timeoutMs);
}

void StationTestServer::onNewConnection()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (m_station && !m_disconnected) {
        socket->close();
        socket->deleteLater();
        return;
    }
    if (m_station)
        m_station->deleteLater();
    m_station = socket;
    m_disconnected = false;
    m_buffer.clear();
    m_station->setParent(this);
    m_station->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_station, &QTcpSocket::readyRead, this, &StationTestServer::onReadyRead);
    connect(m_station, &QTcpSocket::disconnected, this, [this] { m_disconnected = true; });
    if (m_greet)
        sendText(protocol::Greeting + u"\r\n"_s);
}

void StationTestServer::sendText(const QString &text)
{
    sendBytes(gbk::encode(text));
}

void StationTestServer::sendBytes(const QByteArray &bytes)
{
    if (!m_station)
        return;
    m_station->write(bytes);
    m_station->flush();
}

void StationTestServer::sendLine(const QString &word, const QString &argument)
{
    sendText(protocol::buildLine(word, argument));
}

void StationTestServer::addFile(const QString &listLine,
                                const QByteArray &content,
                                const QString &announcedName)
{
    const QString name
        = announcedName.isEmpty() ? listLine.mid(listLine.lastIndexOf(u'\\') + 1) : announcedName;
    m_files.insert(listLine, {name, content});
}

void StationTestServer::announce(const QString &name, const QByteArray &content)
{
    m_announced = content;
    sendLine(protocol::FileName, name);
    sendLine(protocol::FileSize, QString::number(content.size()));
}

void StationTestServer::dispatch(const Paper &paper, const QString &listName, const QByteArray &list)
{
    sendLine(protocol::KsTime, paper.minutes);
    sendLine(protocol::KsName, paper.title);
    sendLine(protocol::CountFeng, paper.total);
    sendLine(protocol::StNd, paper.difficulty);
    sendLine(protocol::CountStNumber, paper.count);
    sendLine(protocol::ShowFen, paper.showFen);
    announce(listName, list);
}

void StationTestServer::onReadyRead()
{
    m_buffer += m_station->readAll();
    qsizetype end;
    while ((end = m_buffer.indexOf("\r\n")) >= 0) {
        const QString line = gbk::decode(m_buffer.left(end));
        m_buffer.remove(0, end + 2);
        m_lines.append(line);
        handleLine(line);
        emit lineReceived(line);
    }
}

void StationTestServer::handleLine(const QString &line)
{
    if (!m_autoServe)
        return;
    const QList<protocol::Line> parsed = protocol::readArrival(line);
    if (parsed.isEmpty())
        return;
    const protocol::Line &l = parsed.first();
    if (l.word == protocol::AskList) {
        const auto it = m_files.constFind(l.argument);
        if (it != m_files.constEnd())
            announce(it->first, it->second);
    } else if (l.word == protocol::OpenPlay) {
        qint64 sent = 0;
        while (sent < m_announced.size()) {
            const QByteArray piece = m_announced.mid(sent, protocol::MaxPiece);
            sendBytes(piece);
            sent += piece.size();
        }
        m_filesSent.append(sent);
    }
}

QStringList StationTestServer::lines() const
{
    return m_lines;
}

QString StationTestServer::unterminated() const
{
    return gbk::decode(m_buffer);
}

QStringList StationTestServer::arguments(const QString &word) const
{
    QStringList result;
    for (const QString &line : m_lines) {
        if (line.startsWith(word + u'|'))
            result.append(line.mid(word.size() + 1));
    }
    return result;
}

void StationTestServer::closeStation()
{
    if (m_station)
        m_station->disconnectFromHost();
}
