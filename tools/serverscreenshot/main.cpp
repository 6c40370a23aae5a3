// Logs a few stations in to a running exam server, has one of them report a score, and saves a
// picture of the whole screen (the server's window on an X display such as Xvfb):
//   serverscreenshot <port> <picture.png> [<seconds to wait before the picture>]
// Stations stay connected until the picture is taken.

#include "common/gbk.h"
#include "common/protocol.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Station
{
    QString ticket;
    QString machine;
    QString name;
};

const Station kStations[] = {
    {u"20260101"_s, u"A-01"_s, u"张晓明"_s},
    {u"20260102"_s, u"A-02"_s, u"李华"_s},
    {u"20260103"_s, u"A-03"_s, u"王芳"_s},
    {u"20260104"_s, u"B-01"_s, u"赵磊"_s},
};

void send(QTcpSocket &socket, const QString &text)
{
    socket.write(gbk::encode(text));
    socket.waitForBytesWritten(2000);
}

bool waitFor(QTcpSocket &socket, const QByteArray &what, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray seen;
    while (clock.elapsed() < ms) {
        if (socket.waitForReadyRead(100))
            seen += socket.readAll();
        if (seen.contains(what))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        err << "usage: serverscreenshot <port> <picture.png> [<seconds>]\n";
        return 2;
    }
    const quint16 port = quint16(args.at(0).toUInt());
    const int settle = args.size() > 2 ? args.at(2).toInt() : 1;

    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const Station &station : kStations) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(u"127.0.0.1"_s, port);
        if (!socket->waitForConnected(5000)) {
            err << "cannot connect to port " << port << "\n";
            return 1;
        }
        waitFor(*socket, gbk::encode(protocol::Greeting), 3000);
        send(*socket, protocol::buildLine(protocol::ZhunkaoId, station.ticket));
        QThread::msleep(100);
        send(*socket, protocol::buildLine(protocol::ComputerId, station.machine));
        QThread::msleep(100);
        send(*socket, protocol::buildLine(protocol::Name, station.name));
        if (!waitFor(*socket, "LOGINOK|", 3000)) {
            err << "no login for " << station.ticket << "\n";
            return 1;
        }
        sockets.push_back(std::move(socket));
    }
    // The first station hands in: its score goes to the score grid.
    send(*sockets.front(), protocol::buildLine(protocol::UpFenshu, u"85\t12,30,"_s, false));

    QThread::sleep(settle);
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
    if (picture.isNull() || !picture.save(args.at(1))) {
        err << "cannot save " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
