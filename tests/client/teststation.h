#pragma once

// A station window on a temporary program folder, logged in to a small exam server on loopback
// that the test drives line by line: the paper files are written straight into the station's
// folders, the key file travels as the server sends it (announcement, start request, bytes).

#include "client/ceping.h"
#include "client/examrun.h"
#include "client/stationlink.h"
#include "common/gbk.h"
#include "common/questionplaces.h"
#include "platform/nativepath.h"
#include "platform/singleinstance.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace teststation {

using namespace Qt::StringLiterals;

// The server end of one station's connection.
class ExamServer
{
public:
    ExamServer() { m_server.listen(QHostAddress::LocalHost, 0); }

    quint16 port() const { return m_server.serverPort(); }

    bool waitForStation()
    {
        if (!m_server.waitForNewConnection(10000))
            return false;
        m_socket = m_server.nextPendingConnection();
        QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] {
            m_received += m_socket->readAll();
        });
        return true;
    }

    // Everything the station sent so far, as text.
    QString received() const { return gbk::decode(m_received); }
    bool waitForText(const QString &text, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return received().contains(text); }, ms);
    }
    void clearReceived() { m_received.clear(); }

    void sendLine(const QString &word, const QString &argument)
    {
        m_socket->write(gbk::encode(word + u'|' + argument + u"\r\n"_s));
        m_socket->flush();
    }

    // Announces a file and sends its bytes when the station asks for them.
    bool sendFile(const QString &name, const QByteArray &bytes)
    {
        clearReceived();
        sendLine(u"FILENAME"_s, name);
        sendLine(u"FILESIZE"_s, QString::number(bytes.size()));
        if (!waitForText(u"OPENPLAY|"_s + name))
            return false;
        m_socket->write(bytes);
        m_socket->flush();
        return true;
    }

    void closeStation() { m_socket->disconnectFromHost(); }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_received;
};

// One question of a paper as the paper index holds it.
struct Question
{
    QString id;
    QString score;
    QString type;
    QString fileName; // the file-name value ("#q00001")
};

// The paper-index line of question number n: 13 fields, the key, answer and save fields one
// blank each.
inline QString paperIndexLine(const Question &q, int number)
{
    return QStringList{q.id,
                       QString::number(number),
                       q.score,
                       u" "_s,
                       u" "_s,
                       u" "_s,
                       u"第一章"_s,
                       u"第一节"_s,
                       q.type,
                       u"2"_s,
                       u"期中"_s,
                       u" "_s,
                       q.fileName}
        .join(u'\t');
}

class Station
{
public:
    static constexpr auto Ticket = "1001";

    Station()
    {
        m_options.programFolder = m_dir.path();
        m_options.endProgram = [this] { ++m_ended; };
        m_options.port = m_server.port();
        window = std::make_unique<Ceping>(m_options);
        m_loaded = window->Form_Load(m_instance);
    }

    bool loaded() const { return m_loaded; }
    int ended() const { return m_ended; }
    ExamServer &server() { return m_server; }
    ExamRun &exam() { return window->examRun(); }
    QString folder() const { return m_dir.path(); }
    QString ticket() const { return QString::fromLatin1(Ticket); }

    // Connects and logs in, with the paper values the server sends first.
    bool logIn(const QString &showFen = u"1"_s, const QString &minutes = u"30"_s)
    {
        window->Text2->setText(u"127.0.0.1"_s);
        window->Text3->setText(u"张三"_s);
        window->Text4->setText(ticket());
        window->XPButton1_Click();
        if (!m_server.waitForStation() || !m_server.waitForText(u"NAME|张三"_s))
            return false;
        m_server.sendLine(u"LOGINOK"_s, u"0"_s);
        m_server.sendLine(u"KSTIME"_s, minutes);
        m_server.sendLine(u"SHOWFEN"_s, showFen);
        return QTest::qWaitFor([&] { return window->lblKStime->text() == minutes; }, 5000);
    }

    // The paper index; with `received`, the transfer list sent by the server as well, listing
    // the paper index and the documents that are already on the station, so that the station
    // finds nothing missing and reports the paper complete.
    bool writePaper(const QList<Question> &paper, bool received = true)
    {
        QString text;
        QString list = ticket() + u"_ask.txt\r\n"_s;
        for (int i = 0; i < paper.size(); ++i) {
            text += paperIndexLine(paper.at(i), i + 1) + u"\r\n"_s;
            if (nativepath::isNormalFile(documentPath(paper.at(i).fileName)))
                list += questionplaces::transferLine(paper.at(i).fileName) + u"\r\n"_s;
        }
        write(datalist() + ticket() + u"_ASK.txt"_s, gbk::encode(text));
        if (!received)
            return true;
        return m_server.sendFile(ticket() + u".txt"_s, gbk::encode(list))
               && m_server.waitForText(u"FULFILLINCEPT|"_s + ticket());
    }

    // The station's copy of a question's document.
    QString documentPath(const QString &fileName) const
    {
        return nativepath::resolve(
            questionplaces::stationDocument(m_dir.path() + u"\\datalist\\"_s, ticket(), fileName));
    }

    QString datalist() const { return m_dir.path() + u"/DATALIST/"_s; }

    static void write(const QString &path, const QByteArray &bytes)
    {
        nativepath::makeFolder(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // The exam as the start leaves it, without an office: running, the paper in the grid, the
    // first question shown.
    void startWithoutOffice()
    {
        window->examRunning = true;
        window->barLayout();
        exam().loadPaper();
    }

private:
    QTemporaryDir m_dir;
    ExamServer m_server;
    SingleInstance m_instance;
    Ceping::Options m_options;
    bool m_loaded = false;
    int m_ended = 0;

public:
    // Last, so that it goes first: the office it may hold still sees its folder.
    std::unique_ptr<Ceping> window;
};

} // namespace teststation
