// Logs a few stations in to a running exam server, has one of them report a score, and saves a
// picture of the whole screen (the server's window on an X display such as Xvfb):
//   serverscreenshot <port> <picture.png> [<seconds to wait before the picture>]
// Stations stay connected until the picture is taken.

#include "common/protocol.h"
#include "tools/teststation/teststation.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Examinee
{
    QString ticket;
    QString machine;
    QString name;
};

const Examinee kExaminees[] = {
    {u"20260101"_s, u"A-01"_s, u"张晓明"_s},
    {u"20260102"_s, u"A-02"_s, u"李华"_s},
    {u"20260103"_s, u"A-03"_s, u"王芳"_s},
    {u"20260104"_s, u"B-01"_s, u"赵磊"_s},
};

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
    const auto port = quint16(args.at(0).toUInt());
    const int settle = args.size() > 2 ? args.at(2).toInt() : 1;

    std::vector<std::unique_ptr<TestStation>> stations;
    for (const Examinee &examinee : kExaminees) {
        auto station = std::make_unique<TestStation>();
        station->connectToServer(u"127.0.0.1"_s, port);
        if (!station->waitForConnected(5000)) {
            err << "cannot connect to port " << port << "\n";
            return 1;
        }
        station->waitForLine(protocol::Greeting, 3000);
        station->logIn(examinee.ticket, examinee.machine, examinee.name);
        if (station->waitForLoginOk(3000) < 0) {
            err << "no login for " << examinee.ticket << "\n";
            return 1;
        }
        stations.push_back(std::move(station));
    }
    // The first station hands in: its score goes to the score grid.
    stations.front()->upFenshu(u"85"_s, u"12,30,"_s);

    // The server's window takes the score and repaints meanwhile.
    QEventLoop settling;
    QTimer::singleShot(settle * 1000, &settling, &QEventLoop::quit);
    settling.exec();
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
    if (picture.isNull() || !picture.save(args.at(1))) {
        err << "cannot save " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
