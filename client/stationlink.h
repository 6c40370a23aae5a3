#pragma once

#include "common/protocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;
class TcpConnection;

// The station's one connection to the exam server: the login, the server's messages, the paper
// files pulled one at a time into the program folder's "DATALIST" (documents into the admission
// number's "_TKDATA" folder below it), and the key file at hand-in. The window shows what the
// link reports through its signals and owns the timer of the delayed start request.
//
// Files land only inside "DATALIST": an announced name must be a plain file name and its size a
// number of 0 or more, else the whole announcement is refused; a transfer-list line counts by its
// part after the last "\", which must be a plain name too (the line is skipped otherwise, and the
// end of reception says how many were skipped). At most the announced number of bytes is
// written; an empty file is complete when announced.
//
// The server's text is read as a stream: a line that one read cuts off is completed by the next
// one, and a line without "|" (the greeting) is skipped without its neighbours. At most
// MaxStationLineBytes of an unfinished line is held. "FILESIZE|" and "LOGINERROR|" end what the
// read brought: nothing of it is carried into the file or past the refusal.
//
// A file about to be received, and the old paper that a new one replaces, are removed in every
// letter-case spelling of their names, as on a file system that ignores case.
//
// After the key is asked for, the link waits KeyWaitMs for it (counted again from its
// announcement and from each of its pieces); when it has not come by then, keyMissing is
// reported and the key may be asked for again.
class StationLink : public QObject
{
    Q_OBJECT

public:
    // programFolder: the station's program folder, native, without trailing separator.
    explicit StationLink(const QString &programFolder, QObject *parent = nullptr);
    ~StationLink() override;

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setClientId(const QString &id) { m_clientId = id; }
    QString clientId() const { return m_clientId; }

    // The connect button: copies the login values and connects (once the connection is made, the
    // three login lines go out).
    void connectToServer(const QString &address, const QString &name, const QString &ticket);
    // The start request for the announced file ("OPENPLAY|"), sent by the window's timer.
    void sendStartRequest();
    // One protocol line; false unless connected. "GETANS|000" and "UPFENSHU|" go without CR LF.
    bool sendLine(const QString &word, const QString &argument, bool endWithCrLf = true);
    // The hand-in's "GETANS|000", and the wait for the key; false (nothing sent, no wait) unless
    // connected. A transfer left unfinished by an earlier wait is given up, so that the new
    // announcement is read as text.
    bool requestKey();
    // The key was asked for and neither came nor was reported missing yet.
    bool awaitingKey() const;
    static constexpr int KeyWaitMs = 10000;
    void setKeyWait(int ms);
    void close();

    TcpConnection &connection() { return *m_socket; }

    QString zkid() const { return m_zkid; }
    QString examineeName() const { return m_name; }
    QString serverAddress() const { return m_address; }
    // P & "\DATALIST\": the folder of the paper files, and the base of the documents' folder.
    QString documentBase() const;
    QString receiveFolder() const { return m_receiveFolder; }
    QString currentFile() const { return m_currentFile; }
    qint32 announcedSize() const { return m_announcedSize; }
    bool fileMode() const { return m_fileMode; }
    // The start of a line that the next read completes.
    QByteArray unfinishedLine() const { return m_unfinished; }
    qint32 receivedCount() const { return m_received; }
    QString listPath() const { return m_listPath; }
    bool loginPending() const { return m_loginPending; }
    // Every file of the transfer list is here; cleared by the hand-in.
    bool paperReceived() const { return m_paperReceived; }
    void setPaperReceived(bool received) { m_paperReceived = received; }
    qint32 showFenFlag() const { return m_showFenFlag; }

    // The list walk: asks for the first listed file that is missing, or reports completion.
    void RequestNextListFile();

signals:
    void statusChanged(const QString &text);
    void connectedAs(const QString &name);
    void loginAccepted();
    void loginRefused(const QString &reason);
    void examMinutes(const QString &text);
    void paperTitle(const QString &text);
    void totalScore(const QString &text);
    void difficulty(const QString &text);
    void questionCount(const QString &text);
    // A file was announced: the start request is due 50 ms from now.
    void startRequestDue();
    // Every listed file is here ("FULFILLINCEPT|" sent).
    void paperComplete();
    // The key file is complete: grading may begin.
    void keyFileReceived();
    // The key asked for has not come within the wait ("GETANS|000" may be sent again).
    void keyMissing();
    void serverClosed();

private:
    void sckClient_Connect();
    void sckClient_DataArrival();
    void sckClient_Error(int code);
    void sckClient_Close();
    void readLines();
    // One line of the server's text; false when the rest of the read is dropped.
    bool dispatchLine(const protocol::Line &line);
    void clearPaperFiles();
    void announceName(const QString &name);
    bool announceSize(const QString &text);
    void receiveFileChunk();
    void fileComplete();
    // The native path of a text in the programs' form below the program folder.
    QString local(const QString &path) const;
    void scheduleLeftover();
    bool isKeyFile(const QString &name) const;
    void keyWaitOver();

    TcpConnection *m_socket = nullptr;
    QString m_programFolder;
    QString m_appFolder;
    quint16 m_port = protocol::Port;
    QString m_clientId;
    QString m_name;
    QString m_address;
    QString m_zkid;
    bool m_loginPending = false;
    QString m_currentFile;
    bool m_announcementRefused = false;
    qint32 m_announcedSize = 0;
    bool m_fileMode = false;
    qint32 m_received = 0;
    QString m_receiveFolder;
    QString m_listPath;
    bool m_paperReceived = false;
    qint32 m_showFenFlag = 0;
    bool m_leftoverQueued = false;
    // The unfinished line of the server's text, completed by the next read.
    QByteArray m_unfinished;
    QTimer *m_keyWait = nullptr;
};
