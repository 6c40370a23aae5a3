#pragma once

#include "common/protocol.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// The exam server's side of the line protocol for tests of the station: accepts one station on
// a port of its own, greets it, records the lines it sends, and serves files: a transfer-list
// line asked for with "ASKLIST|" is announced from the files added under that line, and
// "OPENPLAY|" sends the bytes of the file announced last, in pieces of at most 8192 bytes.
class StationTestServer : public QObject
{
    Q_OBJECT

public:
    explicit StationTestServer(QObject *parent = nullptr);
    ~StationTestServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool listen();
    quint16 port() const;

    void setGreeting(bool greet) { m_greet = greet; }
    // Answers "ASKLIST|" and "OPENPLAY|" by itself (on unless set off).
    void setAutoServe(bool on) { m_autoServe = on; }

    bool hasStation() const { return m_station != nullptr; }
    bool waitForStation(int timeoutMs = 5000);

    // One line (word, "|", argument, CR LF) in one write, in GBK.
    void sendLine(const QString &word, const QString &argument);
    void sendText(const QString &text);
    void sendBytes(const QByteArray &bytes);

    // The file that "ASKLIST|" & listLine names; it is announced under the part after the last
    // "\" of the line unless announcedName is given.
    void addFile(const QString &listLine,
                 const QByteArray &content,
                 const QString &announcedName = {});
    // FILENAME and FILESIZE of a file that OPENPLAY then sends.
    void announce(const QString &name, const QByteArray &content);
    // The six paper lines, then the announcement of the transfer list.
    struct Paper
    {
        QString minutes = QStringLiteral("60");
        QString title = QStringLiteral("期末测验");
        QString total = QStringLiteral("100");
        QString difficulty = QStringLiteral("中等");
        QString count = QStringLiteral("2");
        QString showFen = QStringLiteral("1");
    };
    void dispatch(const Paper &paper, const QString &listName, const QByteArray &list);

    // Every line the station sent (CR LF cut off, empty ones left out), cut as the exam server
    // cuts them: per arrival, its last piece without CR LF counting as a line too. unterminated()
    // is that last piece of the latest arrival, empty when it ended in CR LF.
    QStringList lines() const;
    QString unterminated() const;
    // The lines whose word is `word`, as arguments.
    QStringList arguments(const QString &word) const;
    // Bytes sent in answer to each "OPENPLAY|", per request.
    const QList<qint64> &filesSent() const { return m_filesSent; }

    void closeStation();
    bool stationDisconnected() const { return m_disconnected; }

signals:
    void lineReceived(const QString &line);

private:
    void onNewConnection();
    void onReadyRead();
    void handleLine(const protocol::Line &line);

    QTcpServer m_server;
    QTcpSocket *m_station = nullptr;
    bool m_greet = true;
    bool m_autoServe = true;
    bool m_disconnected = false;
    QByteArray m_buffer; // the latest arrival after its last CR LF
    QStringList m_lines;
    QHash<QString, QPair<QString, QByteArray>> m_files;
    QByteArray m_announced;
    QList<qint64> m_filesSent;
};
