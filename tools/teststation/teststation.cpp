#include "tools/teststation/teststation.h"

#include "common/gbk.h"
#include "common/protocol.h"
#include "common/tolong.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How often a wait looks at its condition while the event loop runs.
constexpr int kPollMs = 5;

// The word and argument of one line of text, or an empty word for a line without "|".
protocol::Line parse(const QString &text)
{
    const QList<protocol::Line> lines = protocol::readArrival(text);
    return lines.isEmpty() ? protocol::Line{} : lines.constFirst();
}

} // namespace

TestStation::TestStation(QObject *parent)
    : QObject(parent)
{}

TestStation::~TestStation()
{
    // Cutting the signals first keeps abort() from reaching this object's slots while it is being
    // destroyed.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool TestStation::waitUntil(const std::function<bool()> &condition, int ms)
{
    if (condition())
        return true;
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    // Asked once more after the loop, so a condition that comes true just as time runs out still
    // counts.
    return condition();
}

// The connection

void TestStation::connectToServer(const QString &host, quint16 port)
{
    if (m_socket) {
        // The old socket may be the sender of the signal that led here.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.release()->deleteLater();
    }
    m_connectFailed = false;
    m_connectedOnce = false;
    m_closedByServer = false;
    m_closedByUs = false;
    m_text.clear();
    m_textScanned = 0;
    m_fileMode = false;
    m_socket = std::make_unique<QTcpSocket>();
    QTcpSocket *socket = m_socket.get();
    socket->setReadBufferSize(m_reading ? 0 : protocol::MaxPiece);
    connect(socket, &QTcpSocket::connected, this, &TestStation::onConnected);
    connect(socket, &QTcpSocket::readyRead, this, &TestStation::onReadyRead);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            m_connectFailed = true;
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_closedByUs) {
            m_closedByServer = true;
            emit closed();
        }
    });
    socket->connectToHost(host, port);
}

bool TestStation::waitForConnected(int ms)
{
    // Either flag ends the wait, so a refused connection returns at once instead of using up the
    // time.
    waitUntil([this] { return m_connectedOnce || m_connectFailed; }, ms);
    return m_connectedOnce;
}

bool TestStation::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool TestStation::waitForClosedByServer(int ms)
{
    return waitUntil([this] { return m_closedByServer; }, ms);
}

void TestStation::disconnectFromServer()
{
    if (!m_socket)
        return;
    m_closedByUs = true;
    m_socket->disconnectFromHost();
}

void TestStation::abort()
{
    if (!m_socket)
        return;
    m_closedByUs = true;
    m_socket->abort();
}

void TestStation::onConnected()
{
    m_connectedOnce = true;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Emptied before sending, so a later reconnection does not repeat the login.
    const QStringList login = std::exchange(m_pendingLogin, {});
    for (const QString &line : login)
        sendText(line);
    emit connected();
}

// The station's lines

bool TestStation::sendText(const QString &text)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = gbk::encode(text);
    // Compared with the encoded size, because a Chinese character is one QChar but two bytes in
    // GBK.
    return m_socket->write(bytes) == bytes.size();
}

qint64 TestStation::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

bool TestStation::sendLine(const QString &word, const QString &argument)
{
    return sendText(protocol::buildLine(word, argument));
}

void TestStation::logIn(const QString &ticket, const QString &machine, const QString &name)
{
    m_ticket = ticket;
    const QStringList login{protocol::buildLine(protocol::ZhunkaoId, ticket),
                            protocol::buildLine(protocol::ComputerId, machine),
                            protocol::buildLine(protocol::Name, name)};
    // A second call before the connection is made replaces the first login.
    if (!isConnected()) {
        m_pendingLogin = login;
        return;
    }
    for (const QString &line : login)
        sendText(line);
}

void TestStation::openPlay()
{
    sendLine(protocol::OpenPlay, m_currentFile);
}

void TestStation::askList(const QString &listLine)
{
    sendLine(protocol::AskList, listLine);
}

void TestStation::fulfillIncept()
{
    sendLine(protocol::FulfillIncept, m_ticket);
}

void TestStation::getAns()
{
    sendText(protocol::buildLine(protocol::GetAns, protocol::GetAnsArgument, false));
}

void TestStation::upFenshu(const QString &score, const QString &wrongIds)
{
    sendText(protocol::buildLine(protocol::UpFenshu, score + u'\t' + wrongIds, false));
}

// What the server sent

void TestStation::setReading(bool on)
{
    m_reading = on;
    if (!m_socket)
        return;
    m_socket->setReadBufferSize(on ? 0 : protocol::MaxPiece);
    if (on)
        QTimer::singleShot(0, this, &TestStation::onReadyRead);
}

void TestStation::onReadyRead()
{
    if (!m_socket || !m_reading)
        return;
    if (m_fileMode && m_text.isEmpty()) {
        // File data: one read of at most a piece, never past the announced size. More waiting
        // on the socket is read in a later turn, as the next arrival.
        const qint64 missing = m_announcedSize - m_fileReceived;
        const QByteArray bytes = m_socket->read(std::min(protocol::MaxPiece, missing));
        m_bytesReceived += bytes.size();
        m_fileReceived += bytes.size();
        m_fileBytes += bytes;
        if (m_fileReceived >= m_announcedSize)
            finishFile();
        if (m_socket && m_socket->bytesAvailable() > 0)
            QTimer::singleShot(0, this, &TestStation::onReadyRead);
        return;
    }
    const QByteArray bytes = m_socket->readAll();
    m_bytesReceived += bytes.size();
    m_text += bytes;
    processText();
}

