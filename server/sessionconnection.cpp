#include "server/sessionconnection.h"

#include "common/gbk.h"

#include <QMetaObject>

#include <utility>

SessionConnection::SessionConnection(int slot, LineHandler handler, QObject *parent)
    : QObject(parent)
    , m_slot(slot)
    , m_handler(std::move(handler))
{
    m_socket.setReadBufferSize(MaxArrivalBytes);
    connect(&m_socket, &TcpConnection::dataArrival, this, &SessionConnection::onDataArrival);
    connect(&m_socket, &TcpConnection::closedByPeer, this, &SessionConnection::onPeerClosed);
    connect(&m_socket, &TcpConnection::errorOccurred, this, &SessionConnection::onSocketError);
    connect(&m_socket, &TcpConnection::bytesWritten, this, &SessionConnection::onBytesWritten);
}

bool SessionConnection::accept(TcpListener &listener, qintptr requestId)
{
    if (!m_socket.accept(listener, requestId))
        return false;
    ++m_epoch;
    m_busy = false;
    m_peerClosed = false;
    m_inOverlongLine = false;
    m_lines.clear();
    m_nextLine = 0;
    // Nothing of the slot's previous connection may be fetched through this one.
    m_record.admitted = false;
    m_record.loggedIn = false;
    m_record.transferList.clear();
    m_record.currentFile.clear();
    m_record.announcedSize = 0;
    return true;
}

bool SessionConnection::sendLine(const QString &word, const QString &argument)
{
    return m_socket.sendText(protocol::buildLine(word, argument));
}

void SessionConnection::closeSocket()
{
    ++m_epoch;
    m_busy = false;
    m_peerClosed = false;
    m_inOverlongLine = false;
    m_lines.clear();
    m_nextLine = 0;
    m_file.close();
    m_resume = nullptr;
    m_record.admitted = false;
    m_record.loggedIn = false;
    m_record.transferList.clear();
    m_socket.close();
}

void SessionConnection::later(void (SessionConnection::*step)())
{
    const quint64 epoch = m_epoch;
    QMetaObject::invokeMethod(
        this,
        [this, epoch, step] {
            if (epoch == m_epoch)
                (this->*step)();
        },
        Qt::QueuedConnection);
}

void SessionConnection::onDataArrival()
{
    if (!m_busy)
        readArrival();
}

void SessionConnection::readArrival()
{
    m_busy = true;
    const QByteArray bytes = withoutOverlongLines(m_socket.receiveBytes(MaxArrivalBytes));
    m_lines = protocol::readArrival(gbk::decode(bytes));
    m_nextLine = 0;
    runNextLine();
}

QByteArray SessionConnection::withoutOverlongLines(const QByteArray &bytes)
{
    // CR and LF never occur inside a GBK character, so the pieces can be cut as bytes.
    QByteArray kept;
    kept.reserve(bytes.size());
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf("\r\n", start);
        const bool ended = end >= 0;
        if (!ended)
            end = bytes.size();
        if (m_inOverlongLine) {
            m_inOverlongLine = !ended;
        } else if (end - start > MaxLineBytes) {
            m_inOverlongLine = !ended;
            emit lineDropped();
        } else {
            kept.append(bytes.constData() + start, end - start);
            if (ended)
                kept.append("\r\n");
        }
        if (!ended)
            break;
        start = end + 2;
    }
    return kept;
}

void SessionConnection::onSocketError(int code)
{
    // A station that lost power or its cable never closes: when the socket gives up on it, its
    // examinee is gone just as after a close.
    if (TcpConnection::isPeerUnreachable(code))
        onPeerClosed();
    else
        emit socketError();
}

void SessionConnection::runNextLine()
{
    if (queueFull()) {
        m_resume = &SessionConnection::runNextLine;
        return;
    }
    if (m_nextLine >= m_lines.size()) {
        finishArrival();
        return;
    }
    const protocol::Line line = m_lines.at(m_nextLine++);
    const quint64 epoch = m_epoch;
    const bool goOn = m_handler(*this, line);
    if (epoch != m_epoch)
        return; // the handler closed the connection, or a transfer ended and carries on
    if (!goOn) {
        m_lines.clear();
        m_nextLine = 0;
    }
    if (isSending())
        return; // the transfer carries on with the arrival when it ends
    later(&SessionConnection::runNextLine);
}

void SessionConnection::finishArrival()
{
    m_lines.clear();
    m_nextLine = 0;
    if (m_socket.bytesAvailable() > 0) {
        readArrival();
        return;
    }
    m_busy = false;
    if (m_peerClosed) {
        m_peerClosed = false;
        emit closeDue();
    }
}

void SessionConnection::onPeerClosed()
{
    m_peerClosed = true;
    // Nothing goes out any more: work that waited for the network goes on.
    const bool waited = std::exchange(m_resume, nullptr) != nullptr;
    if (isSending()) {
        // The station is gone: the transfer ends here, the rest of the arrival still counts.
        endTransfer();
        later(&SessionConnection::runNextLine);
        return;
    }
    if (waited) {
        later(&SessionConnection::runNextLine);
        return;
    }
    if (!m_busy && m_socket.bytesAvailable() == 0) {
        m_peerClosed = false;
        emit closeDue();
    } else if (!m_busy) {
        readArrival();
    }
}

void SessionConnection::sendFile()
{
    if (isSending() || m_record.currentFile.isEmpty())
        return;
    m_file.setFileName(m_record.currentFile);
    if (!m_file.open(QIODevice::ReadOnly)) {
        emit sendFailed(m_record.currentFile);
        return;
    }
    m_sent = 0;
    m_size = m_record.announcedSize;
    // The transfer belongs to the work of this connection like a line: arrivals wait for it.
    m_busy = true;
    sendNextPiece();
}

void SessionConnection::sendNextPiece()
{
    if (queueFull()) {
        m_resume = &SessionConnection::sendNextPiece;
        return;
    }
    const qint64 size = m_size;
    // A file of at most a piece goes in one send call, a file of 0 bytes in none.
    const qint64 count = std::min(protocol::MaxPiece, size - m_sent);
    const QByteArray bytes = m_file.read(count);
    if (bytes.size() != count) {
        // The file shrank or became unreadable since it was announced.
        const QString path = m_file.fileName();
        endTransfer();
        emit sendFailed(path);
        later(&SessionConnection::runNextLine);
        return;
    }
    if (count > 0)
        m_socket.sendBytes(bytes);
    m_sent += count;
    if (m_sent >= size) {
        endTransfer();
        later(&SessionConnection::runNextLine);
        return;
    }
    // After a full piece, two turns of the event loop before the next one.
    later(&SessionConnection::sendNextPieceLater);
}

void SessionConnection::sendNextPieceLater()
{
    later(&SessionConnection::sendNextPiece);
}

bool SessionConnection::queueFull() const
{
    // A connection that is no longer open sends nothing more: nothing to wait for.
    return m_socket.state() == TcpConnection::State::Connected
           && m_socket.bytesToWrite() > MaxQueuedBytes - protocol::MaxPiece;
}

void SessionConnection::onBytesWritten()
{
    if (m_resume && !queueFull())
        (this->*std::exchange(m_resume, nullptr))();
}

void SessionConnection::endTransfer()
{
    m_file.close();
    m_sent = 0;
    m_resume = nullptr;
    ++m_epoch; // steps of this transfer still queued are dropped
}
