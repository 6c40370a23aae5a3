#pragma once

#include "common/protocol.h"
#include "platform/tcpconnection.h"
#include "server/sessionslot.h"

#include <QFile>
#include <QObject>

#include <functional>

// One connection slot of the exam server: its socket, its record and the work in progress on it.
//
// An arrival is read as text and cut into lines; the first line is handled at once, every later
// line in a later turn of the event loop, so that other connections and the window are served in
// between. A file goes out in pieces of 8192 bytes (a smaller file in one) with two turns of the
// event loop after each full piece, read from this connection's own open file. Work on one
// connection runs strictly in order: the next arrival is read only when the previous one is done,
// and a close by the peer is handled only after every line that arrived before it.
//
// What waits to go out is bounded (MaxQueuedBytes): each step of the work (a line, a piece of a
// file, the next arrival) starts only while a full piece still fits under the bound, else when
// the network has taken enough. Meanwhile nothing is read from the connection, so TCP holds a
// station back that asks faster than it reads; the other connections are served as ever.
//
// A piece of an arrival longer than MaxLineBytes is no line of the protocol: it is dropped
// (lineDropped) and the lines after it are handled. When such a piece ends the arrival without
// CR LF, the text up to the first CR LF of the next arrival belongs to it and is dropped too.
// A peer that stops answering (keep-alive gave up) counts as a close by the peer.
class SessionConnection : public QObject
{
    Q_OBJECT

public:
    // Returns false when the rest of the arrival is to be dropped.
    using LineHandler = std::function<bool(SessionConnection &, const protocol::Line &)>;

    // Most text kept from one arrival; further bytes wait in TCP for the next arrival.
    static constexpr qint64 MaxArrivalBytes = qint64(64) * 1024;
    // Most bytes queued on the socket of one connection, lines and files alike. A step adds at
    // most a piece of a file or the few reply lines of one line.
    static constexpr qint64 MaxQueuedBytes = qint64(64) * 1024;
    // Longest line of the protocol in bytes on the wire, without its CR LF. The longest real line,
    // a score report with the wrong questions of a large paper, is far shorter.
    static constexpr qsizetype MaxLineBytes = 4096;

    SessionConnection(int slot, LineHandler handler, QObject *parent = nullptr);

    int slot() const { return m_slot; }
    TcpConnection &socket() { return m_socket; }
    bool isFree() const { return m_socket.isClosed(); }
    SessionSlot &record() { return m_record; }
    const SessionSlot &record() const { return m_record; }

    // Sends protocol::buildLine(word, argument); false when the connection is not open.
    bool sendLine(const QString &word, const QString &argument);

    // Adopts a station's connection request; the record's per-connection parts start afresh.
    bool accept(TcpListener &listener, qintptr requestId);

    // Starts sending the announced file: exactly record().announcedSize bytes of
    // record().currentFile. Nothing happens when nothing was announced; sendFailed when the file
    // cannot be read.
    void sendFile();
    bool isSending() const { return m_file.isOpen(); }
    // Bytes handed to the socket that have not gone out yet.
    qint64 queuedBytes() const { return m_socket.bytesToWrite(); }

    // Closes the socket and drops the work in progress; the record stays.
    void closeSocket();

signals:
    // The peer closed (or stopped answering) and every line it sent before has been handled.
    void closeDue();
    void socketError();
    // A piece longer than MaxLineBytes was dropped; once per piece.
    void lineDropped();
    // The announced file could not be read to its end while sending.
    void sendFailed(const QString &path);

private:
    void onDataArrival();
    void readArrival();
    QByteArray withoutOverlongLines(const QByteArray &bytes);
    void onSocketError(int code);
    void runNextLine();
    void finishArrival();
    void onPeerClosed();
    bool queueFull() const;
    void onBytesWritten();
    void sendNextPiece();
    void sendNextPieceLater();
    void endTransfer();
    void later(void (SessionConnection::*step)());

    const int m_slot;
    const LineHandler m_handler;
    TcpConnection m_socket;
    SessionSlot m_record;

    // Work in progress. Every queued step carries the epoch it was queued in and is dropped when
    // the epoch has moved on (socket closed, transfer ended).
    quint64 m_epoch = 0;
    bool m_busy = false;
    bool m_peerClosed = false;
    // The last arrival ended inside a dropped piece: the next one starts with the rest of it.
    bool m_inOverlongLine = false;
    QList<protocol::Line> m_lines;
    qsizetype m_nextLine = 0;
    QFile m_file;
    // Size announced when the transfer started; a later announcement does not change it.
    qint64 m_size = 0;
    qint64 m_sent = 0;
    // The step that waits for the network to take what is queued.
    void (SessionConnection::*m_resume)() = nullptr;
};
