// Saves a picture of the whole screen of an X display (such as Xvfb's):
//   screengrab <picture.png>
// The programs on the screen are other processes; this one only takes the picture.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        err << "usage: screengrab <picture.png>\n";
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (picture.isNull() || !picture.save(args.at(0))) {
        err << "cannot save " << args.at(0) << "\n";
        return 1;
    }
    return 0;
}
