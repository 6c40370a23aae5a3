// testee, the exam station.

#include "client/ceping.h"
#include "client/stationicon.h"
#include "platform/singleinstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application name stays the executable's name: the station's settings go by it.
    QApplication::setWindowIcon(stationIcon());
    SingleInstance instance;
    Ceping window;
    if (!window.Form_Load(instance))
        return 1;
    return QApplication::exec();
}
