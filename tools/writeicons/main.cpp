// Writes the programs' icons, as the programs draw them, into a folder laid out as an icon theme:
//   writeicons <folder>
// gives <folder>/<size>x<size>/apps/invigil.png for each size the server draws and
// <folder>/32x32/apps/testee.png for the station.

#include "client/stationicon.h"
#include "server/servericons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

bool write(const QString &folder, const QString &name, const QPixmap &picture)
{
    const QString sizeFolder
        = u"%1/%2x%3/apps"_s.arg(folder).arg(picture.width()).arg(picture.height());
    return QDir().mkpath(sizeFolder) && picture.save(sizeFolder + u'/' + name + u".png"_s, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: writeicons <folder>\n";
        return 2;
    }
    bool ok = true;
    for (int size : {16, 32, 48, 64})
        ok = write(args.at(0), u"invigil"_s, servericons::programPicture(size)) && ok;
    ok = write(args.at(0), u"testee"_s, stationIcon()) && ok;
    if (!ok)
        err << "writeicons: cannot write the icons into " << args.at(0) << '\n';
    return ok ? 0 : 1;
}