void TestStation::processText()
{
    while (!m_text.isEmpty()) {
        if (m_fileMode) {
            // Bytes that came with the announcement belong to the file, as far as it goes.
            const qsizetype take
                = qsizetype(std::min<qint64>(m_announcedSize - m_fileReceived, m_text.size()));
            m_fileBytes += m_text.left(take);
            m_fileReceived += take;
            m_text.remove(0, take);
            m_textScanned = 0;
            if (m_fileReceived < m_announcedSize)
                return;
            finishFile();
            continue;
        }
        const qsizetype end = m_text.indexOf("\r\n", m_textScanned);
        if (end < 0) {
            // A long text without a line end is searched once, not again with every arrival.
            m_textScanned = std::max<qsizetype>(0, m_text.size() - 1);
            return;
        }
        const QByteArray line = m_text.left(end);
        m_text.remove(0, end + 2);
        m_textScanned = 0;
        onLine(line);
    }
    if (m_fileMode && m_socket && m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TestStation::onReadyRead);
}

void TestStation::onLine(const QByteArray &bytes)
{
    const QString text = gbk::decode(bytes);
    m_lines.append(text);
    const protocol::Line line = parse(text);
    if (line.word == protocol::FileName) {
        m_currentFile = line.argument;
    } else if (line.word == protocol::FileSize) {
        // The line is already appended, hence the -1: with 4 lines taken and 3 queued, its index
        // is 6.
        m_announcement = m_linesTaken + m_lines.size() - 1;
        beginFile(toLong(line.argument));
    } else if (line.word == protocol::LoginError) {
        m_loginError = line.argument;
    }
    emit lineReceived(text);
}

void TestStation::beginFile(qint32 size)
{
    m_announcedSize = size;
    m_fileReceived = 0;
    m_fileBytes.clear();
    m_fileMode = true;
    if (m_autoOpenPlay)
        openPlay();
    // No data will follow to complete an empty file, so it is finished here, before lineReceived
    // is raised for its announcement.
    if (size <= 0)
        finishFile();
}

void TestStation::finishFile()
{
    m_fileMode = false;
    File file{m_currentFile, m_announcedSize, std::exchange(m_fileBytes, {})};
    const bool keyFile = file.name.endsWith(u"_key.txt"_s, Qt::CaseInsensitive);
    // The list must be read before the bytes are dropped below, so pulling also works when file
    // bodies are not kept.
    if (m_pull == Pull::WaitingForList) {
        const QString list = gbk::decode(file.bytes);
        m_transferList = list.split(u"\r\n"_s);
        // The lines are the pieces before the last CR LF.
        m_transferList.removeLast();
        m_nextListLine = 0;
        m_pull = Pull::Walking;
    }
    if (!m_keepBytes)
        file.bytes.clear();
    m_files.append(file);
    m_fileAnnouncements.append(m_announcement);
    emit fileReceived(m_files.constLast());
    // A key file asks for nothing; the walk goes on when the next other file is finished.
    if (m_pull == Pull::Walking && !keyFile)
        requestNextListLine();
}

void TestStation::requestNextListLine()
{
    if (m_nextListLine < m_transferList.size()) {
        askList(m_transferList.at(m_nextListLine++));
        return;
    }
    fulfillIncept();
    // The state is settled before the signal, so a slot may start another pull without having it
    // overwritten here.
    m_pull = Pull::Done;
    m_paperReceived = true;
    emit paperComplete();
}

void TestStation::takeLines(qint64 count)
{
    // Counts that are too large or negative are harmless: the first are cut to the queue, the
    // others take nothing.
    count = std::min<qint64>(count, m_lines.size());
    if (count <= 0)
        return;
    m_lines.remove(0, count);
    m_linesTaken += count;
}

QString TestStation::nextLine(int ms)
{
    if (!waitUntil([this] { return !m_lines.isEmpty(); }, ms))
        return {};
    QString line = m_lines.constFirst();
    takeLines(1);
    return line;
}

bool TestStation::waitForLine(const QString &line, int ms)
{
    if (!waitUntil([&] { return m_lines.contains(line); }, ms))
        return false;
    // Earlier lines that did not match are dropped with it, so waits must follow the order in
    // which the server sends.
    takeLines(m_lines.indexOf(line) + 1);
    return true;
}

int TestStation::waitForLoginOk(int ms)
{
    // Each check sets this anew, and waitUntil() returns true straight after a successful one, so
    // it then points at the reply.
    qsizetype at = -1;
    const auto answered = [&] {
        for (at = 0; at < m_lines.size(); ++at) {
            const QString word = parse(m_lines.at(at)).word;
            if (word == protocol::LoginOk || word == protocol::LoginError)
                return true;
        }
        return false;
    };
    if (!waitUntil(answered, ms))
        return -1;
    const protocol::Line reply = parse(m_lines.at(at));
    takeLines(at + 1);
    return reply.word == protocol::LoginOk ? toLong(reply.argument) : -1;
}

TestStation::File TestStation::nextFile(int ms)
{
    if (!waitUntil([this] { return !m_files.isEmpty(); }, ms))
        return {};
    File file = m_files.takeFirst();
    const qint64 announcement = m_fileAnnouncements.takeFirst();
    // Turns the index since the first line into a count for the queue: announcement 6 with 4 lines
    // taken means 3 lines. If they were taken already, the count is zero or less and nothing
    // happens.
    takeLines(announcement + 1 - m_linesTaken);
    return file;
}

void TestStation::pullPaper()
{
    // Files already finished are not looked at, so this has to be called before the list has fully
    // arrived.
    m_pull = Pull::WaitingForList;
    m_paperReceived = false;
    m_transferList.clear();
}

bool TestStation::waitForPaper(int ms)
{
    return waitUntil([this] { return m_paperReceived; }, ms);
}
