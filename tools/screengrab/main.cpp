// Saves a picture of the whole screen of an X display (such as Xvfb's), or of one window on it:
//   screengrab <picture.png> [<window id>]
// The programs on the screen are other processes; this one only takes the picture. A window is
// named by its X window id in decimal (as the window tools print it).

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: screengrab <picture.png> [<window id>]\n";
        return 2;
    }
    WId window = 0;
    if (args.size() == 2) {
        bool ok = false;
        window = WId(args.at(1).toULongLong(&ok));
        if (!ok || window == 0) {
            err << "not a window id: " << args.at(1) << "\n";
            return 2;
        }
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(window) : QPixmap();
    if (picture.isNull() || !picture.save(args.at(0))) {
        err << "cannot save " << args.at(0) << "\n";
        return 1;
    }
    return 0;
}
