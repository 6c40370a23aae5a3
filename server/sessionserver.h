#pragma once

#include "platform/tcplistener.h"
#include "server/sessionconnection.h"
#include "server/sessionrecords.h"
#include "server/sessionslot.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// The exam server's side of the line protocol: the listening socket, the 30 connection slots and
// their records, the online count, and the online and score records. The main window hosts it:
// it hands in the program and bank folders, shows the records in its two grids, the count, the
// log lines and the slot-limit refusals this object reports, and fills the dispatch hook.
//
// Each connection object reads its lines and sends its files; this object accepts stations into
// slots and acts on each line for the connection it came from.
class SessionServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int SlotCount = protocol::MaxStations;
    // Keep-alive of every examinee connection: a station that vanished without closing (power or
    // cable lost) is noticed after 20 + 3 x 5 = 35 seconds and handled as a close; the same
    // time holds when data sent to it is still unacknowledged.
    static constexpr TcpConnection::KeepAlive StationKeepAlive{20, 5, 3};

    explicit SessionServer(QObject *parent = nullptr);
    ~SessionServer() override;

    // Native folders: the program folder (holding "DATALIST") and the bank folder (holding
    // "tkdata"). The bank folder changes when the examiner opens another bank.
    void setAppDir(const QString &folder) { m_appDir = folder; }
    void setMdbDir(const QString &folder) { m_mdbDir = folder; }
    QString appDir() const { return m_appDir; }
    QString mdbDir() const { return m_mdbDir; }

    // The port to listen on (protocol::Port unless changed; 0 picks a free port).
    void setPort(quint16 port) { m_port = port; }
    bool listen();
    quint16 localPort() const { return m_listener.localPort(); }
    // Keep-alive timings for the connections accepted from now on (StationKeepAlive unless
    // changed).
    void setKeepAlive(const TcpConnection::KeepAlive &timings);
    // Closes every connection and the listening socket (the window is closing).
    void closeAll();

    // Dispatch at login: while the flag is set, every completed login runs the hook.
    void setSendPaperHook(std::function<void()> hook) { m_sendPaper = std::move(hook); }
    qint32 autoSendPaperFlag() const { return m_autoSendPaperFlag; }
    void setAutoSendPaperFlag(qint32 flag) { m_autoSendPaperFlag = flag; }

    // One record per login (until its connection closes) and per reported score.
    SessionRecords &records() { return m_records; }
    const SessionRecords &records() const { return m_records; }

    qint16 onlineCount() const { return m_onlineCount; }
    const SessionSlot &slotRecord(int slot) const;
    QString slotName(int slot) const { return slotRecord(slot).name; }
    QString slotTicket(int slot) const { return slotRecord(slot).ticket; }
    bool isSlotOpen(int slot) const;
    // Bytes queued on the slot's connection that have not gone out yet.
    qint64 queuedBytes(int slot) const;

    // Sends one line ended by CR LF to a slot; false when its connection is not open.
    bool sendLine(int slot, const QString &word, const QString &argument);
    // Announces a file to a slot: "FILENAME|" with the text after the path's last separator and
    // "FILESIZE|" with its length; the path becomes the slot's current file. A path in the
    // programs' own form ("\" separators, any letter case) is resolved first. A missing or
    // unreadable file is not announced and gets one log line. False when nothing went out.
    bool AnnounceFile(int slot, const QString &path);
    // Sends the file last announced on the slot, as "OPENPLAY|" does.
    void SendFile(int slot);

signals:
    // One line for the examiner's log (without its CR LF).
    void logLine(const QString &message);
    void onlineCountChanged(int count);
    // A station was turned away because every slot is taken; its request is closed as soon as
    // the receivers return. The window's SlotLimitBox shows the examiner's box.
    void slotLimitRefused();

private:
    void onConnectionRequest(qintptr requestId);
    void onListenError();
    bool onLine(SessionConnection &connection, const protocol::Line &line);
    bool onZhunkaoId(SessionConnection &connection, const QString &ticket);
    // One log line for a login turned away: the connection, the number and why.
    void refuseLogin(const SessionConnection &connection,
                     const QString &ticket,
                     const QString &reason);
    void onComputerId(SessionConnection &connection, const QString &machine);
    void onName(SessionConnection &connection, const QString &name);
    void onAskList(SessionConnection &connection, const QString &listLine);
    void onGetAns(SessionConnection &connection);
    void onUpFenshu(SessionConnection &connection, const QString &report);
    void onClose(SessionConnection &connection);
    void onSocketError(SessionConnection &connection);

    bool announce(SessionConnection &connection,
                  const QString &nativePath,
                  const QString &wireName,
                  const QString &asked);
    QString transferListPath(const SessionConnection &connection) const;
    void setOnlineCount(int count);
    void log(const QString &message) { emit logLine(message); }

    SessionRecords m_records;
    TcpListener m_listener;
    std::array<std::unique_ptr<SessionConnection>, SlotCount> m_connections;
    QString m_appDir;
    QString m_mdbDir;
    quint16 m_port = protocol::Port;
    qint16 m_onlineCount = 0;
    qint32 m_autoSendPaperFlag = 0;
    std::function<void()> m_sendPaper;
};
