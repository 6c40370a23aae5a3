#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTcpSocket;

// An exam station without windows, for tests, benchmarks and tools: the station's side of the
// line protocol over a real TCP connection. It sends the station's lines as the exam client
// does (one send call each, in GBK), keeps every text line the server sends, and receives
// announced files: after "FILENAME|" and "FILESIZE|" it answers "OPENPLAY|" (unless told not to)
// and takes exactly the announced number of bytes as the file, at most 8192 bytes per read;
// whatever follows them is text again. A file announced with 0 bytes is complete at once.
//
// Unlike the exam client, the station reads every complete line of the server, also those that
// follow a line without "|" (the greeting) or a "FILESIZE|" line in the same arrival, and a line
// that TCP splits is joined again: a test sees everything the server sent, in order.
//
// Everything runs on the caller's event loop; the wait functions run it until their condition
// holds or the time is up, so a server in the same process is served meanwhile.
class TestStation : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultWaitMs = 10000;

    struct File
    {
        QString name;     // the argument of "FILENAME|"
        qint32 size = 0;  // the argument of "FILESIZE|"
        QByteArray bytes; // empty when the station keeps no file bodies
    };

    explicit TestStation(QObject *parent = nullptr);
    ~TestStation() override;

    // Runs the event loop until condition() holds (true) or ms milliseconds have passed (false).
    static bool waitUntil(const std::function<bool()> &condition, int ms = DefaultWaitMs);

    // The connection
    void connectToServer(const QString &host, quint16 port);
    // True once connected, also when the server has closed again since (a refused station);
    // false when the attempt failed or took longer than ms.
    bool waitForConnected(int ms = DefaultWaitMs);
    bool isConnected() const;
    // The server closed the connection (what it sent before is still read).
    bool closedByServer() const { return m_closedByServer; }
    bool waitForClosedByServer(int ms = DefaultWaitMs);
    // Closes after what was sent has gone out; abort() closes at once. Neither counts as a close
    // by the server.
    void disconnectFromServer();
    void abort();

    // The station's lines
    // The text as it is, in GBK, in one send call; false unless connected.
    bool sendText(const QString &text);
    // Bytes of send calls that the system has not taken yet (the server holds the station back).
    qint64 bytesToWrite() const;
    // word "|" argument CR LF.
    bool sendLine(const QString &word, const QString &argument);
    // "ZHUNKAOID|", "COMPUTERID|" and "NAME|", each in a send call of its own; sent when the
    // connection is made if it is not made yet.
    void logIn(const QString &ticket, const QString &machine, const QString &name);
    void openPlay();                       // "OPENPLAY|" and the announced file's name
    void askList(const QString &listLine); // "ASKLIST|" and a transfer-list line
    void fulfillIncept();                  // "FULFILLINCEPT|" and the admission number
    void getAns();                         // "GETANS|000", no CR LF
    void upFenshu(const QString &score, const QString &wrongIds); // score TAB IDs, no CR LF

    // What the server sent
    // Text lines without their CR LF, in order, that no call has taken yet.
    const QStringList &lines() const { return m_lines; }
    // Takes the next line, waiting for it; a null text when none came in time.
    QString nextLine(int ms = DefaultWaitMs);
    // Waits for a line equal to `line` and takes every line up to and including it.
    bool waitForLine(const QString &line, int ms = DefaultWaitMs);
    // Waits for "LOGINOK|" (the slot number) or "LOGINERROR|" (-1, loginError() says why),
    // taking the lines up to it; -1 as well when neither came in time.
    int waitForLoginOk(int ms = DefaultWaitMs);
    QString loginError() const { return m_loginError; }

    // Stops (false) or resumes (true) reading what the server sends; on by default. A station
    // that does not read takes at most one piece into its socket's buffer, so that TCP holds the
    // server back.
    void setReading(bool on);
    // Sends "OPENPLAY|" right after each "FILESIZE|" (on by default).
    void setOpenPlayOnAnnouncement(bool on) { m_autoOpenPlay = on; }
    // Keeps the bytes of received files (on by default; off keeps only names and sizes).
    void setKeepFileBytes(bool on) { m_keepBytes = on; }
    // Completed files in order that no call has taken yet.
    const QList<File> &files() const { return m_files; }
    // Takes the next completed file, waiting for it; a file without a name when none came.
    File nextFile(int ms = DefaultWaitMs);
    // The file being received: its name, announced size and the bytes that have come so far.
    bool isReceivingFile() const { return m_fileMode; }
    QString currentFile() const { return m_currentFile; }
    qint64 currentFileBytes() const { return m_fileReceived; }
    // Every byte received on this connection, text and files.
    qint64 bytesReceived() const { return m_bytesReceived; }

    // Pulls the paper as the exam client does: the first file completed after this call is
    // the transfer list; after it and after every further file (not a key file) the station asks
    // for the next line of the list, in order, and after the last one sends "FULFILLINCEPT|"
    // and raises paperReceived.
    void pullPaper();
    bool paperReceived() const { return m_paperReceived; }
    bool waitForPaper(int ms = DefaultWaitMs);
    QStringList transferList() const { return m_transferList; }

signals:
    void connected();
    void lineReceived(const QString &line);
    void fileReceived(const TestStation::File &file);
    void paperComplete();
    void closed();

private:
    void onConnected();
    void onReadyRead();
    void processText();
    void onLine(const QByteArray &bytes);
    void takeLines(qint64 count);
    void beginFile(qint32 size);
    void finishFile();
    void requestNextListLine();

    std::unique_ptr<QTcpSocket> m_socket;
    QString m_ticket;
    QStringList m_pendingLogin;
    bool m_connectFailed = false;
    bool m_connectedOnce = false;
    bool m_closedByServer = false;
    bool m_closedByUs = false;

    QByteArray m_text;           // received text not yet cut into lines
    qsizetype m_textScanned = 0; // where in m_text the search for a line end goes on
    QStringList m_lines;
    QString m_loginError;
    qint64 m_bytesReceived = 0;

    bool m_reading = true;
    bool m_autoOpenPlay = true;
    bool m_keepBytes = true;
    bool m_fileMode = false;
    QString m_currentFile;
    qint32 m_announcedSize = 0;
    qint64 m_fileReceived = 0;
    QByteArray m_fileBytes;
    QList<File> m_files;
    // Lines are counted from the first one received; a file's announcement is the line of its
    // "FILESIZE|", and taking the file takes the lines up to it.
    qint64 m_linesTaken = 0;
    QList<qint64> m_fileAnnouncements;
    qint64 m_announcement = 0;

    enum class Pull { Off, WaitingForList, Walking, Done };
    Pull m_pull = Pull::Off;
    QStringList m_transferList;
    qsizetype m_nextListLine = 0;
    bool m_paperReceived = false;
};
