/*
 * Plays the server's end of the line protocol over a loopback socket, for one station at a time.
 * An arrival is cut into pieces for tests to inspect and read again by the protocol's own reader,
 * whose lines drive the automatic file answers. A request for a list line announces the file
 * stored under it, and the start request sends whatever was announced last, so the two must
 * alternate. The work happens in socket callbacks, so a test has to let the event loop turn before
 * it sees a result.
 */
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
    // A second connection is closed while the first one lives, so the records never mix two
    // stations. After a disconnect the next connection takes over.
    if (m_station && !m_disconnected) {
        socket->close();
        socket->deleteLater();
        return;
    }
    if (m_station)
        m_station->deleteLater();
    m_station = socket;
    m_disconnected = false;
    // Recorded lines, stored files and the last announcement carry over to the new connection;
    // just the unterminated rest is dropped.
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
    // Without a backslash lastIndexOf gives -1, so mid(0) keeps the whole line. For "a\b.doc" it
    // gives 1, and mid(2) leaves "b.doc".
    const QString name
        = announcedName.isEmpty() ? listLine.mid(listLine.lastIndexOf(u'\\') + 1) : announcedName;
    m_files.insert(listLine, {name, content});
}

void StationTestServer::announce(const QString &name, const QByteArray &content)
{
    // Stored before the two lines go out, so the bytes are in place when the start request comes.
    // It replaces an earlier announcement, sent or not.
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
    // One read of the socket is one arrival, read as the exam server reads it: cut at every
    // CR LF, a last piece without CR LF ("GETANS|000", "UPFENSHU|") is a line of its own, and
    // nothing carries over to the next arrival. Every piece is recorded as the station sent it;
    // the lines acted on are the ones the protocol's reading yields.
    const QByteArray arrival = m_station->readAll();
    const qsizetype lastEnd = arrival.lastIndexOf("\r\n");
    // For "A\r\nB" lastEnd is 1 and mid(3) leaves "B"; an arrival ending in CR LF leaves nothing.
    m_buffer = lastEnd < 0 ? arrival : arrival.mid(lastEnd + 2);
    const QStringList pieces = gbk::decode(arrival).split(u"\r\n"_s, Qt::SkipEmptyParts);
    for (const QString &piece : pieces)
        m_lines.append(piece);
    for (const protocol::Line &line : protocol::readArrival(gbk::decode(arrival)))
        handleLine(line);
    // Emitted after the answers are written, so a slot finds the arrival recorded and handled.
    for (const QString &piece : pieces)
        emit lineReceived(piece);
}

void StationTestServer::handleLine(const protocol::Line &line)
{
    if (!m_autoServe)
        return;
    if (line.word == protocol::AskList) {
        const auto it = m_files.constFind(line.argument);
        if (it != m_files.constEnd())
            announce(it->first, it->second);
    } else if (line.word == protocol::OpenPlay) {
        qint64 sent = 0;
        // With pieces of 8192, a file of 20000 bytes goes out as 8192, 8192 and 3616. An empty
        // file skips the loop and still records a 0.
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
        // The bar is part of the match, so a longer word that merely begins with this one is left
        // out.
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
