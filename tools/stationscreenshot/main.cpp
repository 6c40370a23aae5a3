// Shows the station window before the exam, with the login panel filled in as an examinee would,
// and saves a picture of it as the X display (such as Xvfb) shows it:
//   stationscreenshot <picture.png> [<seconds to wait before the picture>]
// The station runs on a program folder of its own, so no settings of a real station change.

#include "client/ceping.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << "usage: stationscreenshot <picture.png> [<seconds>]\n";
        return 2;
    }
    const int settle = args.size() > 1 ? args.at(1).toInt() : 1;

    QTemporaryDir folder;
    SettingsStore::setRootFolder(folder.filePath(u"settings"_s));
    Ceping::Options options;
    options.programFolder = folder.filePath(u"station"_s);
    QDir().mkpath(options.programFolder);
    SingleInstance instance;
    Ceping window(options);
    if (!window.Form_Load(instance))
        return 1;
    window.move(10, 10);
    window.Text2->setText(u"192.168.1.10"_s);
    window.Text3->setText(u"张晓明"_s);
    window.Text4->setText(u"20260101"_s);

    int status = 0;
    QTimer::singleShot(settle * 1000, &app, [&] {
        const QRect area = window.frameGeometry().adjusted(-10, -10, 10, 10);
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0,
                                                                             area.x(),
                                                                             area.y(),
                                                                             area.width(),
                                                                             area.height());
        if (picture.isNull() || !picture.save(args.at(0))) {
            err << "cannot save " << args.at(0) << "\n";
            status = 1;
        }
        app.exit(status);
    });
    return QApplication::exec();
}
